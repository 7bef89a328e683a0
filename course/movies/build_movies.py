#!/usr/bin/python3
"""Writes the movies into OUTDIR under their .Dll names.

Every NAME.html here becomes NAME.Dll with the shared runtime and style put
inline (a movie has no outside resources). letter.html is the template of the
letter movies 1.Dll to 28.Dll, filled from letters.tsv once the big letter
is found clear of its forms (text_fit.py).
"""
import csv
import html
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
import text_fit  # noqa: E402  (the course folder's module)


def runtime_block():
    css = (HERE / "base.css").read_text(encoding="utf-8")
    js = (HERE / "runtime.js").read_text(encoding="utf-8")
    return f"<style>\n{css}</style>\n<script>\n{js}</script>"


def write_movie(out_dir, name, text):
    (out_dir / f"{name}.Dll").write_text(text.replace("<!-- runtime -->", runtime_block()),
                                         encoding="utf-8")


def letter_movies(out_dir):
    template = (HERE / "letter.html").read_text(encoding="utf-8")
    with open(HERE / "letters.tsv", encoding="utf-8") as table:
        rows = list(csv.DictReader(table, delimiter="\t"))
    faults = text_fit.letter_card_faults(template, rows)
    if faults:
        sys.exit("build_movies: letter.html: " + "\n".join(faults))
    for row in rows:
        text = template
        for key, value in row.items():
            text = text.replace("{{" + key + "}}", html.escape(value))
        write_movie(out_dir, row["number"], text)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: build_movies.py OUTDIR")
    out_dir = pathlib.Path(sys.argv[1])
    out_dir.mkdir(parents=True, exist_ok=True)
    for source in sorted(HERE.glob("*.html")):
        if source.stem != "letter":
            write_movie(out_dir, source.stem, source.read_text(encoding="utf-8"))
    letter_movies(out_dir)


if __name__ == "__main__":
    main()
