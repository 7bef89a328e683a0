#!/usr/bin/python3
"""Writes an HTML contact sheet of every movie in a Data folder.

Each movie is shown in a frame of the size its player gives it, from the
movie's own text (srcdoc), so the sheet needs no file besides itself.
"""
import html
import pathlib
import re
import sys

# Player sizes in pixels; letter movies share one size, other movies default.
SIZES = {
    "fpage": (480, 360), "ilys": (200, 200), "amily": (240, 160),
    "but": (348, 81), "01": (176, 49), "amily2": (250, 40),
}
LETTER_SIZE = (257, 249)
CARD_SIZE = (137, 145)


def size_of(name):
    if name in SIZES:
        return SIZES[name]
    return LETTER_SIZE if re.fullmatch(r"\d+", name) else CARD_SIZE


def order_key(path):
    name = path.stem
    fixed = list(SIZES)
    if name in fixed:
        return (0, fixed.index(name), "")
    if re.fullmatch(r"\d+", name):
        return (1, int(name), "")
    return (2, 0, name)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: contact_sheet.py DATA_FOLDER OUT.html")
    movies = sorted(pathlib.Path(sys.argv[1]).glob("*.Dll"), key=order_key)
    cells = []
    for movie in movies:
        width, height = size_of(movie.stem)
        scale = 2 if height < 100 else 1
        text = html.escape(movie.read_text(encoding="utf-8"), quote=True)
        cells.append(
            f'<figure><iframe srcdoc="{text}" width="{width * scale}" height="{height * scale}">'
            f'</iframe><figcaption>{html.escape(movie.name)} &middot; {width}&times;{height}'
            f'{" (shown &times;2)" if scale == 2 else ""}</figcaption></figure>')
    page = ("<!DOCTYPE html><html><head><meta charset='utf-8'><title>Movies</title><style>"
            "body{margin:16px;background:#ddd;font:13px 'DejaVu Sans',sans-serif}"
            "main{display:flex;flex-wrap:wrap;gap:14px;align-items:flex-start}"
            "figure{margin:0;background:#fff;padding:6px;box-shadow:0 1px 3px #0004}"
            "iframe{border:0;display:block}figcaption{padding-top:4px;color:#333}"
            "</style></head><body><h2>Velora movies</h2><main>" + "".join(cells) + "</main></body></html>")
    pathlib.Path(sys.argv[2]).write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
