// End to end: the pen's finished picture of a word is the word as the display
// font draws it at the same size and place: no halo at the glyphs' edges, no
// seams where letters join, marks where the font puts them. The measure: of
// the pixels either picture inks (away from the board colour), the share that
// differ by more than a quarter of the range in some channel, and the mean
// difference per channel over them.
#include <QImage>
#include <cmath>
#include <cstdio>

#include "e2e/course_run.h"
#include "platform/qt/canvas/qt_canvas_surface.h"
#include "writing/alphabet.h"
#include "writing/writing_player.h"

namespace velora::platform::qt {
namespace {

struct PictureDifference {
  long inked = 0;   // pixels inked in either picture
  long wrong = 0;   // of them, off by more than 64 in some channel
  double mean = 0;  // mean absolute difference per channel over the inked pixels
  double wrongShare() const { return inked ? double(wrong) / double(inked) : 1.0; }
};

PictureDifference Compare(const QImage& pen, const QImage& direct, QRgb board) {
  PictureDifference difference;
  double total = 0;
  for (int y = 0; y < pen.height(); ++y)
    for (int x = 0; x < pen.width(); ++x) {
      const QRgb a = pen.pixel(x, y), b = direct.pixel(x, y);
      if ((a & 0xFFFFFF) == (board & 0xFFFFFF) && (b & 0xFFFFFF) == (board & 0xFFFFFF)) continue;
      ++difference.inked;
      const int dr = std::abs(qRed(a) - qRed(b)), dg = std::abs(qGreen(a) - qGreen(b)),
                db = std::abs(qBlue(a) - qBlue(b));
      total += dr + dg + db;
      if (std::max({dr, dg, db}) > 64) ++difference.wrong;
    }
  difference.mean = difference.inked ? total / (3.0 * double(difference.inked)) : 0;
  return difference;
}

// The text drawn directly where the pen puts it, glyph by glyph at the font's
// advances: centred as the pen centres it, at the glyph canvas's origin moved
// by the pen's shift, each glyph in the colour of its pass.
QImage DirectPicture(const QtCanvasSurface& board, const std::string& glyphs, const Font& font,
                     const writing::WritingPlayerSettings& pen) {
  QtCanvasSurface direct(board.widthPx(), board.heightPx());
  direct.fill(board.background());
  const double centring =
      std::nearbyint((pen.centringWidth - direct.textWidth(glyphs, font)) / 2 - 18);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const bool mark = writing::IsSecondPassCode(static_cast<unsigned char>(glyphs[i]));
    const Colour colour = pen.colouredPasses && mark ? pen.pass2Colour : pen.pass1Colour;
    direct.drawText(centring + writing::kGlyphOriginX + direct.textWidth(glyphs.substr(0, i), font),
                    writing::kGlyphOriginY + pen.shiftY, glyphs.substr(i, 1), font, colour);
  }
  return direct.image();
}

// Compares the finished pen picture of a window's board with the text drawn
// directly, says the measure, and keeps both pictures where
// VELORA_KEEP_PEN_PICTURES asks.
PictureDifference Measure(Control& boardControl, const std::string& glyphs,
                          const writing::WritingPlayerSettings& pen, const std::string& name) {
  auto* board = dynamic_cast<QtCanvasSurface*>(dynamic_cast<PictureBox&>(boardControl).surface());
  if (!board) return {};
  const QImage direct = DirectPicture(*board, glyphs, boardControl.font(), pen);
  const PictureDifference difference =
      Compare(board->image(), direct, ToQColor(board->background()).rgb());
  std::printf(
      "%s: pen picture vs direct text: %ld inked pixels, %.2f%% off by more than 64, mean %.1f\n",
      name.c_str(), difference.inked, 100 * difference.wrongShare(), difference.mean);
  if (const char* keep = std::getenv("VELORA_KEEP_PEN_PICTURES")) {
    direct.save((std::string(keep) + "/" + name + "-direct.png").c_str());
    board->image().save((std::string(keep) + "/" + name + "-pen.png").c_str());
  }
  return difference;
}

TEST_F(CourseRunTest, ThePensPictureOfAWordIsTheWordAsTheFontDrawsIt) {
  Walk walk;
  toWords(walk)
      .then("a word", run->click("Form1", "WB1", "a[href=\"bab\"]"))
      .waitFor("writing", [this] { return run->app().state.WritingActive; })
      .waitFor(
          "written", [this] { return !run->app().state.WritingActive; }, 60000);
  ASSERT_EQ(walk.run(), "");
  const writing::WritingPlayerSettings& pen = writing::kMainWindowPen;
  const PictureDifference difference = Measure(
      form1().P2, writing::PrepareGlyphText(pen.preparation, run->app().state.CurrentWritingText),
      pen, "main-window");
  EXPECT_GT(difference.inked, 200);  // a word was written
  EXPECT_LT(difference.wrongShare(), 0.001);
  EXPECT_LT(difference.mean, 2.0);
}

// At 144 pt in the speaking window, letters and marks in their two colours.
TEST_F(CourseRunTest, TheSpeakingWindowsPenPictureIsTheWordAsTheFontDrawsIt) {
  Walk walk;
  toSpeakingWindow(walk)
      .waitFor("writing", [this] { return run->app().state.WritingActive; })
      .waitFor(
          "written", [this] { return !run->app().state.WritingActive; }, 120000);
  ASSERT_EQ(walk.run(), "");
  Control* board = run->control("frmNew", "P2");
  ASSERT_TRUE(board);
  const writing::WritingPlayerSettings& pen = writing::kSpeakingPen;
  const PictureDifference difference = Measure(
      *board, writing::PrepareGlyphText(pen.preparation, run->app().state.CurrentWritingText), pen,
      "speaking-window");
  EXPECT_GT(difference.inked, 1000);  // a word was written
  EXPECT_LT(difference.wrongShare(), 0.001);
  EXPECT_LT(difference.mean, 2.0);
}

// At 144 pt in the letter pop-up: a letter with its fatha.
TEST_F(CourseRunTest, TheLetterPopUpsPenPictureIsTheLetterAsTheFontDrawsIt) {
  Walk walk;
  toLetterClicked(walk)
      .waitFor("writing", [this] { return run->app().state.WritingActive; })
      .waitFor(
          "written", [this] { return !run->app().state.WritingActive; }, 120000)
      .then("measure",
            [this] {
              const writing::WritingPlayerSettings& pen = writing::kLetterPopupPen;
              Control* board = run->control("Form2", "P2");
              ASSERT_TRUE(board);
              const PictureDifference difference = Measure(
                  *board,
                  writing::PrepareGlyphText(pen.preparation, writing::AlphabetLetterText(2)), pen,
                  "letter-popup");
              EXPECT_GT(difference.inked, 1000);  // a letter was written
              EXPECT_LT(difference.wrongShare(), 0.001);
              EXPECT_LT(difference.mean, 2.0);
            })
      .then("close pop-up", driver::ClickButton(*run, "Form2", "Commd1"))
      .waitFor("pop-up closed", [this] { return !run->shown("Form2"); });
  ASSERT_EQ(walk.run(), "");
}

}  // namespace
}  // namespace velora::platform::qt
