#!/usr/bin/python3
"""Builds one display font: each glyph code b at U+F000+b, drawn from Amiri.

Input is the glyph-code map that `velora-tool shape --table` prints (glyph,
kind, presentation form, text). Every code gets the Amiri glyph of its
presentation form or character; ligatures without a presentation form are put
together from their letters' joining forms; marks keep no advance, so each
sits over the glyph that follows it. The font has no layout tables: text
engines place the glyphs by their advances alone, as the courseware expects.

A presentation form the source does not map (fonts that keep their joining
forms in layout tables alone) is drawn as HarfBuzz's hb-shape lays out its
letters in that form's joining context. With --skip-missing, glyph codes the
source cannot draw are left out (the benchmark's other hands) instead of
failing.

usage: build_display_font.py [--skip-missing] TABLE SOURCE.ttf FAMILY OUT.ttf
"""
import json
import subprocess
import sys
import unicodedata

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

# Glyphs are drawn smaller than Amiri's em so that every letter with its marks
# fits the writing boards at the sizes the players use: the letter pop-up's
# board (163 x 244 pixels at 144 points, the glyph printed 29 pixels above its
# top) takes the widest isolated letter and the tallest letter with a fatha;
# `velora-tool check` measures every glyph a course writes against its board.
# The ascent puts the baseline where a fatha over alif with hamza and the tail
# of ya both stay on that board, and a kasratan on the pop-ups' hidden glyph
# canvas (250 pixels high); smaller glyphs also take fewer pen points.
SCALE = 0.62  # of a 1000-unit em; sources with other ems are scaled to it
ASCENT = 880
DESCENT = 440
PRIVATE_USE_BASE = 0xF000
# Amiri's plain tatweel has no advance; this variant has one.
TATWEEL = 0x0640
TATWEEL_GLYPH = "uni0640.1"
# Joining forms of a letter run in the Presentation Forms-B order
# isolated, final, initial, medial from the isolated form's code point.
FINAL, INITIAL, MEDIAL = 1, 2, 3
# A joining form's context for hb-shape: a joiner on the sides it joins.
JOINER = "200D"
JOINING_CONTEXT = {"<isolated>": [], "<final>": ["--unicodes-before=" + JOINER],
                   "<initial>": ["--unicodes-after=" + JOINER],
                   "<medial>": ["--unicodes-before=" + JOINER, "--unicodes-after=" + JOINER]}


def read_table(path):
    """Rows (glyph, kind, presentation or None, [code points]), one per glyph."""
    rows = {}
    with open(path, encoding="utf-8") as table:
        for line in table:
            if line.startswith("#") or not line.strip():
                continue
            glyph, kind, presentation, text = line.rstrip("\n").split("\t")[:4]
            codes = [int(part[2:], 16) for part in text.split()]
            form = None if presentation == "-" else int(presentation[2:], 16)
            rows.setdefault(int(glyph), (kind, form, codes))
    return rows


class MissingGlyph(Exception):
    pass


class Source:
    def __init__(self, path):
        self.path = path
        self.font = TTFont(path)
        self.glyphs = self.font.getGlyphSet()
        self.cmap = self.font.getBestCmap()
        self.metrics = self.font["hmtx"]
        self.scale = SCALE * 1000 / self.font["head"].unitsPerEm

    def glyph_name(self, code_point):
        if code_point == TATWEEL and TATWEEL_GLYPH in self.glyphs:
            return TATWEEL_GLYPH
        name = self.cmap.get(code_point)
        if name is None:
            raise MissingGlyph(f"source font has no glyph for U+{code_point:04X}")
        return name

    def advance(self, name):
        return self.metrics[name][0]

    def form(self, code_point):
        """[(glyph name, x, y)] drawing a presentation form, and its advance."""
        if code_point in self.cmap:
            name = self.glyph_name(code_point)
            return [(name, 0, 0)], self.advance(name)
        decomposition = unicodedata.decomposition(chr(code_point)).split()
        if not decomposition or decomposition[0] not in JOINING_CONTEXT:
            raise MissingGlyph(f"source font has no glyph for U+{code_point:04X}")
        return self.shaped(decomposition[1:], JOINING_CONTEXT[decomposition[0]])

    def shaped(self, letters, context):
        """The letters (hex code points) as hb-shape lays them out, left to right."""
        command = ["hb-shape", "--shapers=ot", "--output-format=json", "--no-glyph-names",
                   "--unicodes=" + ",".join(letters), *context, self.path]
        try:
            glyphs = json.loads(subprocess.run(command, check=True, capture_output=True,
                                               text=True).stdout)
        except (OSError, subprocess.CalledProcessError, ValueError) as error:
            raise MissingGlyph(f"hb-shape (libharfbuzz-bin) could not shape {letters}: {error}")
        order = self.font.getGlyphOrder()
        parts, x = [], 0
        for glyph in glyphs:
            if glyph["g"] == 0:
                raise MissingGlyph(f"source font has no glyph for {' '.join(letters)}")
            parts.append((order[glyph["g"]], x + glyph["dx"], glyph["dy"]))
            x += glyph["ax"]
        return parts, x


