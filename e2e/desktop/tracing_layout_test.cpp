// End to end under a real window manager (with_window_manager.sh), in English
// and in French: a word traced with a hint before every stroke, then each
// text line of the tracing window read against its rectangle on the screen.
// A line fits when its text, in the label's font at the size the screen shows
// it, is one line no wider and no higher than the label, and the labels lie
// apart from each other and from the buttons, inside the window.
#include <QFontMetricsF>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/path_helpers.h"
#include "driver/pointer_stroke.h"
#include "e2e/course_run.h"
#include "platform/qt/canvas/display_fonts.h"
#include "platform/qt/qt_input.h"
#include "platform/qt/qt_toolkit.h"
#include "writing/trace_file.h"
#include "writing/tracing_window.h"

namespace velora::platform::qt {
namespace {

using driver::TraceModelStroke;
using driver::TracingWindow;

struct Language {
  const char* name;
  const char* titleButton;  // the title screen's language choice ("" keeps English)
  const char* lesson;       // lesson 1's link in that language's index
  const char* firstPage;    // a link of its first page
  const char* word;         // a word of its second page
};

void PrintTo(const Language& language, std::ostream* out) { *out << language.name; }

class TracingLayoutTest : public CourseRunTest, public ::testing::WithParamInterface<Language> {
 protected:
  void SetUp() override {
    const char* wm = std::getenv("VELORA_TEST_WM");
    if (!wm || !*wm)
      GTEST_SKIP() << "no window manager on a virtual screen (with_window_manager.sh)";
    CourseRunTest::SetUp();
  }

  // The word of the language's words page written, then traced with a hint
  // before each of its strokes.
  Walk& toTracedWithHints(Walk& walk) {
    const Language& language = GetParam();
    const QString lesson = QString("a[href=\"%1\"]").arg(language.lesson);
    const QString word = QString("a[href=\"%1\"]").arg(language.word);
    const QString firstPage = language.firstPage;
    driver::ToTitleScreen(*run, walk);
    if (*language.titleButton)
      walk.then("language", run->click("Form4", "Flash1", language.titleButton)).pause(800);
    walk.then("open", run->click("Form4", "Flash1", "#cmd-open"))
        .waitFor("index", pageHas("Form3", lesson))
        .then("lesson 1", run->click("Form3", "WB1", lesson))
        .waitFor("lesson page", pageHas("Form1", firstPage))
        .waitFor("main window", run->isShown("Form1"))
        .then("next page", toolbar("left"))
        .waitFor("words page", pageHas("Form1", word))
        .then("a word", run->click("Form1", "WB1", word))
        .waitFor("pen", inked("Form1", 400))
        .then("trace", panel("trace"))
        .waitFor("tracing window", run->isShown("frmTrace"))
        .waitFor("the model", [this] { return TracingWindow(*run)->session(); });
    for (int stroke = 0; stroke < writing::kMaxTraceStrokes; ++stroke) {
      auto more = [this, stroke] {
        return TracingWindow(*run) &&
               stroke < int(TracingWindow(*run)->session()->strokes().size());
      };
      walk.then("hint " + std::to_string(stroke),
                [this, more] {
                  if (more()) TracingWindow(*run)->cmdHint.Click();
                })
          .waitFor("hint drawn " + std::to_string(stroke),
                   [this] { return !TracingWindow(*run)->hinting(); })
          .then("stroke " + std::to_string(stroke), [this, more, stroke] {
            if (more()) TraceModelStroke(*run, stroke).action();
          });
    }
    return walk.waitFor("done", [this] { return TracingWindow(*run)->session()->done(); });
  }

  // What keeps the text from showing whole in a box of that size, in that
  // font ("" when nothing does).
  static std::string notWholeIn(const QString& text, const QFont& font, const QSizeF& box,
                                const QWidget& device) {
    const QFontMetricsF metrics(font, &device);
    const QRectF drawn = metrics.boundingRect(
        QRectF(QPointF(0, 0), box), Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap, text);
    std::string why;
    if (metrics.horizontalAdvance(text) > box.width())
      why += " wider than its label (" + std::to_string(metrics.horizontalAdvance(text)) + " of " +
             std::to_string(box.width()) + " px)";
    if (drawn.height() > metrics.lineSpacing() * 1.5) why += " on more than one line";
    if (metrics.height() > box.height())
      why += " higher than its label (" + std::to_string(metrics.height()) + " of " +
             std::to_string(box.height()) + " px)";
    return why;
  }

