#!/usr/bin/python3
"""Writes the demo course's content from the sources in this folder.

usage: build_content.py OUT

OUT/content   the content tree: Images, Sounds, Exp, Exc, m1 (pages and index
              pages as plain Windows-1256 HTML; the course script packs them)
OUT/program   what every program folder holds besides settings, fonts, movies
              and stroke files: Data language files, lesson lists and the
              windows' pictures (PNG from program_pictures/*.svg),
              m1/da.htm, m1/help.htm and help/help.htm
"""
import csv
import html
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

from PIL import Image

HERE = pathlib.Path(__file__).resolve().parent
CODE_PAGE = "cp1256"
PICTURE_SIZE = (190, 142)
ICONS = ("voice", "voice2", "pen", "pen2")
LANGUAGES = (("Eng", "english"), ("Fra", "french"))


def rows(name):
    with open(HERE / name, encoding="utf-8") as table:
        return [r for r in csv.reader(table, delimiter="\t") if r and not r[0].startswith("#")]


def write_ansi(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(text.replace("\n", "\r\n").encode(CODE_PAGE))


def page(title, body):
    style = (HERE / "page_style.css").read_text(encoding="utf-8")
    return ("<html><head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1256\">\n"
            f"<title>{html.escape(title)}</title>\n<style>\n{style}</style>\n</head>\n<body>\n"
            f"<h1>{html.escape(title)}</h1>\n{body}\n</body>\n</html>\n")


class Course:
    def __init__(self):
        self.words = {r[0]: r for r in rows("words.tsv")}
        self.letters = {r[0]: r for r in rows("letters.tsv")}
        self.exercises = {r[0]: r for r in rows("exercises.tsv")}
        self.lessons = rows("lessons.tsv")

    def word_cell(self, name):
        _, arabic, english, _, picture = self.words[name]
        image = (f'<img class="picture" src="../Images/{picture}.jpg" alt="">' if picture != "-" else "")
        return (f'<div class="word">{image}<a class="write" href="{name}">{arabic}</a>'
                f'<img class="icon" src="../Images/pen.gif" alt=""> '
                f'<a href="_{name}"><img class="icon" src="../Images/voice.gif" alt="listen"></a> '
                f'<span class="meaning">{html.escape(english)}</span></div>')

    def letter_cell(self, number):
        _, written, _, english, _ = self.letters[number]
        return (f'<div class="letter"><a href="{number}">{written.replace("ـ", "")}</a>'
                f'<span class="name">{html.escape(english.split(":")[0])}</span></div>')

    def expand(self, body):
        def macro(match):
            kind, names = match.group(1), match.group(2).split()
            cell = self.word_cell if kind == "words" else self.letter_cell
            return '<div class="grid">' + "".join(cell(n) for n in names) + "</div>"
        return re.sub(r"\{\{(words|letters) ([^}]*)\}\}", macro, body)

    def lesson_page(self, source):
        text = source.read_text(encoding="utf-8")
        title = re.match(r"<!-- title: (.*?) -->\n", text)
        if not title:
            sys.exit(f"{source.name}: first line must be <!-- title: ... -->")
        return page(title.group(1), self.expand(text[title.end():]))

    def index_page(self, column, heading, intro):
        items = []
        for lesson in self.lessons:
            number, titles, letters = lesson[0], lesson[1:3], lesson[3]
            items.append(f'<div class="ex"><span class="n">{number}</span><a href="ls{number}">'
                         f'{html.escape(titles[column])}</a> <span class="ar">{letters}</span></div>')
        banner = '<img src="../Images/banner.jpg" alt="" style="width:100%;border-radius:10px">'
        return page(heading, f"{banner}\n<p class=\"intro\">{intro}</p>\n" + "\n".join(items))


def alphabet_page(course):
    cells = "".join(course.letter_cell(n) for n in sorted(course.letters, key=int))
    compact = ("<style>body{padding:6px 10px}h1{font-size:15px;padding:4px 10px;margin-bottom:4px}"
               "p.intro{margin:2px 0 6px}.grid{gap:6px}.letter{width:62px;height:50px}"
               ".letter a{font-size:26px;line-height:1.35}.letter .name{font-size:10px}</style>")
    return page("The alphabet", compact + '<p class="intro">Click a letter: it is written large, with a fatha, '
                "and its movie plays.</p>\n" f'<div class="grid">{cells}</div>')


def build_pictures(out):
    images = out / "Images"
    images.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for svg in sorted((HERE / "pictures").glob("*.svg")):
            png = pathlib.Path(work) / f"{svg.stem}.png"
            subprocess.run(["rsvg-convert", str(svg), "-o", str(png)], check=True)
            picture = Image.open(png).convert("RGBA")
            flat = Image.new("RGB", picture.size, "white")
            flat.paste(picture, mask=picture)
            if svg.stem in ICONS:
                flat.convert("P", palette=Image.ADAPTIVE).save(images / f"{svg.stem}.gif")
            else:
                flat.save(images / f"{svg.stem}.jpg", quality=90)


def build_program_pictures(program):
    """The windows' own pictures (title, page frames, buttons) go to the program's Data."""
    data = program / "Data"
    data.mkdir(parents=True, exist_ok=True)
    for svg in sorted((HERE / "program_pictures").glob("*.svg")):
        subprocess.run(["rsvg-convert", str(svg), "-o", str(data / f"{svg.stem}.png")], check=True)


def speak(text, target, bits):
    """A spoken word: espeak-ng's Arabic voice, then sox to the wanted format."""
    with tempfile.NamedTemporaryFile(suffix=".wav") as raw:
        subprocess.run(["espeak-ng", "-v", "ar", "-s", "130", "-w", raw.name, text], check=True)
        rate = "11025" if bits == 8 else "22050"
        encoding = "unsigned-integer" if bits == 8 else "signed-integer"
        subprocess.run(["sox", raw.name, "-r", rate, "-c", "1", "-b", str(bits), "-e", encoding,
                        str(target)], check=True)


def build_media(course, out):
    sounds, exp = out / "Sounds", out / "Exp"
    sounds.mkdir(parents=True, exist_ok=True)
    for name, arabic, english, french, _ in course.words.values():
        speak(arabic, sounds / f"{name}.wav", 16)
        write_ansi(exp / name, f"{english} / {french}")
    for name, arabic, english, french in course.exercises.values():
        speak(arabic, sounds / f"{name}.wav", 16)
        write_ansi(exp / name, f"{english} / {french}")
    for number, _, spoken, english, french in course.letters.values():
        speak(spoken, sounds / f"{number}.wav", 8)
        write_ansi(exp / number, f"{english}\n{french}")


def build_data(course, program):
    data = program / "Data"
    for folder, language in LANGUAGES:
        column = 0 if language == "english" else 1
        settings = (HERE / "languages" / f"{folder}.inf").read_text(encoding="utf-8")
        titles = "".join(f"Lesson{l[0]}={l[1 + column]}\n" for l in course.lessons)
        write_ansi(data / f"{folder}.inf", settings + titles)
    for lesson in course.lessons:
        lines = []
        for entry in lesson[4].split():
            name, layout = entry.split(":")
            lines.append(f"/m1/{name} {layout}")
        write_ansi(data / "L1" / f"{lesson[0]}.inf", "\n".join(lines) + "\n")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[2])
    out = pathlib.Path(sys.argv[1])
    shutil.rmtree(out, ignore_errors=True)
    content, program = out / "content", out / "program"
    course = Course()
    for lesson in course.lessons:
        for entry in lesson[4].split():
            name = entry.split(":")[0]
            write_ansi(content / "m1" / name, course.lesson_page(HERE / "pages" / name))
    index_texts = {"Eng": ("Lessons", "Choose a lesson. Each lesson brings a few letters, words that use them, and exercises."),
                   "Fra": ("Leçons", "Choisissez une leçon : chacune présente quelques lettres, des mots qui les emploient et des exercices.")}
    for column, (folder, _) in enumerate(LANGUAGES):
        heading, intro = index_texts[folder]
        write_ansi(content / "m1" / f"{folder}index.htm", course.index_page(column, heading, intro))
    (content / "Exc").mkdir(parents=True, exist_ok=True)
    for folder, _ in LANGUAGES:
        (content / folder).mkdir(parents=True, exist_ok=True)
    build_pictures(content)
    build_media(course, content)
    build_data(course, program)
    build_program_pictures(program)
    write_ansi(program / "m1" / "da.htm", alphabet_page(course))
    help_page = course.lesson_page(HERE / "help.htm")
    write_ansi(program / "m1" / "help.htm", help_page)
    write_ansi(program / "help" / "help.htm", help_page)


if __name__ == "__main__":
    main()
