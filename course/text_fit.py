"""Whether the demo course's texts fit where its pages and movies put them,
measured from the fonts the browser draws them in (found by fontconfig, as
the browser finds them): card labels within their card, and the letter
movie's big letter clear of its row of forms.
"""
import functools
import html
import re
import subprocess
import unicodedata

from fontTools.pens.boundsPen import BoundsPen
from fontTools.ttLib import TTFont

TATWEEL = "ـ"


@functools.lru_cache(maxsize=None)
def font_file(family):
    """The file fontconfig gives for a family (the browser's choice too)."""
    return subprocess.run(["fc-match", "-f", "%{file}", family], capture_output=True, text=True,
                          check=True).stdout


class Font:
    def __init__(self, path):
        self.font = TTFont(path)
        self.cmap = self.font.getBestCmap()
        self.glyphs = self.font.getGlyphSet()
        self.em = self.font["head"].unitsPerEm

    def glyph(self, char):
        name = self.cmap.get(ord(char))
        if name is None:
            raise ValueError(f"{self.font.reader.file.name} has no glyph for U+{ord(char):04X}")
        return name

    def width(self, text, size):
        """The advance of a one-line text in pixels (no kerning: never less
        than the browser lays out)."""
        return sum(self.glyphs[self.glyph(c)].width for c in text) * size / self.em

    def ink(self, char, size):
        """The ink box of one character: left, bottom, right, top in pixels,
        y up from the baseline; None for a blank."""
        pen = BoundsPen(self.glyphs)
        self.glyphs[self.glyph(char)].draw(pen)
        return None if pen.bounds is None else tuple(v * size / self.em for v in pen.bounds)


@functools.lru_cache(maxsize=None)
def font(family):
    return Font(font_file(family))


def _presentation_forms():
    forms = {}
    for code in range(0xFE70, 0xFF00):
        kind, _, letter = unicodedata.decomposition(chr(code)).partition(" ")
        if kind in ("<isolated>", "<initial>", "<medial>", "<final>") and " " not in letter:
            forms[chr(int(letter, 16)), kind.strip("<>")] = chr(code)
    return forms


PRESENTATION_FORMS = _presentation_forms()


def written_form(text):
    """A letter's form as written with tatweels ("ـجـ"): the presentation
    form the shaping draws for it, and the tatweels."""
    letter = text.replace(TATWEEL, "")
    before, after = text.startswith(TATWEEL), text.endswith(TATWEEL)
    kind = {(False, False): "isolated", (False, True): "initial", (True, True): "medial",
            (True, False): "final"}[before, after]
    # A letter that never joins the next one has no initial or medial form.
    shaped = (PRESENTATION_FORMS.get((letter, kind))
              or PRESENTATION_FORMS.get((letter, {"initial": "isolated", "medial": "final"}.get(kind)))
              or letter)
    return shaped + TATWEEL * (before + after)


def highest_ink(family, text, size):
    """How far above the baseline the text's ink reaches, in pixels."""
    boxes = [font(family).ink(c, size) for c in text]
    return max(box[3] for box in boxes if box)


def lowest_ink(family, text, size):
    """How far below the baseline the text's ink reaches, in pixels."""
    boxes = [font(family).ink(c, size) for c in text]
    return max(-box[1] for box in boxes if box)


def css_pixels(style, selector, prop):
    """A pixel value of the rules for selector in a style sheet ("width" of
    ".letter"), the last one given winning as in the browser."""
    values = []
    for rule in re.finditer(r"(?:^|[}>])\s*" + re.escape(selector) + r"\s*\{([^}]*)\}", style):
        values += re.findall(r"(?:^|[;{\s])" + re.escape(prop) + r"\s*:\s*([\d.]+)px", rule.group(1))
    if not values:
        raise ValueError(f"the style sheet has no {prop} in pixels for {selector}")
    return float(values[-1])


def first_family(font_family):
    return font_family.split(",")[0].strip().strip("\"'")


def page_label_faults(where, page):
    """The card labels of a page (the .name of each .letter card) that do not
    fit their card on one line, by the page's own style sheets."""
    style = "\n".join(re.findall(r"<style>(.*?)</style>", page, re.S))
    family = first_family(re.search(r"font-family:\s*([^;]+);", style).group(1))
    size = css_pixels(style, ".letter .name", "font-size")
    faults = []
    cards = re.findall(r'<div class="(letter[^"]*)">.*?<span class="name">(.*?)</span>', page)
    for classes, label in cards:
        card = "." + ".".join(classes.split())
        text = html.unescape(label)
        width = css_pixels(style, card, "width")
        needed = font(family).width(text, size)
        if needed > width:
            faults.append(f"{where}: the label \"{text}\" is {needed:.0f} pixels wide at {size:g} pixels, "
                          f"its card {width:g}: it is cut")
    return faults


def _svg_text(svg, marker):
    """The y and font size of the first text element or group whose opening
    tag holds marker."""
    tag = re.search(r"<(?:text|g)\b[^>]*" + re.escape(marker) + r"[^>]*>", svg).group(0)
    size = float(re.search(r'font-size="([\d.]+)"', tag).group(1))
    family = first_family(re.search(r'font-family="([^"]+)"', tag).group(1))
    return tag, size, family


def letter_card_faults(template, rows):
    """template: the letter movie's text; rows: its letters (dicts of the
    letters table). The big letter's ink ends above the ink of its forms."""
    svg = template[template.index("<svg"):template.index("</svg>")]
    big, big_size, big_family = _svg_text(svg, 'class="outline"')
    big_y = float(re.search(r'\by="([\d.]+)"', big).group(1))
    _, forms_size, forms_family = _svg_text(svg, 'class="forms"')
    forms_block = svg[svg.index('class="forms"'):]
    forms_y = min(float(y) for y in re.findall(r'<text x="[\d.]+" y="([\d.]+)"', forms_block)[:4])
    faults = []
    for row in rows:
        bottom = big_y + lowest_ink(big_family, row["letter"], big_size)
        forms = [written_form(row[k]) for k in ("isolated", "initial", "medial", "final")]
        top = forms_y - max(highest_ink(forms_family, f, forms_size) for f in forms)
        if bottom > top:
            faults.append(f"letter {row['number']} ({row['name']}): the big letter reaches {bottom:.1f}, "
                          f"its row of forms from {top:.1f}: they overlap")
    return faults
