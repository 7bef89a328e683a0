// End to end under a real window manager (with_window_manager.sh): lessons 1
// to 8 of the demo course walked page by page with the X server's own
// clicks, as a new learner walks them, looking for the faults such a walk
// found: a pen beside a word that writes nothing, a card label cut at its
// card's edge, a card that shows its answer (light blue letters) before Key,
// the side heading hidden under the toolbar, and the letter card's big
// letter running into its row of forms.
#include <QGuiApplication>
#include <QScreen>
#include <QWebEngineView>
#include <cstdlib>
#include <map>

#include "activities/page_commands.h"
#include "e2e/course_run.h"
#include "e2e/desktop/shown_share.h"
#include "e2e/desktop/x_clicks.h"
#include "e2e/desktop/x_windows.h"
#include "platform/qt/canvas/display_fonts.h"
#include "testing/qt_testing.h"

namespace velora::platform::qt {
namespace {

using velora::platform::qt::testing::RunScript;
using velora::platform::qt::testing::WaitUntil;

constexpr int kLessons = 8;
constexpr Colour kLightBlue = 0xFFC0C0;  // a gap word's missing letters

class LessonWalkTest : public CourseRunTest {
 protected:
  void SetUp() override {
    const char* wm = std::getenv("VELORA_TEST_WM");
    if (!wm || std::string(wm) == "" || std::string(wm) == "weston")
      GTEST_SKIP() << "no X window manager on a virtual screen (with_window_manager.sh)";
    ASSERT_TRUE(xServer) << "no connection to the X server";
    CourseRunTest::SetUp();
  }

  QWebEngineView* view(const std::string& window, const std::string& name) {
    Control* control = run->control(window, name);
    return control ? QtToolkit::webViewOf(*control) : nullptr;
  }
  QWidget* widget(const std::string& window, const std::string& name) {
    Control* control = run->control(window, name);
    return control ? QtToolkit::widgetOf(*control) : nullptr;
  }
  QVariant script(const std::string& window, const std::string& name, const QString& text) {
    QWebEngineView* shown = view(window, name);
    return shown ? RunScript(*shown->page(), text, QWebEngineScript::ApplicationWorld) : QVariant();
  }
  bool click(const std::string& window, const std::string& name, const QString& selector) {
    QWebEngineView* shown = view(window, name);
    return shown && ClickElement(*shown, selector);
  }
  // A toolbar command, once its guard lets the next one through.
  bool toolbar(const QString& command) {
    WaitUntil([this] { return !form1().Timer5.isEnabled(); });
    return click("Form1", "F1", "[data-command=\"" + command + "\"]");
  }
  // The translation and picture pop-ups closed, as Escape closes them.
  void closePopUps() {
    if (!run->shown("Form5") && !run->shown("Form6")) return;
    PressKey("Escape");
    WaitUntil([this] { return !run->shown("Form5") && !run->shown("Form6"); }, 5000);
  }
  // Waits for the main window's page to be one other than the last.
  bool pageChanged(QString& title) {
    QString shown;
    const bool changed = WaitUntil([&] {
      shown = script("Form1", "WB1", "document.readyState === 'complete' ? document.title : ''")
                  .toString();
      return !shown.isEmpty() && shown != title;
    });
    title = shown;
    return changed;
  }

  // The page's card labels that leave their card or wrap onto a second line.
  QStringList cutLabels() {
    return script("Form1", "WB1",
                  "[...document.querySelectorAll('.letter .name')].filter(n => {"
                  " const c = n.closest('.letter').getBoundingClientRect(),"
                  " r = n.getBoundingClientRect();"
                  " return r.left < c.left - 0.5 || r.right > c.right + 0.5 ||"
                  " r.bottom > c.bottom + 0.5 || n.getClientRects().length > 1;"
                  "}).map(n => n.textContent)")
        .toStringList();
  }

  // The share of the side heading's pixels the screen shows as it draws them.
  double headingShown() {
    QWidget* heading = widget("Form1", "Label1");
    if (!heading || !heading->isVisible()) return 0;
    const QImage own = heading->grab().toImage();
    const QRect place(heading->mapToGlobal(QPoint(0, 0)), heading->size());
    const QImage screen = QGuiApplication::primaryScreen()
                              ->grabWindow(0, place.x(), place.y(), place.width(), place.height())
                              .toImage();
    return ShownShare(own, screen);
  }

