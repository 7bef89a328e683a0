#!/usr/bin/python3
"""Writes the demo course's content from the sources in this folder.

usage: build_content.py OUT VELORA_TOOL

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
import unicodedata

from PIL import Image

import text_fit

HERE = pathlib.Path(__file__).resolve().parent
CODE_PAGE = "cp1256"
PICTURE_SIZE = (190, 142)
ICONS = ("voice", "voice2", "pen", "pen2")


def rows(name):
    with open(HERE / name, encoding="utf-8") as table:
        return [r for r in csv.reader(table, delimiter="\t") if r and not r[0].startswith("#")]


def write_ansi(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(text.replace("\n", "\r\n").encode(CODE_PAGE))


def in_code_page(text):
    """Plain text in the code page: a letter it lacks loses its dot below (ṭ to t)."""
    def fit(c):
        try:
            c.encode(CODE_PAGE)
            return c
        except UnicodeEncodeError:
            return "".join(d for d in unicodedata.normalize("NFD", c) if not unicodedata.combining(d))
    return "".join(fit(c) for c in text)


def html_text(text):
    """Text for a page in the code page: a letter it lacks as a character reference."""
    return html.escape(text).encode(CODE_PAGE, "xmlcharrefreplace").decode(CODE_PAGE)


def page(title, body):
    style = (HERE / "page_style.css").read_text(encoding="utf-8")
    return ("<html><head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1256\">\n"
            f"<title>{html.escape(title)}</title>\n<style>\n{style}</style>\n</head>\n<body>\n"
            f"<h1>{html.escape(title)}</h1>\n{body}\n</body>\n</html>\n")


class Language:
    """One explanation language: its folder, its column in the tables, the
    suffix of its link names (media are found by name, so each language's
    meanings need names of their own), the prefix of its page files and the
    number its lessons start after."""

    def __init__(self, folder, column, suffix, page_prefix, lesson_offset):
        self.folder, self.column, self.suffix = folder, column, suffix
        self.page_prefix, self.lesson_offset = page_prefix, lesson_offset

    def text(self, english, french):
        return english if self.column == 0 else french


# French lessons are 24 to 31: lesson lists belong to a level, not to a
# language, so each language's pages need lesson numbers of their own.
ENGLISH = Language("Eng", 0, "", "", 0)
FRENCH = Language("Fra", 1, "fr", "f", 23)
LANGUAGES = (ENGLISH, FRENCH)
WIDE_CARDS = ("++-", "+++", "--", "+-")
# What a page of cards offers: beside the page (the panel layout) the card has
# no close button, which only the wide layout shows.
CARD_HELP = {
    "panel": ("A card opens on the board beside the page: <b>Key</b> turns it over, and the eraser wipes the "
              "blackboard below it, where you can write with the mouse.",
              "Une carte s'ouvre sur le tableau à côté de la page : <b>Key</b> la retourne, et la gomme efface "
              "le tableau noir en dessous, où vous écrivez à la souris."),
    "wide": ("A card opens over the page: <b>Key</b> turns it over, the eraser wipes the blackboard, where you "
             "can write with the mouse, and <b>X</b> closes the card.",
             "Une carte s'ouvre sur la page : <b>Key</b> la retourne, la gomme efface le tableau noir, où vous "
             "écrivez à la souris, et <b>X</b> ferme la carte."),
}
WIDE_HELP = (" The last exercise opens a wide card over the page; after it, turn the page with the toolbar.",
             " Le dernier exercice ouvre une grande carte sur la page ; ensuite, tournez la page avec la barre d'outils.")


class Course:
    def __init__(self):
        self.words = {r[0]: r for r in rows("words.tsv")}
        self.letters = {r[0]: r for r in rows("letters.tsv")}
        self.exercises = {r[0]: r for r in rows("exercises.tsv")}
        self.lessons = rows("lessons.tsv")
        self.pages = rows("pages.tsv")

    def word_cell(self, name, language):
        """A word, its pen and its speaker: the pen's link names the word
        again, so the word's link (the first of that name) gives the text the
        pen writes."""
        _, arabic, english, french, picture = self.words[name]
        link = name + language.suffix
        image = (f'<img class="picture" src="../Images/{picture}.jpg" alt="">' if picture != "-" else "")
        return (f'<div class="word">{image}<a class="write" href="{link}">{arabic}</a>'
                f'<a href="{link}"><img class="icon" src="../Images/pen.gif" alt="write"></a> '
                f'<a href="_{link}"><img class="icon" src="../Images/voice.gif" alt="listen"></a> '
                f'<span class="meaning">{html.escape(language.text(english, french))}</span></div>')

    def sound_cell(self, name, language):
        _, arabic, english, french, _ = self.words[name]
        return (f'<div class="letter sound"><a href="{name}{language.suffix}">{arabic}</a>'
                f'<span class="name">{html.escape(language.text(english, french).split(":")[0])}</span></div>')

    def letter_cell(self, number, language, link=None):
        _, written, _, english, french = self.letters[number]
        name = language.text(english, french).split(":")[0].strip()
        link = link or f"{number}{LETTER_SUFFIX[language.folder]}"
        return (f'<div class="letter"><a href="{link}">{written.replace("ـ", "")}</a>'
                f'<span class="name">{html_text(name)}</span></div>')

    def exercise(self, name, number, language):
        (_, card, link, ily, _, _, en_link, fr_link, en_help, fr_help, _, _) = self.exercises[name]
        text = link if link != "*" else html.escape(language.text(en_link, fr_link))
        return (f'<div class="ex"><span class="n">{number}</span> {language.text(en_help, fr_help)}\n'
                f'<a ily="{ily}" href="{card}{name}{language.suffix}">{text}</a></div>')

    def look(self, entries, number, language):
        links = []
        for entry in entries:
            card, name = entry.split(":")
            _, arabic, english, french, _ = self.words[name]
            text = arabic if card == "+-" else html.escape(language.text(english, french))
            links.append(f'<a href="{card}{name}{language.suffix}">{text}</a>')
        if card == "+-":
            help_text = language.text("Read the word on the wide board, with its picture in the corner:",
                                      "Lisez le mot sur le grand tableau, avec son image dans le coin :")
        else:
            help_text = language.text("Look at the picture, hear the word and say it:",
                                      "Regardez l'image, écoutez le mot et dites-le :")
        return f'<div class="ex"><span class="n">{number}</span> {help_text} ' + " · ".join(links) + "</div>"

    def lesson_page(self, row, language, numbering):
        _, _, _, en_title, fr_title, en_intro, fr_intro, body = row
        parts, cards = [], []
        intro = language.text(en_intro, fr_intro)
        if intro != "-":
            parts.append(f'<p class="intro">{intro}</p>')
        for item in body.split(";"):
            kind, *names = item.split()
            if kind == "letters":
                parts.append('<div class="grid">' + "".join(self.letter_cell(n, language) for n in names) + "</div>")
            elif kind == "sounds":
                parts.append('<div class="grid">' + "".join(self.sound_cell(n, language) for n in names) + "</div>")
            elif kind == "words":
                parts.append('<div class="grid">' + "".join(self.word_cell(n, language) for n in names) + "</div>")
            elif kind == "ex":
                for name in names:
                    numbering[0] += 1
                    parts.append(self.exercise(name, numbering[0], language))
                    cards.append(self.exercises[name][1])
            elif kind == "look":
                numbering[0] += 1
                parts.append(self.look(names, numbering[0], language))
                cards.extend(n.split(":")[0] for n in names)
            else:
                sys.exit(f"pages.tsv: {row[1]}: unknown body item {kind}")
        if cards:
            help_text = CARD_HELP["wide" if row[2] == "1" else "panel"][language.column]
            if cards[-1] in WIDE_CARDS:
                help_text += WIDE_HELP[language.column]
            parts.insert(0, f'<p class="intro">{help_text}</p>')
        return page(language.text(en_title, fr_title), "\n".join(parts))

    def index_page(self, language, heading, intro):
        items = []
        for lesson in self.lessons:
            number, titles, letters = lesson[0], lesson[1:3], lesson[3]
            items.append(f'<div class="ex"><span class="n">{number}</span>'
                         f'<a href="ls{int(number) + language.lesson_offset}">'
                         f'{html.escape(titles[language.column])}</a> <span class="ar">{letters}</span></div>')
        banner = '<img src="../Images/banner.jpg" alt="" style="width:100%;border-radius:10px">'
        return page(heading, f"{banner}\n<p class=\"intro\">{intro}</p>\n" + "\n".join(items))


# Letter links of lesson pages carry their meaning in the page's language; the
# alphabet page's links 1 to 28 are shared by both, so their meaning is the
# letter's name alone.
LETTER_SUFFIX = {"Eng": "en", "Fra": "fr"}


def alphabet_page(course):
    cells = "".join(course.letter_cell(n, ENGLISH, link=n) for n in sorted(course.letters, key=int))
    compact = ("<style>body{padding:6px 10px}h1{font-size:15px;padding:4px 10px;margin-bottom:4px}"
               "p.intro{margin:2px 0 6px}.grid{gap:6px}.letter{width:62px;height:50px}"
               ".letter a{font-size:26px;line-height:1.35}.letter .name{font-size:10px}</style>")
    return page("The alphabet · L'alphabet", compact +
                '<p class="intro">Click a letter: it is written large, with a fatha, and its movie plays. · '
                "Cliquez sur une lettre : elle s'écrit en grand, avec une fatha, et son film se joue.</p>\n"
                f'<div class="grid">{cells}</div>')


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
    """Explanations, sounds and picture pop-ups, each under the link names
    that show them: a word's own name in English, with the suffix in French."""
    sounds, exp, images = out / "Sounds", out / "Exp", out / "Images"
    sounds.mkdir(parents=True, exist_ok=True)

    def media(name, meanings, spoken=None, picture="-"):
        if spoken:
            speak(spoken, sounds / f"{name}.wav", 16)
        for language in LANGUAGES:
            named = name + language.suffix
            meaning = meanings[language.column]
            if meaning != "-":
                write_ansi(exp / named, meaning)
            if named != name and spoken:
                shutil.copy(sounds / f"{name}.wav", sounds / f"{named}.wav")
            if picture != "-" and named != picture:
                shutil.copy(images / f"{picture}.jpg", images / f"{named}.jpg")

    for name, arabic, english, french, picture in course.words.values():
        media(name, (english, french), spoken=arabic, picture=picture)
    for name, row in course.exercises.items():
        spoken, picture, english, french = row[4], row[5], row[10], row[11]
        media(name, (english, french), spoken=None if spoken == "-" else spoken, picture=picture)
    for number, _, spoken, english, french in course.letters.values():
        # The alphabet's links are shared by both languages: the name alone.
        speak(spoken, sounds / f"{number}.wav", 8)
        write_ansi(exp / number, in_code_page(english.split(":")[0]))
        for language in LANGUAGES:
            named = number + LETTER_SUFFIX[language.folder]
            shutil.copy(sounds / f"{number}.wav", sounds / f"{named}.wav")
            write_ansi(exp / named, in_code_page(language.text(english, french)))