def isolated_form(source, letter):
    """The Presentation Forms-B isolated code point of a letter."""
    for code_point in range(0xFE70, 0xFEFD):
        decomposition = unicodedata.decomposition(chr(code_point)).split()
        if decomposition[:1] == ["<isolated>"] and [int(d, 16) for d in decomposition[1:]] == [letter]:
            return code_point
    raise MissingGlyph(f"no presentation forms for U+{letter:04X}")


def parts_of(source, kind, form, codes):
    """[(glyph name, x offset, y offset)] drawing one glyph code, and its advance."""
    if form is not None:
        parts, advance = source.form(form)
        return parts, (0 if kind == "mark" else advance)
    if kind == "mark" or len(codes) == 1:
        names = [source.glyph_name(c) for c in codes]
        advance = 0 if kind == "mark" else source.advance(names[0])
        return [(n, 0, 0) for n in names], advance
    # A ligature without its own form: its letters joined, laid right to left.
    forms = [INITIAL] + [MEDIAL] * (len(codes) - 2) + [FINAL]
    parts, x = [], 0
    for code, joining in reversed(list(zip(codes, forms))):
        glyphs, advance = source.form(isolated_form(source, code) + joining)
        parts += [(name, x + dx, dy) for name, dx, dy in glyphs]
        x += advance
    return parts, x


def draw(source, parts):
    pen = TTGlyphPen(None)
    for name, dx, dy in parts:
        outline = DecomposingRecordingPen(source.glyphs)
        source.glyphs[name].draw(outline)
        scale = source.scale
        outline.replay(TransformPen(pen, (scale, 0, 0, scale, dx * scale, dy * scale)))
    return pen.glyph()


def build(table_path, source_path, family, out_path, skip_missing=False):
    source = Source(source_path)
    rows = read_table(table_path)
    order = [".notdef"]
    glyphs = {".notdef": TTGlyphPen(None).glyph()}
    metrics = {".notdef": (round(500 * SCALE), 0)}
    cmap = {}
    for code in sorted(rows):
        kind, form, codes = rows[code]
        name = f"g{code:03d}"
        try:
            parts, advance = parts_of(source, kind, form, codes)
        except MissingGlyph as missing:
            if skip_missing:
                continue
            sys.exit(str(missing))
        glyph = draw(source, parts)
        order.append(name)
        glyphs[name] = glyph
        metrics[name] = (round(advance * source.scale), 0)
        cmap[PRIVATE_USE_BASE + code] = name

    builder = FontBuilder(1000, isTTF=True)
    builder.setupGlyphOrder(order)
    builder.setupCharacterMap(cmap)
    builder.setupGlyf(glyphs)
    glyf = builder.font["glyf"]
    builder.setupHorizontalMetrics(
        {n: (adv, getattr(glyf[n], "xMin", 0)) for n, (adv, _) in metrics.items()})
    builder.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    style = "Regular"
    builder.setupNameTable({"familyName": family, "styleName": style,
                            "uniqueFontIdentifier": f"Velora {family}",
                            "fullName": family, "psName": family,
                            "version": "Version 1.0",
                            "copyright": "Drawn from Amiri (SIL Open Font License 1.1)"})
    builder.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0,
                     usWinAscent=ASCENT, usWinDescent=DESCENT, fsSelection=0x40 | 0x80,
                     version=4, achVendID="VELO", usFirstCharIndex=min(cmap), usLastCharIndex=max(cmap))
    builder.setupPost()
    builder.save(out_path)


def main():
    args = sys.argv[1:]
    skip_missing = args[:1] == ["--skip-missing"]
    if skip_missing:
        args = args[1:]
    if len(args) != 4:
        sys.exit(__doc__.strip().splitlines()[-1])
    build(*args, skip_missing=skip_missing)


if __name__ == "__main__":
    main()