  // Each word's pen clicked: the pen writes the word beside it.
  void writeWithEachPen(const std::string& where) {
    const int words = script("Form1", "WB1",
                             "[...document.querySelectorAll('.word')].map((w, i) => {"
                             " w.dataset.walk = i; for (const a of w.querySelectorAll('a'))"
                             " if (a.querySelector('img[src$=\"pen.gif\"]')) a.dataset.pen = i;"
                             "}).length")
                          .toInt();
    for (int k = 0; k < words; ++k) {
      const QString cell = QString(".word[data-walk=\"%1\"] ").arg(k);
      const QString word =
          script("Form1", "WB1", "document.querySelector('" + cell + "a.write').textContent")
              .toString();
      closePopUps();
      ASSERT_TRUE(click("Form1", "WB1", QString("a[data-pen=\"%1\"]").arg(k)))
          << where << ": no pen link beside " << word.toStdString();
      EXPECT_TRUE(
          WaitUntil([&] { return AnsiText(run->app().state.CurrentWritingText) == word; }, 5000))
          << where << ": the pen beside " << word.toStdString() << " wrote \""
          << AnsiText(run->app().state.CurrentWritingText).toStdString() << "\"";
    }
  }

  // Each card of the page opened: none shows light blue letters before Key,
  // and Key turns the card over. A card over the page is closed by its X.
  void openEachCard(const std::string& where) {
    const QStringList links = script("Form1", "WB1",
                                     "[...document.querySelectorAll('.ex a')].map((a, i) => "
                                     "(a.dataset.walk = i, a.getAttribute('href')))")
                                  .toStringList();
    for (int k = 0; k < links.size(); ++k) {
      const activities::SignCommand* command = activities::FindSignCommand(links[k].toStdString());
      if (!command || !command->opensPanel) continue;  // the look links show media only
      const std::string card = where + ": card " + links[k].toStdString();
      closePopUps();
      ASSERT_TRUE(click("Form1", "WB1", QString(".ex a[data-walk=\"%1\"]").arg(k))) << card;
      ASSERT_TRUE(WaitUntil([this] { return widget("Form1", "P5")->isVisible(); }, 5000)) << card;
      WaitUntil([] { return false; }, 300);  // the card's drawing, its pop-ups
      EXPECT_EQ(driver::PixelsOf(form1().P2, kLightBlue), 0)
          << card << " shows light blue letters before Key";
      if (QWidget* key = widget("Form1", "Command3"); key->isVisible()) {
        const int before = driver::PixelsNotOf(form1().P2, kBoardColour);
        closePopUps();
        ASSERT_TRUE(ClickWidget(*key)) << card;
        EXPECT_TRUE(WaitUntil(
            [&] { return driver::PixelsNotOf(form1().P2, kBoardColour) != before; }, 5000))
            << card << ": Key did not turn the card";
      }
      if (QWidget* close = widget("Form1", "Command2"); close->isVisible()) {
        closePopUps();
        ASSERT_TRUE(ClickWidget(*close)) << card;
        EXPECT_TRUE(WaitUntil([this] { return !widget("Form1", "P5")->isVisible(); }, 5000))
            << card << ": X did not close the card";
      }
    }
  }

