#include "writing/writing_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "platform/headless/headless_canvas.h"
#include "platform/headless/headless_toolkit.h"
#include "platform/window.h"
#include "testing/temp_folder.h"
#include "writing/stroke_file_builder.h"

namespace velora::writing {
namespace {

using platform::Colour;
using platform::headless::HeadlessCanvas;

constexpr Colour kTeal = 0x404000;
constexpr Colour kWhite = 0xFFFFFF;

// By the shaping tables the digits 0..9 are glyphs 210..219 and "%" is the
// transparent mark 220; shaping reverses a text into visual order, so the
// first character of a text is written first, at the right. The tatweel is
// Windows-1256 byte 0xDC.

// The canvases, timer and glyph list of one writing window.
class PenWindow : public platform::Window {
 public:
  PenWindow(platform::Toolkit& toolkit, const WritingPlayerSettings& settings, int boardWidth,
            int boardHeight)
      : Window(toolkit, "PenWindow"),
        P2(add<platform::PictureBox>("P2")),
        P4(add<platform::PictureBox>("P4")),
        Tmr2(add<platform::Timer>("Tmr2", settings.tickIntervalMs, false)),
        CB4(add<platform::ListControl>(platform::ControlKind::ComboBox, "CB4")),
        Label2(add<platform::Control>(platform::ControlKind::Label, "Label2")) {
    setScaleMode(platform::ScaleMode::Pixels);
    P2.move(0, 0, boardWidth, boardHeight);
    P2.setBackColour(kTeal);
    P4.move(0, 0, 300, 250);
    P4.setBackColour(0x000000);
    P4.setForeColour(kWhite);
  }
  platform::PictureBox& P2;
  platform::PictureBox& P4;
  platform::Timer& Tmr2;
  platform::ListControl& CB4;
  platform::Control& Label2;
};

class WritingPlayerTest : public ::testing::Test {
 protected:
  WritingPlayerTest() {
    toolkit.setCanvasFactory([] { return std::make_unique<HeadlessCanvas>(); });
    state.AppFolder = "C:\\Velora\\";
  }

  // A window and its player; pop-up players stop the main pen.
  struct Pen {
    std::unique_ptr<PenWindow> window;
    std::unique_ptr<WritingPlayer> player;
  };
  Pen makePen(const WritingPlayerSettings& settings, int boardWidth = 153, int boardHeight = 161,
              platform::Timer* mainTimer = nullptr) {
    Pen pen;
    pen.window = std::make_unique<PenWindow>(toolkit, settings, boardWidth, boardHeight);
    auto& w = *pen.window;
    WritingControls controls{w.P2, w.P4, w.Tmr2, w.CB4, &w.Label2, nullptr};
    WritingServices services{state, files, toolkit, [mainTimer] {
                               if (mainTimer) mainTimer->setOn(false);
                             }};
    pen.player = std::make_unique<WritingPlayer>(settings, controls, services);
    pen.player->FillGlyphList();
    return pen;
  }

  void writeStrokes(const std::string& folder, int code,
                    const std::vector<std::pair<int, int>>& points) {
    std::string hostFolder = folder;
    std::replace(hostFolder.begin(), hostFolder.end(), '\\', '/');
    temp.write("c/Velora/" + hostFolder + std::to_string(code), StrokeFileBytes(points));
  }

  // Runs ticks one interval at a time until the timer stops (bounded),
  // noting each glyph the player renders for writing (the glyph list's
  // selection).
  std::vector<int> runToEnd(Pen& pen, int maxTicks = 1000) {
    auto rendered = [&] { return pen.window->CB4.listIndex() + 33; };
    std::vector<int> written{rendered()};
    for (int i = 0; i < maxTicks && pen.window->Tmr2.isEnabled(); ++i) {
      toolkit.advance(pen.window->Tmr2.interval());
      if (rendered() != written.back()) written.push_back(rendered());
    }
    return written;
  }

  HeadlessCanvas& surface(platform::PictureBox& box) {
    return static_cast<HeadlessCanvas&>(*box.surface());
  }