def build_data(course, program):
    data = program / "Data"
    for language in LANGUAGES:
        settings = (HERE / "languages" / f"{language.folder}.inf").read_text(encoding="utf-8")
        titles = "".join(f"Lesson{int(l[0]) + language.lesson_offset}={l[1 + language.column]}\n"
                         for l in course.lessons)
        write_ansi(data / f"{language.folder}.inf", settings + titles)
        for lesson in course.lessons:
            lines = [f"/m1/{language.page_prefix}{row[1]} {row[2]}" for row in course.pages if row[0] == lesson[0]]
            write_ansi(data / "L1" / f"{int(lesson[0]) + language.lesson_offset}.inf", "\n".join(lines) + "\n")


MARKS = set(chr(c) for c in range(0x064B, 0x0653)) | {"ـ"}
NOT_LETTERS = MARKS | set(" ؟،؛-;0123456789")


def arabic_texts(course, lesson):
    """The Arabic texts of a lesson's pages that reach the pen or the board."""
    texts = []
    for row in course.pages:
        if row[0] != lesson:
            continue
        for item in row[7].split(";"):
            kind, *names = item.split()
            if kind in ("words", "sounds"):
                texts += [course.words[n][1] for n in names]
            elif kind == "look":
                texts += [course.words[n.split(":")[1]][1] for n in names]
            elif kind == "ex":
                for name in names:
                    card, link, ily = course.exercises[name][1:4]
                    texts += [t for t in (link, ily) if t != "*" and not (card == "--+" or card == "-+-")]
                    if card == "-+-":
                        texts.append(link)
    return texts