  // The letter pop-up's cards of alif and of the letters whose tails reach
  // lowest: in the browser's own text metrics, the big letter's ink ends
  // above its forms'. The pop-up is modal: a walk goes on in its loop.
  void openLetterCards() {
    Walk walk;
    walk.then("letters", [this] { toolbar("menu"); }).waitFor("pop-up", run->isShown("Form2"));
    for (const char* letter : {"1", "5", "7", "18", "24", "28"}) {
      const QString measure =
          QString(
              "(() => { if (!document.title.startsWith('Letter %1:')) return null;"
              " const ink = (t, edge) => { const c = document.createElement('canvas')"
              ".getContext('2d'); c.font = t.closest('[font-size]').getAttribute('font-size') + "
              "'px Amiri'; c.direction = 'rtl'; const m = c.measureText(t.textContent);"
              " return edge === 'bottom' ? m.actualBoundingBoxDescent : m.actualBoundingBoxAscent; "
              "};"
              " const big = document.querySelector('text.outline');"
              " const bottom = +big.getAttribute('y') + ink(big, 'bottom');"
              " const top = Math.min(...[...document.querySelectorAll('.forms text')]"
              ".map(t => +t.getAttribute('y') - ink(t, 'top')));"
              " return [bottom, top]; })()")
              .arg(letter);
      walk.waitFor("alphabet", pageHas("Form2", QString("a[href=\"%1\"]").arg(letter)))
          .then(letter,
                [this, letter] { click("Form2", "WB1", QString("a[href=\"%1\"]").arg(letter)); })
          .waitFor("its card", [this, letter, measure] {
            letterEdges[letter] = script("Form2", "SF1", measure).toList();
            return letterEdges[letter].size() == 2;
          });
    }
    walk.then("close", [this] { ClickWidget(*widget("Form2", "Commd1")); })
        .waitFor("closed", [this] { return !run->shown("Form2"); });
    ASSERT_EQ(walk.run(), "");
    for (const auto& [letter, edges] : letterEdges)
      EXPECT_LE(edges[0].toDouble(), edges[1].toDouble())
          << "letter " << letter << ": the big letter reaches " << edges[0].toDouble()
          << ", its forms from " << edges[1].toDouble();
    EXPECT_EQ(letterEdges.size(), 6u);
  }

  std::map<std::string, QVariantList> letterEdges;  // big letter's bottom, forms' top
  XWindows xServer;
};

TEST_F(LessonWalkTest, LessonsOneToEightShowNoneOfTheFirstHoursFaults) {
  Walk walk;
  driver::ToTitleScreen(*run, walk);
  ASSERT_EQ(walk.run(), "");
  ASSERT_TRUE(click("Form4", "Flash1", "#cmd-open"));
  QString title;
  for (int lesson = 1; lesson <= kLessons; ++lesson) {
    ASSERT_TRUE(WaitUntil([&] {
      return run->shown("Form3") && script("Form3", "WB1",
                                           QString("document.readyState === 'complete' && "
                                                   "document.visibilityState === 'visible' && "
                                                   "!!document.querySelector('a[href=\"ls%1\"]')")
                                               .arg(lesson))
                                        .toBool();
    })) << "the index, for lesson "
        << lesson;
    // The window manager has put the index on top: the click reaches it.
    ASSERT_TRUE(WaitUntil([this] {
      const std::vector<unsigned long> stacking = xServer.stacking();
      return !stacking.empty() && stacking.back() == widget("Form3", "WB1")->window()->winId();
    })) << "the index is not on top, for lesson "
        << lesson;
    ASSERT_TRUE(click("Form3", "WB1", QString("a[href=\"ls%1\"]").arg(lesson)));
    ASSERT_TRUE(WaitUntil([this] { return run->shown("Form1") && !run->shown("Form3"); }))
        << "lesson " << lesson << " did not open";
    bool headingSeen = false;
    for (int page = 1;; ++page) {
      ASSERT_TRUE(pageChanged(title)) << "lesson " << lesson << " page " << page;
      ASSERT_TRUE(WaitUntil([&] { return run->app().state.CurrentLesson == page; }));
      const std::string where = "lesson " + std::to_string(lesson) + " page " +
                                std::to_string(page) + " (" + title.toStdString() + ")";
      EXPECT_EQ(cutLabels(), QStringList()) << where << ": labels cut at their card's edge";
      if (!headingSeen && widget("Form1", "Label1")->isVisible()) {
        headingSeen = true;
        EXPECT_GE(headingShown(), 0.98) << where << ": the side heading is covered";
      }
      if (lesson == 1 && page == 1) openLetterCards();
      if (run->app().state.UnmarkedPage) writeWithEachPen(where);
      else openEachCard(where);
      closePopUps();
      if (page == run->app().state.LessonCount) break;
      ASSERT_TRUE(toolbar("left")) << where;
    }
    closePopUps();
    ASSERT_TRUE(toolbar("menu2")) << "lesson " << lesson;
  }
}

}  // namespace
}  // namespace velora::platform::qt
