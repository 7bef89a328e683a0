#!/usr/bin/python3
"""Writes the small glyph-code font the Qt tests draw with.

Family "VeloraTestGlyphs", 1000 units per em, ascent 800, descent 200.
Codes U+F041, U+F0AD, U+F085 and U+F020..U+F03F: a filled box 500 wide from
the baseline up to 700, advance 600. U+F042: a mark of zero advance, a box
over x 100..400, y 750..800.
"""
import sys
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen


def box(x0, y0, x1, y1):
    pen = TTGlyphPen(None)
    pen.moveTo((x0, y0))
    pen.lineTo((x0, y1))
    pen.lineTo((x1, y1))
    pen.lineTo((x1, y0))
    pen.closePath()
    return pen.glyph()


boxes = [0xF041, 0xF0AD, 0xF085] + list(range(0xF020, 0xF040))
order = [".notdef", "box", "mark"]
fb = FontBuilder(1000, isTTF=True)
fb.setupGlyphOrder(order)
cmap = {code: "box" for code in boxes}
cmap[0xF042] = "mark"
fb.setupCharacterMap(cmap)
fb.setupGlyf({".notdef": TTGlyphPen(None).glyph(), "box": box(0, 0, 500, 700),
              "mark": box(100, 750, 400, 800)})
fb.setupHorizontalMetrics({".notdef": (600, 0), "box": (600, 0), "mark": (0, 100)})
fb.setupHorizontalHeader(ascent=800, descent=-200)
fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, sTypoLineGap=0, usWinAscent=800,
            usWinDescent=200, ulCodePageRange1=1 << 31)
fb.setupNameTable({"familyName": "VeloraTestGlyphs", "styleName": "Regular"})
fb.setupPost()
fb.save(sys.argv[1])