def check_words(course, tool):
    """Every word uses only letters taught by its lesson, and the shaping
    writes each of its characters (a character it does not know becomes a
    space; lam with a hamza alif becomes the plain lam-alef)."""
    taught, faults, known = set(), [], {}
    for lesson in course.lessons:
        if lesson[4] != "-":
            taught |= set(lesson[4].split())
        for text in arabic_texts(course, lesson[0]):
            letters = set(text) - NOT_LETTERS
            if letters - taught:
                faults.append(f"lesson {lesson[0]}: {text} uses {' '.join(sorted(letters - taught))}, not taught yet")
            if "لأ" in text.replace("َ", "") or "لإ" in text:
                faults.append(f"lesson {lesson[0]}: {text}: the shaping writes lam with a hamza alif as plain lam-alef")
            for char in set(text) - {" ", "-", ";"}:
                if char not in known:
                    glyphs = subprocess.run([tool, "shape", "--cp1256", char.encode(CODE_PAGE).hex()],
                                            capture_output=True, text=True, check=True).stdout.split()
                    known[char] = [g for g in glyphs if g.isdigit() and g != "32"] != []
                if not known[char]:
                    faults.append(f"lesson {lesson[0]}: {text}: the shaping has no glyph for U+{ord(char):04X}")
    if faults:
        sys.exit("build_content: " + "\n".join(faults))