  testing::TempFolder temp;
  platform::FileSystem files = testing::TestFileSystem(temp);
  platform::headless::HeadlessToolkit toolkit;
  SessionState state;
};

// Two columns of five points, 12 pixels apart: their 8 x 8 pen squares never
// touch, and all lie inside the glyph of the digit 5 (22.5 x 64 pixels at 48
// points, printed at 20,1).
std::vector<std::pair<int, int>> TenSeparatePoints() {
  std::vector<std::pair<int, int>> points;
  for (int row = 0; row < 5; ++row) {
    points.push_back({25, 6 + 12 * row});
    points.push_back({37, 6 + 12 * row});
  }
  return points;
}

TEST_F(WritingPlayerTest, TenPointFileDrawsPointsOneThreeFourSixSevenNine) {
  writeStrokes("Write\\", 215, TenSeparatePoints());
  Pen pen = makePen(kMainWindowPen);
  state.CurrentWritingText = "5";
  pen.player->WriteText("5");
  ASSERT_TRUE(state.WritingActive);
  ASSERT_TRUE(pen.window->Tmr2.isEnabled());
  // (153 - 22.5) / 2 - 18 = 47.25
  EXPECT_EQ(pen.player->centringOffset(), 47);

  for (int tick = 1; tick <= 9; ++tick) toolkit.advance(20);
  EXPECT_EQ(state.StrokePlayIndex, 9);
  EXPECT_TRUE(state.WritingActive);
  toolkit.advance(20);  // tick 10 moves on: the text is finished
  EXPECT_FALSE(state.WritingActive);
  EXPECT_FALSE(pen.window->Tmr2.isEnabled());

  auto& board = surface(pen.window->P2);
  auto points = TenSeparatePoints();
  const bool drawn[] = {true, false, true, true, false, true, true, false, true, false};
  for (int k = 1; k <= 10; ++k) {
    auto [x, y] = points[k - 1];
    int left = x - 4 + 47, top = y - 4 + 30;
    EXPECT_EQ(board.countPixels(left, top, 8, 8, kWhite), drawn[k - 1] ? 64 : 0) << "point " << k;
  }
  EXPECT_EQ(board.countPixels(0, 0, 153, 161, kWhite), 6 * 64);
}

TEST_F(WritingPlayerTest, WritesRightToLeftWithTheMarksLast) {
  // "1%0" shapes to 210 220 211 in visual order (the last character first).
  for (int code : {210, 211, 220}) writeStrokes("Write\\", code, {{24, 10}, {26, 20}, {28, 30}});
  Pen pen = makePen(kMainWindowPen);
  pen.player->WriteText("1%0");
  ASSERT_EQ(pen.player->characterCount(), 3);
  EXPECT_EQ(pen.player->characterCode(1), 211);
  EXPECT_EQ(pen.player->characterCode(2), 220);
  EXPECT_EQ(pen.player->characterCode(3), 210);
  EXPECT_EQ(runToEnd(pen), (std::vector<int>{211, 210, 220}));
  EXPECT_FALSE(state.WritingActive);
}

TEST_F(WritingPlayerTest, TenIsWrittenOneThenZeroAndTatweelsAreDropped) {
  for (int code : {210, 211}) writeStrokes("Write\\", code, {{24, 10}, {26, 20}});
  Pen pen = makePen(kMainWindowPen);
  for (std::string text : {"10",
                           "1\xDC"
                           "0",
                           "  10 "}) {
    pen.player->WriteText(text);
    EXPECT_EQ(pen.window->Label2.caption(), "\xD3\xD2") << text;
    ASSERT_EQ(pen.player->characterCount(), 2);
    EXPECT_EQ(pen.player->characterCode(1), 210) << "written first: the rightmost glyph";
    EXPECT_EQ(pen.player->characterCode(2), 211);
    runToEnd(pen);
  }
}

TEST_F(WritingPlayerTest, OffsetsAndCentringRoundHalvesToEven) {
  // Glyph widths at 48 points: 211 is 16.5, 213 is 19.5, 217 is 13.5, 219 is 16.5.
  Pen pen = makePen(kMainWindowPen);
  pen.player->WriteText("97");  // visual order 217 219
  ASSERT_EQ(pen.player->characterCount(), 2);
  EXPECT_EQ(pen.player->characterCode(1), 219);
  EXPECT_EQ(pen.player->characterOffset(1), 14);  // 13.5
  EXPECT_EQ(pen.player->characterCode(2), 217);
  EXPECT_EQ(pen.player->characterOffset(2), 0);
  EXPECT_EQ(pen.player->centringOffset(), 44);  // (153 - 30) / 2 - 18 = 43.5

  pen.player->WriteText("31");  // visual order 211 213
  EXPECT_EQ(pen.player->characterCode(1), 213);
  EXPECT_EQ(pen.player->characterOffset(1), 16);  // 16.5
  EXPECT_EQ(pen.player->centringOffset(), 40);    // (153 - 36) / 2 - 18 = 40.5
}

TEST_F(WritingPlayerTest, EmptyTextClearsTheBoardAndTheWordLabel) {
  writeStrokes("Write\\", 215, TenSeparatePoints());
  Pen pen = makePen(kMainWindowPen);
  pen.player->WriteText("5");
  for (int i = 0; i < 5; ++i) toolkit.advance(20);
  ASSERT_GT(surface(pen.window->P2).countPixels(0, 0, 153, 161, kWhite), 0);
  for (std::string text : {"", "   ", "\xDC\xDC"}) {
    pen.player->WriteText(text);
    EXPECT_EQ(pen.window->Label2.caption(), "") << text;
    EXPECT_EQ(surface(pen.window->P2).countPixels(0, 0, 153, 161, kTeal), 153 * 161) << text;
  }
}

TEST_F(WritingPlayerTest, MissingFirstStrokeFileLeavesAnIdlePlayerIdle) {
  writeStrokes("Write\\", 211, {{24, 10}, {26, 20}});
  Pen pen = makePen(kMainWindowPen);
  pen.player->WriteText("01");  // the 0 (210) first: it has no file
  EXPECT_EQ(pen.player->currentCode(), "210");
  EXPECT_FALSE(pen.window->Tmr2.isEnabled());
  EXPECT_FALSE(state.WritingActive);
  toolkit.advance(1000);
  EXPECT_EQ(pen.player->currentCode(), "210");
  EXPECT_EQ(surface(pen.window->P2).countPixels(0, 0, 153, 161, kWhite), 0);
}

TEST_F(WritingPlayerTest, MissingFirstStrokeFileIsSkippedWhileTheTimerRuns) {
  writeStrokes("Write\\", 211, {{24, 10}, {26, 20}, {28, 30}});
  writeStrokes("Write\\", 215, TenSeparatePoints());
  Pen pen = makePen(kMainWindowPen);
  pen.player->WriteText("5");
  toolkit.advance(40);
  ASSERT_TRUE(pen.window->Tmr2.isEnabled());
  pen.player->WriteText("01");  // 210 has no file; the running timer moves on to 211
  EXPECT_EQ(pen.player->currentCode(), "210");
  toolkit.advance(20);
  EXPECT_EQ(pen.player->currentCode(), "211");
  EXPECT_TRUE(state.WritingActive);
}

TEST_F(WritingPlayerTest, MissingLaterStrokeFileRendersTheGlyphButShowsNothing) {
  writeStrokes("Write\\", 210, {{24, 10}, {26, 20}, {28, 30}});
  Pen pen = makePen(kMainWindowPen);
  pen.player->WriteText("01");  // 210 (right, has a file), then 211 (left, none)
  EXPECT_EQ(runToEnd(pen), (std::vector<int>{210, 211}));
  // The glyph of 211 (16.5 x 64 at 20,1: columns 20..35, rows 1..64) is on
  // the hidden canvas...
  EXPECT_EQ(surface(pen.window->P4).countPixels(0, 0, 300, 250, kWhite), 16 * 64);
  // ...but nothing left of the 210 reached the board. Centring is
  // (153 - 31.5) / 2 - 18 = 42.75, so 43; the 210 stands at offset 16, so its
  // pen squares begin at 24 - 4 + 16 + 43 = 79.
  auto& board = surface(pen.window->P2);
  EXPECT_EQ(board.countPixels(0, 0, 79, 161, kWhite), 0);
  EXPECT_GT(board.countPixels(79, 0, 153 - 79, 161, kWhite), 0);
}

TEST_F(WritingPlayerTest, ABadRecordWhileThePenRunsMovesOnAtTheNextTick) {
  // 210's file holds five good points, then a record with tag 2: "Error",
  // and the records before it stay in the table. The running pen must not
  // visit them (the character is not drawn): its next tick goes to 211.
  std::string bad = StrokeFileBytes({{24, 10}, {24, 20}, {24, 30}, {24, 40}, {24, 50}, {24, 60}});
  bad[9 + 5 * 5] = 2;
  temp.write("c/Velora/Write/210", bad);
  writeStrokes("Write\\", 211, {{24, 10}, {26, 20}, {28, 30}});
  writeStrokes("Write\\", 215, TenSeparatePoints());
  Pen pen = makePen(kMainWindowPen);
  pen.player->WriteText("5");
  ASSERT_TRUE(pen.window->Tmr2.isEnabled());
  pen.player->WriteText("01");
  EXPECT_EQ(toolkit.boxes().back().text, "Error");
  EXPECT_EQ(state.StrokePointCount, 6);
  EXPECT_EQ(pen.player->currentCode(), "210");
  toolkit.advance(pen.window->Tmr2.interval());
  EXPECT_EQ(pen.player->currentCode(), "211");
  // Nothing of the 210 (offset 16.5 rounded to 16, centring 43: its squares
  // would begin at 24 - 4 + 16 + 43 = 79) reached the board.
  runToEnd(pen);
  EXPECT_EQ(surface(pen.window->P2).countPixels(79, 0, 153 - 79, 161, kWhite), 0);
  EXPECT_GT(surface(pen.window->P2).countPixels(0, 0, 79, 161, kWhite), 0);
}

TEST_F(WritingPlayerTest, PauseAndResumeContinueAtTheSamePoint) {
  writeStrokes("Write\\", 215, TenSeparatePoints());
  Pen pen = makePen(kMainWindowPen);
  state.CurrentWritingText = "5";
  pen.player->WriteText("5");
  toolkit.advance(60);
  ASSERT_EQ(state.StrokePlayIndex, 3);
  pen.player->TogglePause();
  EXPECT_FALSE(pen.window->Tmr2.isEnabled());
  toolkit.advance(500);
  EXPECT_EQ(state.StrokePlayIndex, 3);
  pen.player->TogglePause();
  toolkit.advance(20);
  EXPECT_EQ(state.StrokePlayIndex, 4);
  runToEnd(pen);
  pen.player->TogglePause();  // finished: nothing to resume
  EXPECT_FALSE(pen.window->Tmr2.isEnabled());
}

TEST_F(WritingPlayerTest, PauseNeedsACurrentWordAndStopEndsTheAnimation) {
  writeStrokes("Write\\", 215, TenSeparatePoints());
  Pen pen = makePen(kMainWindowPen);
  pen.player->WriteText("5");
  state.CurrentWritingText = "";
  pen.player->TogglePause();
  EXPECT_TRUE(pen.window->Tmr2.isEnabled());
  pen.player->StopWriting();
  EXPECT_FALSE(state.WritingActive);
  EXPECT_FALSE(pen.window->Tmr2.isEnabled());
}

TEST_F(WritingPlayerTest, PopupTicksHoldTheMainPen) {
  writeStrokes("Write\\", 215, TenSeparatePoints());
  writeStrokes("Write\\BGF\\", 215, {{30, 20}, {40, 40}, {50, 60}, {60, 80}});
  Pen main = makePen(kMainWindowPen);
  Pen popup = makePen(kLetterPopupPen, 163, 244, &main.window->Tmr2);
  main.player->WriteText("5");
  toolkit.advance(40);
  int mainInk = surface(main.window->P2).countPixels(0, 0, 153, 161, kWhite);
  ASSERT_GT(mainInk, 0);
  popup.player->WriteText("5");
  toolkit.advance(1);
  EXPECT_FALSE(main.window->Tmr2.isEnabled());
  toolkit.advance(500);
  EXPECT_EQ(surface(main.window->P2).countPixels(0, 0, 153, 161, kWhite), mainInk);
  EXPECT_EQ(main.player->currentCode(), "215");
  EXPECT_FALSE(popup.window->Tmr2.isEnabled());  // the pop-up finished its letter
  EXPECT_GT(surface(popup.window->P2).countPixels(0, 0, 163, 244, kLetterPopupPen.pass1Colour), 0);
}

TEST_F(WritingPlayerTest, PopupPassesUseTheirGlyphColours) {
  // Pass 1 writes the digit 5 in the first colour, pass 2 the mark in the second.
  writeStrokes("Write\\BGF\\", 215, {{30, 20}, {32, 30}});
  writeStrokes("Write\\BGF\\", 220, {{30, 20}, {32, 30}});
  Pen pen = makePen(kLetterPopupPen, 163, 244);
  pen.player->WriteText("5%");  // visual order 220 215
  EXPECT_EQ(pen.player->currentCode(), "215");
  EXPECT_EQ(pen.window->P4.foreColour(), kLetterPopupPen.pass1Colour);
  toolkit.advance(2);
  EXPECT_EQ(pen.player->currentCode(), "220");
  EXPECT_TRUE(pen.player->secondPass());
  EXPECT_EQ(pen.window->P4.foreColour(), kLetterPopupPen.pass2Colour);
}

TEST_F(WritingPlayerTest, LetterPopupWritesHehFathaTatweelAsTwoGlyphs) {
  Pen pen = makePen(kLetterPopupPen, 163, 244);
  pen.player->WriteText("\xE5\xF3\xDC");
  ASSERT_EQ(pen.player->characterCount(), 2);
  EXPECT_EQ(pen.player->characterCode(1), 160);
  EXPECT_EQ(pen.player->characterCode(2), 182);
}

// The letters are written first, right to left, then the marks: the second
// pass takes the harakat, tanween, shadda and sukun glyphs and those of the
// display font's "$", "%" and "^".
TEST_F(WritingPlayerTest, TheMarksAreWrittenInTheSecondPass) {
  const std::set<int> marks = {182, 184, 185, 186, 187, 188, 189, 209, 220, 221, 222, 239};
  // "1$^%", then eight letters, each with one of fathatan, dammatan, kasratan,
  // fatha, damma, kasra, shadda, sukun.
  const std::string text = "1$^%\xC8\xF0\xCA\xF1\xCB\xF2\xCC\xF3\xCD\xF5\xCE\xF6\xCF\xF8\xD0\xFA";
  for (int code = 33; code <= 255; ++code) writeStrokes("Write\\", code, {{24, 10}, {26, 20}});
  Pen pen = makePen(kMainWindowPen);
  pen.player->WriteText(text);
  std::vector<int> letters, markCodes;
  for (int i = 1; i <= pen.player->characterCount(); ++i) {
    const int code = pen.player->characterCode(i);
    (marks.count(code) ? markCodes : letters).push_back(code);
  }
  EXPECT_EQ(letters.size(), 9u);
  EXPECT_EQ(markCodes.size(), 11u);
  std::vector<int> expected = letters;
  expected.insert(expected.end(), markCodes.begin(), markCodes.end());
  EXPECT_EQ(runToEnd(pen), expected);
}

TEST_F(WritingPlayerTest, TextsBeyondTwoHundredCharactersAreCut) {
  Pen pen = makePen(kMainWindowPen);
  std::string digits;
  for (int i = 0; i < 250; ++i) digits += static_cast<char>('0' + i % 10);
  pen.player->WriteText(digits);
  EXPECT_EQ(pen.player->characterCount(), kMaxWrittenCharacters);
  // The rightmost glyph is the first digit ("0" shapes to 210), kept.
  EXPECT_EQ(pen.player->characterCode(1), 210);
}

TEST_F(WritingPlayerTest, GlyphListEntriesRenderTheirCode) {
  Pen pen = makePen(kLetterPopupPen, 163, 244);
  EXPECT_EQ(pen.window->CB4.items().size(), 223u);
  EXPECT_EQ(pen.window->CB4.items().front(), "33");
  EXPECT_EQ(pen.window->CB4.items().back(), "255");
  state.StrokePointCount = 7;
  pen.window->CB4.setListIndex(215 - 33);
  EXPECT_EQ(state.StrokePointCount, 0);
  EXPECT_EQ(pen.player->currentCode(), "215");
  // At 144 points the 5 is 67.5 x 192 pixels at 20,1: columns 20..86, rows 1..192.
  EXPECT_EQ(surface(pen.window->P4).countPixels(0, 0, 300, 250, pen.window->P4.foreColour()),
            67 * 192);
}

}  // namespace
}  // namespace velora::writing
