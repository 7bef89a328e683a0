/*
 * Checks that the program's controls and windows turn into the right Qt widgets, and that input on
 * those widgets comes back through the controls' handlers. A test creates controls in a window,
 * sets their properties, then looks at the widget behind them: its geometry, stacking order, flags
 * or grabbed pixels. For input it sends events to the widget and compares what the handlers
 * recorded. Modal windows and message boxes hold up the caller, so the step that ends them is
 * queued first. The timer test at the end needs no widgets.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "platform/canvas.h"
#include "platform/movie_player.h"
#include "platform/qt/canvas/display_fonts.h"
#include "platform/qt/canvas/qt_canvas_surface.h"
#include "platform/qt/qt_timer_engine.h"
#include "platform/qt/qt_toolkit.h"
#include "platform/qt/window_peer.h"
#include "testing/qt_testing.h"
#include "testing/temp_folder.h"

namespace velora::platform::qt {
namespace {

using testing::TestWindow;
using testing::WaitUntil;

// Each test gets a new folder and toolkit and makes its own windows, because the scale mode is
// chosen when a window is constructed.
class QtControlsTest : public ::testing::Test {
 protected:
  // Runs once, before the first test here. absolutePath() is the folder that holds the font file,
  // so that folder is what gets loaded; the tests that measure glyphs depend on it.
  static void SetUpTestSuite() { LoadDisplayFonts(QFileInfo(VELORA_TEST_FONT).absolutePath()); }

  velora::testing::TempFolder temp;
  FileSystem files = velora::testing::TestFileSystem(temp);
  QtToolkit toolkit{files, TimerPace::Exact};
};

TEST_F(QtControlsTest, PlacesAreTwipsOrPixelsAsTheWindowDeclares) {
  // A pixel is 15 twips: 1500 / 15 = 100, 300 / 15 = 20, 3000 / 15 = 200 and 450 / 15 = 30. Both
  // rows therefore expect the same rectangle.
  const struct {
    ScaleMode mode;
    int left, top, width, height;
    QRect expected;
  } cases[] = {
      {ScaleMode::Twips, 1500, 300, 3000, 450, QRect(100, 20, 200, 30)},
      {ScaleMode::Pixels, 100, 20, 200, 30, QRect(100, 20, 200, 30)},
  };
  for (const auto& c : cases) {
    TestWindow window(toolkit, c.mode);
    Control& label = window.make<Control>(ControlKind::Label, "Label1");
    label.move(c.left, c.top, c.width, c.height);
    EXPECT_EQ(QtToolkit::widgetOf(label)->geometry(), c.expected);
  }
}

TEST_F(QtControlsTest, ControlsInAContainerLieInItsWidget) {
  TestWindow window(toolkit);
  Control& frame = window.make<Control>(ControlKind::Frame, "Frame1");
  Control& inside = window.make<Control>(ControlKind::Label, "Label1");
  frame.move(50, 60, 200, 100);
  inside.setContainer(&frame);
  inside.move(10, 5, 30, 20);
  EXPECT_EQ(QtToolkit::widgetOf(inside)->parentWidget(), QtToolkit::widgetOf(frame));
  // geometry() is relative to the parent widget, so it stays at 10, 5 and does not become 60, 65.
  EXPECT_EQ(QtToolkit::widgetOf(inside)->geometry(), QRect(10, 5, 30, 20));
}

TEST_F(QtControlsTest, LightweightControlsLieBeneathWindowedOnesAndLetTheMouseThrough) {
  TestWindow window(toolkit);
  // The movie is made before the labels, so plain creation order would put them above it. The
  // check below holds only if the kind of control decides.
  MoviePlayer& movie = window.make<MoviePlayer>("F1");
  Control& tip = window.make<Control>(ControlKind::Label, "Label15");
  Control& clickable = window.make<Control>(ControlKind::Label, "lblLesson");
  // An empty handler is enough: having a Click handler is what makes this label take the mouse,
  // while the other lets it through.
  clickable.Click = [] {};
  window.show();
  // Qt keeps child widgets in stacking order, the lowest first, so a smaller index means further
  // below.
  const QObjectList order = QtToolkit::widgetOf(movie)->parentWidget()->children();
  EXPECT_LT(order.indexOf(QtToolkit::widgetOf(tip)), order.indexOf(QtToolkit::widgetOf(movie)));
  EXPECT_TRUE(QtToolkit::widgetOf(tip)->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_FALSE(QtToolkit::widgetOf(clickable)->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(QtControlsTest, ALabelOnTopLiesAboveTheMovieThatReachesOverIt) {
  TestWindow window(toolkit);
  MoviePlayer& movie = window.make<MoviePlayer>("F1");
  Control& heading = window.make<Control>(ControlKind::Label, "Label1");
  Control& tip = window.make<Control>(ControlKind::Label, "Label15");
  heading.setOnTop(true);
  window.show();
  const QObjectList order = QtToolkit::widgetOf(movie)->parentWidget()->children();
  EXPECT_GT(order.indexOf(QtToolkit::widgetOf(heading)), order.indexOf(QtToolkit::widgetOf(movie)));
  EXPECT_LT(order.indexOf(QtToolkit::widgetOf(tip)), order.indexOf(QtToolkit::widgetOf(movie)));
  heading.setOnTop(false);
  // The children are fetched again because order is a copy taken before the label was put back.
  EXPECT_LT(
      QtToolkit::widgetOf(movie)->parentWidget()->children().indexOf(QtToolkit::widgetOf(heading)),
      QtToolkit::widgetOf(movie)->parentWidget()->children().indexOf(QtToolkit::widgetOf(movie)));
}

TEST_F(QtControlsTest, ALabelTheMouseGoesThroughStillShowsItsToolTip) {
  TestWindow window(toolkit);
  MoviePlayer& movie = window.make<MoviePlayer>("F1");
  Control& tip = window.make<Control>(ControlKind::Label, "Label15");
  movie.move(0, 0, 300, 80);
  tip.move(100, 10, 50, 50);
  tip.setTransparent(true);
  tip.setToolTip("Next page");
  window.show();
  // The mouse goes through the label, so the tooltip event arrives at the movie beneath, and the
  // label's text has to be found from there.
  QWidget* below = QtToolkit::widgetOf(movie);
  // The label covers x 100 to 150 and y 10 to 60. The point 20, 30 misses it and 120, 30 hits it;
  // the miss comes first, while no tooltip is showing.
  const struct {
    QPoint at;
    QString shown;
  } cases[] = {{QPoint(20, 30), ""}, {QPoint(120, 30), "Next page"}};
  for (const auto& c : cases) {
    QHelpEvent event(QEvent::ToolTip, c.at, below->mapToGlobal(c.at));
    QApplication::sendEvent(below, &event);
    EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), c.shown) << c.at.x();
  }
}

TEST_F(QtControlsTest, MouseEventsComeInTheControlsUnits) {
  TestWindow window(toolkit, ScaleMode::Twips);
  Control& label = window.make<Control>(ControlKind::Label, "Label1");
  PictureBox& board = window.make<PictureBox>("Picture1");
  label.move(0, 0, 1500, 1500);
  board.move(1500, 0, 1500, 1500);
  std::vector<std::string> seen;
  label.MouseDown = [&](int button, int, double x, double y) {
    seen.push_back("label " + std::to_string(button) + " " + std::to_string(int(x)) + "," +
                   std::to_string(int(y)));
  };
  label.Click = [&] { seen.push_back("click"); };
  board.MouseDown = [&](int button, int, double x, double y) {
    seen.push_back("board " + std::to_string(button) + " " + std::to_string(int(x)) + "," +
                   std::to_string(int(y)));
  };
  window.show();
  QTest::mouseClick(QtToolkit::widgetOf(label), Qt::LeftButton, {}, QPoint(10, 4));
  QTest::mouseClick(QtToolkit::widgetOf(board), Qt::RightButton, {}, QPoint(10, 4));
  // Pixel 10, 4 is 150, 60 in twips for the label, while the picture box reports pixels even in a
  // window that uses twips. The left button is 1 and the right one 2, and MouseDown comes before
  // Click.
  EXPECT_EQ(seen, (std::vector<std::string>{"label 1 150,60", "click", "board 2 10,4"}));
}

TEST_F(QtControlsTest, AGlyphCodeLabelDrawsItsBytesCentred) {
  TestWindow window(toolkit);
  Control& label = window.make<Control>(ControlKind::Label, "Label2");
  label.setFont(Font{"VeloraTestGlyphs", 75});
  label.setBackColour(0xFFFFFF);
  label.setForeColour(0x000000);
  label.setAlignment(Alignment::Center);
  label.move(0, 0, 200, 100);
  label.setCaption("A");
  // grab() paints the widget into a picture, so the window need not be shown.
  const QImage picture = QtToolkit::widgetOf(label)->grab().toImage();
  // One box glyph, 50 wide with advance 60, centred: x 70..120, y 10..80.
  EXPECT_EQ(QColor(picture.pixel(95, 45)), QColor(Qt::black));
  // The text starts at (200 - 60) / 2 = 70. The white points lie five pixels outside the box: 65
  // to its left, 125 to its right and 5 above it.
  EXPECT_EQ(QColor(picture.pixel(65, 45)), QColor(Qt::white));
  EXPECT_EQ(QColor(picture.pixel(125, 45)), QColor(Qt::white));
  EXPECT_EQ(QColor(picture.pixel(95, 5)), QColor(Qt::white));
}

TEST_F(QtControlsTest, LabelsSizedToTheirTextTakeTheMeasuredSize) {
  TestWindow window(toolkit, ScaleMode::Twips);
  Control& label = window.make<Control>(ControlKind::Label, "Label1");
  label.setFont(Font{"VeloraTestGlyphs", 75});
  label.setAutoSize(true);
  label.setCaption("AA");
  // Two glyphs with an advance of 60 are 120 pixels wide, which is 1800 twips; the height of 100
  // pixels is 1500. labelTextSize() below gives the same size in pixels.
  EXPECT_EQ(label.width(), 120 * 15);
  EXPECT_EQ(label.height(), 100 * 15);
  EXPECT_EQ(toolkit.labelTextSize("AA", label.font(), 0), (TextSize{120, 100}));
}

TEST_F(QtControlsTest, APictureBoxShowsWhatWasDrawnOnIt) {
  TestWindow window(toolkit);
  PictureBox& board = window.make<PictureBox>("P2");
  board.move(0, 0, 100, 80);
  board.setBackColour(0x404000);
  board.Cls();
  board.drawWidth = 3;
  board.Line(10, 40, 90, 40, 0xFFFFFF);
  const QImage picture = QtToolkit::widgetOf(board)->grab().toImage();
  EXPECT_EQ(QColor(picture.pixel(50, 40)), QColor(Qt::white));
  // Colours hold red in the lowest byte, so 0x404000 is red 00, green 40 and blue 40. The line is
  // three pixels thick around y 40, well away from this point.
  EXPECT_EQ(QColor(picture.pixel(50, 10)), QColor(0x00, 0x40, 0x40));
  EXPECT_EQ(board.Pixel(50, 40), Colour(0xFFFFFF));
}

TEST_F(QtControlsTest, TextBoxesReportTypingAndKeys) {
  TestWindow window(toolkit);
  Control& box = window.make<Control>(ControlKind::TextBox, "Text1");
  box.move(0, 0, 200, 24);
  std::vector<int> keys;
  int changes = 0;
  box.KeyDown = [&](int code, int) { keys.push_back(code); };
  box.Change = [&] { ++changes; };
  window.show();
  QTest::keyClicks(QtToolkit::widgetOf(box), "ab");
  QTest::keyClick(QtToolkit::widgetOf(box), Qt::Key_Return);
  EXPECT_EQ(box.caption(), "ab");
  EXPECT_EQ(changes, 2);
  // Key codes name the key, not the character: typing "ab" reports 65 and 66, the codes of the
  // capitals. Return reports 13 but alters no text, so there are two changes for three keys.
  EXPECT_EQ(keys, (std::vector<int>{65, 66, 13}));
}

TEST_F(QtControlsTest, ButtonsRaiseClick) {
  TestWindow window(toolkit);
  Control& button = window.make<Control>(ControlKind::Button, "Command3");
  button.move(10, 10, 60, 24);
  button.setCaption("Key");
  int clicks = 0;
  button.Click = [&] { ++clicks; };
  window.show();
  auto* widget = qobject_cast<QPushButton*>(QtToolkit::widgetOf(button));
  EXPECT_EQ(widget->text(), "Key");
  QTest::mouseClick(widget, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  // The keyboard presses a focused button with Space, Enter and the keypad's Enter.
  for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) QTest::keyClick(widget, key);
  // One mouse click and three key presses make four.
  EXPECT_EQ(clicks, 4);
  button.setEnabled(false);
  QTest::keyClick(widget, Qt::Key_Return);
  EXPECT_EQ(clicks, 4);
}

TEST_F(QtControlsTest, WindowBordersTaskbarAndTopmostBecomeWindowFlags) {
  TestWindow window(toolkit);
  window.setBorder(BorderStyle::None);
  window.setShowInTaskbar(false);
  window.setTopmost(true);
  const Qt::WindowFlags flags = QtToolkit::widgetOf(window)->windowFlags();
  EXPECT_TRUE(flags & Qt::FramelessWindowHint);
  EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
  // The window type is a field of several bits that the types partly share, so it is masked and
  // compared as a whole; testing single bits could match another type.
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
}

TEST_F(QtControlsTest, AMaximisedWindowFillsTheScreen) {
  TestWindow window(toolkit);
  window.setBorder(BorderStyle::None);
  window.setState(WindowState::Maximized);
  window.show();
  // Compares with the full screen, not the part a taskbar leaves free. geometry() leaves out the
  // window frame, and this window has none.
  EXPECT_EQ(QtToolkit::widgetOf(window)->geometry(), QApplication::primaryScreen()->geometry());
}

TEST_F(QtControlsTest, AProgressLineShowsAtTheBottomOfTheMainFormAsPlainTextAndGoes) {
  TestWindow window(toolkit);
  window.setBorder(BorderStyle::None);
  window.setState(WindowState::Maximized);
  window.show();
  toolkit.showProgress("Fetching <b>a.jpg</b>: 512 of 2048 bytes");  // names come from the course
  auto* line = QtToolkit::widgetOf(window)->findChild<QLabel*>("progressLine");
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->isVisible());
  // As plain text the tags in a file name are shown as characters and do not change the look of
  // the line.
  EXPECT_EQ(line->textFormat(), Qt::PlainText);
  EXPECT_EQ(line->text(), "Fetching <b>a.jpg</b>: 512 of 2048 bytes");
  QWidget* area = line->parentWidget();
  EXPECT_TRUE(area->rect().contains(line->geometry()));
  EXPECT_GT(line->geometry().top(), area->height() / 2);
  const QImage shown = area->grab().toImage();
  // Samples two pixels in from the left edge at half height, to read the line's background and not
  // its letters.
  EXPECT_EQ(shown.pixelColor(line->x() + 2, line->y() + line->height() / 2), QColor("#0f4c5c"));
  // An empty text hides the line but keeps the widget, which is why the pointer can still be used
  // below.
  toolkit.showProgress("");
  EXPECT_FALSE(line->isVisible());
}

TEST_F(QtControlsTest, AModalWindowRunsItsLoopUntilHidden) {
  TestWindow owner(toolkit);
  TestWindow dialog(toolkit);
  owner.show();
  bool ranInside = false;
  // Queued before showModal(), which does not return until the dialog is hidden. The callback runs
  // inside the modal loop and is what ends it.
  toolkit.post([&] {
    ranInside =
        dialog.visible() && QApplication::activeModalWidget() == QtToolkit::widgetOf(dialog);
    dialog.hide();
  });
  dialog.showModal();
  EXPECT_TRUE(ranInside);
  EXPECT_FALSE(dialog.modal());
}

TEST_F(QtControlsTest, AModalLoopEndsWhenItsWindowIsDestroyed) {
  auto dialog = std::make_unique<TestWindow>(toolkit);
  toolkit.post([&] { dialog.reset(); });
  // The dialog is deleted while its own showModal() is still running, so after its loop that
  // method must not touch the object.
  dialog->showModal();
  EXPECT_EQ(dialog, nullptr);
}

TEST_F(QtControlsTest, AMessageBoxShowsItsTextAndAnswersOk) {
  QString shown;
  // messageBox() returns only once the box is answered, so this timer is started first and fires
  // inside the box's own loop.
  QTimer::singleShot(50, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    shown = box->windowTitle() + "|" + box->text();
    box->accept();
  });
  // Box texts are UTF-8.
  EXPECT_EQ(toolkit.messageBox("file not found \xD8\xA8", kMsgOkOnly, ""), kMsgOk);
  // The empty title is shown as "Velora", and the bytes D8 A8 are the letter U+0628 in UTF-8.
  EXPECT_EQ(shown, QString::fromUtf8("Velora|file not found \u0628"));
}

TEST_F(QtControlsTest, QuitEndsModalLoopsAndStopsEvents) {
  TestWindow dialog(toolkit);
  bool after = false;
  // Nothing hides this dialog; showModal() returns because quitting ends its loop.
  toolkit.post([&] { toolkit.quit(); });
  dialog.showModal();
  // Posted after the quit, so doEvents() must leave it alone.
  toolkit.post([&] { after = true; });
  toolkit.doEvents();
  EXPECT_TRUE(toolkit.quitting());
  EXPECT_FALSE(after);
}

TEST(TimerPaceTest, ClassicTicksFallOnTheSystemClock) {
  // Classic periods are rounded up to whole ticks of 15.625 ms, and at least one. For 16 that is
  // two ticks, 31.25; 400 / 15.625 = 25.6 becomes 26 ticks, 406.25; 500 is exactly 32 ticks and
  // stays.
  const struct {
    int interval;
    double classic;
  } cases[] = {{1, 15.625}, {15, 15.625}, {16, 31.25}, {20, 31.25}, {400, 406.25}, {500, 500}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(TickPeriod(c.interval, TimerPace::Classic), c.classic) << c.interval;
    EXPECT_DOUBLE_EQ(TickPeriod(c.interval, TimerPace::Exact), c.interval) << c.interval;
  }
}

}  // namespace
}  // namespace velora::platform::qt
