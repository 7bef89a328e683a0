#!/usr/bin/python3
"""The course build's fit rules: card labels within their card, the letter
movie's big letter clear of its forms, on the fonts the browser uses."""
import csv
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import text_fit  # noqa: E402

STYLE = ('<style>body { font-family: "DejaVu Sans", sans-serif; }\n'
         ".letter { width: 66px; height: 84px; }\n.letter .name { font-size: 11px; }\n"
         ".letter.sound { width: 150px; }</style>")


def page(cells, style=STYLE):
    return f"<html><head>{style}</head><body>{cells}</body></html>"


def card(label, classes="letter"):
    return f'<div class="{classes}"><a href="x">ب</a><span class="name">{label}</span></div>'


# The letter movie's layout before the fix: jim's tail (514 of Amiri's 1000
# units below the baseline, 53.5 pixels at 104) ran into the row of forms.
OLD_LETTER_CARD = """<svg class="card" viewBox="0 0 257 249">
  <text class="outline" x="128" y="132" text-anchor="middle" font-family="Amiri, serif" font-size="104">{{letter}}</text>
  <g class="forms" font-family="Amiri, serif" font-size="28" text-anchor="middle" direction="rtl">
    <text x="218" y="192">{{isolated}}</text><text x="160" y="192">{{initial}}</text>
    <text x="100" y="192">{{medial}}</text><text x="40" y="192">{{final}}</text>
  </g>
</svg>"""
JIM = {"number": "5", "letter": "ج", "name": "jīm", "isolated": "ج", "initial": "جـ", "medial": "ـجـ",
       "final": "ـج"}
ALIF = {"number": "1", "letter": "أ", "name": "alif", "isolated": "أ", "initial": "أ", "medial": "ـأ",
        "final": "ـأ"}


class LabelsTest(unittest.TestCase):
    def test_a_label_wider_than_its_card_is_cut(self):
        cases = [  # label, card classes, cut
            ("ba", "letter", False),
            ("hamza on a ya seat", "letter", True),
            ("hamza on a ya seat", "letter sound", False),
            ("&#7717;a", "letter", False),  # a character reference, as the pages write ḥa
            ("hamza sur un support ya, seule", "letter sound", True),
        ]
        for label, classes, cut in cases:
            with self.subTest(label=label, classes=classes):
                faults = text_fit.page_label_faults("p.htm", page(card(label, classes)))
                self.assertEqual(len(faults), 1 if cut else 0, faults)

    def test_the_last_rule_for_a_card_wins(self):
        narrow = STYLE + "<style>.letter{width:40px}.letter .name{font-size:10px}</style>"
        faults = text_fit.page_label_faults("da.htm", page(card("dhal") + card("ba"), narrow))
        self.assertEqual(len(faults), 0, faults)  # dhal, about 28 pixels at 10
        faults = text_fit.page_label_faults("da.htm", page(card("ghayn ghayn"), narrow))
        self.assertEqual(len(faults), 1)
        self.assertIn("its card 40", faults[0])


class LetterCardTest(unittest.TestCase):
    def test_the_old_jim_card_overlaps_and_alif_did_not(self):
        faults = text_fit.letter_card_faults(OLD_LETTER_CARD, [ALIF, JIM])
        self.assertEqual(len(faults), 1, faults)
        self.assertTrue(faults[0].startswith("letter 5 (jīm)"), faults)

    def test_the_course_letter_card_keeps_every_letter_clear_of_its_forms(self):
        movies = pathlib.Path(__file__).resolve().parent / "movies"
        template = (movies / "letter.html").read_text(encoding="utf-8")
        with open(movies / "letters.tsv", encoding="utf-8") as table:
            rows = list(csv.DictReader(table, delimiter="\t"))
        self.assertEqual(len(rows), 28)
        self.assertEqual(text_fit.letter_card_faults(template, rows), [])

    def test_a_written_form_is_the_shaped_form(self):
        # Unicode's Arabic presentation forms B.
        cases = [("ج", "\uFE9D"), ("جـ", "\uFE9Fـ"), ("ـجـ", "\uFEA0ــ"), ("ـج", "\uFE9Eـ"),
                 ("د", "\uFEA9"), ("ـد", "\uFEAAـ"), ("ـأ", "\uFE84ـ")]
        for written, shaped in cases:
            with self.subTest(written=written):
                self.assertEqual(sorted(text_fit.written_form(written)), sorted(shaped))


if __name__ == "__main__":
    unittest.main()