  // The label's text whole as the label lays it out (in its design pixels,
  // which it draws scaled to its place) and in its font at the size the
  // screen shows it, in the rectangle the label has there.
  static std::string notWhole(const Control& label) {
    QWidget* widget = QtToolkit::widgetOf(label);
    if (!widget || !widget->isVisible()) return "not shown";
    const QString text = AnsiText(label.caption());
    const Window& window = label.owner();
    const QSizeF design(ToPixels(window, label.width()), ToPixels(window, label.height()));
    const QFont font = ToQFont(label.font());
    QFont shown = font;
    shown.setPixelSize(
        std::max(1, int(std::lround(font.pixelSize() * widget->height() / design.height()))));
    const std::string inDesign = notWholeIn(text, font, design, *widget);
    const std::string onScreen = notWholeIn(text, shown, QSizeF(widget->size()), *widget);
    return (inDesign.empty() ? "" : "laid out:" + inDesign) +
           (onScreen.empty() ? "" : " on the screen:" + onScreen);
  }

  // Each line is whole, and the lines and buttons lie apart inside the window.
  void expectWholeLines() {
    frmTrace& window = *TracingWindow(*run);
    std::vector<std::pair<std::string, QRect>> places;
    const QRect inside = QtToolkit::widgetOf(window)->rect();
    for (const Control* control : {&window.lblReason, &window.lblScore, &window.lblBest,
                                   &window.cmdAgain, &window.cmdHint, &window.cmdClose}) {
      QWidget* widget = QtToolkit::widgetOf(*control);
      ASSERT_NE(widget, nullptr) << control->name();
      const QRect place(widget->mapTo(QtToolkit::widgetOf(window), QPoint(0, 0)), widget->size());
      EXPECT_TRUE(inside.contains(place)) << control->name() << " reaches outside the window";
      for (const auto& [name, other] : places)
        EXPECT_FALSE(place.intersects(other)) << control->name() << " lies over " << name;
      places.emplace_back(control->name(), place);
    }
    for (const Control* label : {&window.lblReason, &window.lblScore, &window.lblBest})
      EXPECT_EQ(notWhole(*label), "") << label->name() << ": \"" << label->caption() << "\"";
  }
};

TEST_P(TracingLayoutTest, TheScoreAndTheBestShowWholeOnLinesOfTheirOwn) {
  Walk walk;
  toTracedWithHints(walk);
  ASSERT_EQ(walk.run(), "");
  frmTrace& window = *TracingWindow(*run);
  const TraceTexts texts = ReadTraceTexts(run->app().platform.files, run->app().state);
  const std::string total = std::to_string(window.session()->strokes().size());
  // Every stroke after its hint: none right at the first try, all hinted,
  // and that score the best so far.
  EXPECT_EQ(window.lblReason.caption(), texts.RightWithHint);
  EXPECT_EQ(window.lblScore.caption(),
            FilledIn(texts.Score, {"0", total}) + ", " + FilledIn(texts.Hinted, {total}));
  EXPECT_EQ(window.lblBest.caption(), FilledIn(texts.Best, {"0", total}));
  expectWholeLines();

  // The longest lines the window can show: a text of the most strokes a
  // trace holds, each after its hint; and every reason.
  const std::string most = std::to_string(writing::kMaxTraceStrokes);
  window.lblScore.setCaption(FilledIn(texts.Score, {most, most}) + ", " +
                             FilledIn(texts.Hinted, {most}));
  window.lblBest.setCaption(FilledIn(texts.Best, {most, most}));
  expectWholeLines();
  for (const std::string& reason :
       {texts.WrongPlace, texts.WrongDirection, texts.WrongOrder, texts.ShapeTooFar, texts.TooShort,
        texts.TooLong, texts.LetterFirst, texts.KeepGoing, texts.Right, texts.RightWithHint,
        texts.Nothing, texts.NotSaved}) {
    window.lblReason.setCaption(reason);
    EXPECT_EQ(notWhole(window.lblReason), "") << reason;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, TracingLayoutTest,
                         ::testing::Values(Language{"English", "", "ls1", ".letter a", "bab"},
                                           Language{"French", "#cmd-t", "ls24", "a[href=\"1fr\"]",
                                                    "babfr"}),
                         [](const auto& language) { return std::string(language.param.name); });

}  // namespace
}  // namespace velora::platform::qt