INDEX_TEXTS = {"Eng": ("Lessons", "Choose a lesson. Each lesson brings a few letters or signs, words that use them, "
                       "and exercises."),
               "Fra": ("Leçons", "Choisissez une leçon : chacune présente quelques lettres ou signes, des mots qui "
                       "les emploient et des exercices.")}


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[2])
    out, tool = pathlib.Path(sys.argv[1]), sys.argv[2]
    shutil.rmtree(out, ignore_errors=True)
    content, program = out / "content", out / "program"
    course = Course()
    check_words(course, tool)
    pages = {program / "m1" / "da.htm": alphabet_page(course)}
    for language in LANGUAGES:
        for lesson in course.lessons:
            numbering = [0]
            for row in course.pages:
                if row[0] == lesson[0]:
                    pages[content / "m1" / f"{language.page_prefix}{row[1]}"] = course.lesson_page(
                        row, language, numbering)
    labels = [f for path, text in pages.items() for f in text_fit.page_label_faults(path.name, text)]
    if labels:
        sys.exit("build_content: " + "\n".join(labels))
    for path, text in pages.items():
        write_ansi(path, text)
    for language in LANGUAGES:
        heading, intro = INDEX_TEXTS[language.folder]
        write_ansi(content / "m1" / f"{language.folder}index.htm", course.index_page(language, heading, intro))
    (content / "Exc").mkdir(parents=True, exist_ok=True)
    for language in LANGUAGES:
        (content / language.folder).mkdir(parents=True, exist_ok=True)
    build_pictures(content)
    build_media(course, content)
    build_data(course, program)
    build_program_pictures(program)
    help_source = (HERE / "help.htm").read_text(encoding="utf-8")
    title = re.match(r"<!-- title: (.*?) -->\n", help_source)
    help_page = page(title.group(1), help_source[title.end():])
    write_ansi(program / "m1" / "help.htm", help_page)
    write_ansi(program / "help" / "help.htm", help_page)


if __name__ == "__main__":
    main()
