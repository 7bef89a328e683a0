// End to end on a small course written by hand, as an outside author writes
// one from the design rather than as the demo course is made: an index that
// embeds a Flash and an HTML movie and lists its lessons in a frame, pictures
// named in another letter case than the content's files, names with spaces
// and escapes, a lesson list whose lines begin with a backslash, and pages
// with the small scripts old pages had. Each behaviour is checked on the copy
// route and over HTTP from a loopback server.
#include <QBuffer>
#include <QImage>
#include <QWebEngineView>
#include <fstream>
#include <set>

#include "content/container.h"
#include "e2e/course_run.h"
#include "platform/headless/loopback_http_server.h"
#include "testing/qt_testing.h"

namespace velora::platform::qt {
namespace {

enum class Route { Copy, Download };

constexpr char kWordA[] = "\xC8\xC7\xC8";      // Windows-1256: bab
constexpr char kWordB[] = "\xDF\xCA\xC7\xC8";  // kitab

// The SWF test movie card.Dll: frames of these colours at the stage's middle.
const QColor kCardColours[] = {QColor(0xC0, 0x30, 0x30), QColor(0x30, 0xA0, 0x30),
                               QColor(0x30, 0x50, 0xC0)};

std::string Png(const QColor& colour) {
  QImage picture(16, 12, QImage::Format_RGB32);
  picture.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return bytes.toStdString();
}

// A page as old pages were: a script in the head, a handler on the body.
std::string OldPage(const std::string& title, const std::string& body) {
  return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
         "charset=windows-1256\"><title>" +
         title +
         "</title><script language=\"JavaScript\">document.title = 'a script ran';</script>"
         "</head><body onload=\"document.title = 'a handler ran'\">" +
         body + "<script>document.write('<p id=\"written\">written</p>');</script></body></html>";
}

// Movies sit at known places: each in a box of its own at the page's left.
std::string At(int top, const std::string& element) {
  return "<div style=\"position:absolute;left:0;top:" + std::to_string(top) + "px\">" + element +
         "</div>";
}

const std::string kIndex = OldPage(
    "Index",
    At(0, "<embed id=\"loops\" src=\"../Data/Clock.DLL\" width=\"200\" height=\"50\">") +
        At(60,
           "<object id=\"once\" data=\"../Data/clock.dll\" width=\"200\" height=\"50\">"
           "<param name=\"loop\" value=\"false\"></object>") +
        At(120,
           "<iframe id=\"html\" src=\"../Data/Anim.Dll\" width=\"100\" height=\"50\" "
           "frameborder=\"0\"></iframe>") +
        At(180, "<iframe id=\"lessons\" src=\"ListC.htm\" width=\"300\" height=\"60\"></iframe>"));

const std::string kLesson =
    OldPage("Words",
            "<img id=\"kitab\" src=\"../Images/Kitab.JPG\"> <img id=\"bab\" src=\"../Images/Bab "
            "1.GIF\"><a id=\"plain\" href=\"ka 1\">" +
                std::string(kWordA) + "</a> <a id=\"escaped\" href=\"ka%201\">" + kWordB + "</a>");

class AuthoredCourseTest : public CourseRunTest, public ::testing::WithParamInterface<Route> {
 protected:
  void SetUp() override {
    CourseRunTest::SetUp();
    if (IsSkipped()) return;
    // The content, as the author laid it out: names lower-cased on the server.
    std::map<std::string, std::string> content = {
        {"m1/Engindex.s", content::MakeContainer(kIndex)},
        {"m1/quiz/a1.s", content::MakeContainer(kLesson)},
        {"Images/kitab.jpg", Png(Qt::darkRed)},
        {"Images/bab 1.gif", Png(Qt::darkBlue)},
    };
    for (const auto& [name, bytes] : content) {
      temp.write("authored/course/" + name, bytes);
      server.serve("/course/" + name, bytes);
    }
    // What the program folder holds: the movies, the index's frame, the
    // lesson list.
    fs::copy_file(fs::path(VELORA_SWF_MOVIES) / "card.Dll", program / "Data" / "clock.Dll");
    write("Data/anim.Dll",
          "<!DOCTYPE html><html><body style=\"margin:0;background:#f00\">"
          "<script>document.body.style.background = typeof fscommand === 'function' ? '#00f' "
          ": '#0f0';</script></body></html>");
    write("m1/listc.htm", OldPage("Lessons", "<a id=\"lesson\" href=\"ls1\">Lesson one</a>"));
    // Its lesson lies in a folder of its own, named with the root's own
    // separator; the program folder, the cache of these routes, has that
    // folder as installed.
    lessonLine = GetParam() == Route::Copy ? "\\m1\\quiz\\a1.htm" : "/m1/quiz/a1.htm";
    write("Data/L1/1.inf", lessonLine + " 2\r\n");
    fs::create_directories(program / "m1" / "quiz");
    root = GetParam() == Route::Copy
               ? testing::WindowsPath(run->desktop().files(), temp.path() / "authored" / "course")
               : server.base() + "/course";
    setContentRoot(root);
  }

  void write(const std::string& relative, const std::string& bytes) {
    std::ofstream(program / relative, std::ios::binary) << bytes;
  }
  void setContentRoot(const std::string& url) {
    const fs::path settings = program / "Data" / "Vek.ini";
    std::string text = velora::testing::HostText(settings);
    const size_t start = text.find("URLPath=") + 8;
    text.replace(start, text.find('\r', start) - start, url);
    std::ofstream(settings, std::ios::binary) << text;
  }

  // The colour of the index at a point of its page (CSS pixels).
  QColor indexColourAt(int x, int y) {
    Control* browser = run->control("Form3", "WB1");
    QWebEngineView* view = browser ? QtToolkit::webViewOf(*browser) : nullptr;
    if (!view) return {};
    const double zoom = view->zoomFactor();
    return view->grab().toImage().pixelColor(int(x * zoom), int(y * zoom));
  }
  // Which card colour shows at a point, or -1.
  int cardFrameAt(int x, int y) {
    const QColor shown = indexColourAt(x, y);
    for (int i = 0; i < 3; ++i) {
      const QColor& c = kCardColours[i];
      if (std::abs(c.red() - shown.red()) + std::abs(c.green() - shown.green()) +
              std::abs(c.blue() - shown.blue()) <
          24)
        return i;
    }
    return -1;
  }
  Walk::Gesture clickInFrame(const QString& frame, const QString& id) {
    const QString element =
        QString("document.getElementById('%1').contentDocument.getElementById('%2')")
            .arg(frame, id);
    return {run->pageHolds("Form3", "WB1",
                           "(function () { try { return !!" + element +
                               "; } catch (e) { return false; } })()"),
            [this, element] {
              if (QWebEnginePage* page = run->page("Form3", "WB1"))
                page->runJavaScript(element + ".click()", QWebEngineScript::ApplicationWorld);
            }};
  }
  bool requested(const std::string& path) const {
    const auto asked = server.requests();
    return std::find(asked.begin(), asked.end(), path) != asked.end();
  }

  headless::LoopbackHttpServer server;
  std::string root;
  std::string lessonLine;
  std::set<int> loopsFrames, onceFrames;
};

struct Case {
  const char* behaviour;
  Walk::Gesture act;  // none: no action
  Walk::Check holds;
};

TEST_P(AuthoredCourseTest, PlaysWholeAsTheDesignSays) {
  const bool download = GetParam() == Route::Download;
  const std::vector<Case> index = {
      {"the index's own scripts and handlers do not run, and it shows",
       {},
       run->pageHolds("Form3", "WB1",
                      "document.getElementById('lessons') && document.title === 'Index' && "
                      "!document.getElementById('written')")},
      {"the HTML movie the index embeds runs its script, without a command bridge",
       {},
       [this] { return indexColourAt(50, 145) == QColor(0, 255, 0); }},
      {"the SWF movie the index embeds plays at once and loops",
       {},
       [this] {
         loopsFrames.insert(cardFrameAt(100, 25));
         loopsFrames.erase(-1);
         return loopsFrames.size() == 3;
       }},
      {"an SWF movie whose loop parameter is false stops on its last frame",
       {},
       [this] {
         onceFrames.insert(cardFrameAt(100, 85));
         return cardFrameAt(100, 85) == 2;
       }},
  };
  const std::vector<Case> lesson = {
      {"a lesson link in the index's frame opens the lesson", clickInFrame("lessons", "lesson"),
       pageHas("Form1", "#escaped")},
      {"a lesson line beginning with a separator joins the root as a string join",
       {},
       [this] {
         const SessionState& state = run->app().state;
         return state.LessonPages[1] == root + lessonLine && state.UnmarkedPage;
       }},
      {"a picture named in another letter case shows",
       {},
       run->pageHolds("Form1", "WB1", "document.getElementById('kitab').naturalWidth > 0")},
      {"a picture with a space in its name shows",
       {},
       run->pageHolds("Form1", "WB1", "document.getElementById('bab').naturalWidth > 0")},
      {"the page's own scripts and handlers do not run",
       {},
       run->pageHolds("Form1", "WB1",
                      "document.title === 'Words' && !document.getElementById('written')")},
      {"an escaped link writes its own word", run->click("Form1", "WB1", "#escaped"),
       [this] { return run->app().state.CurrentWritingText == kWordB; }},
      {"the link with the unescaped name writes the other", run->click("Form1", "WB1", "#plain"),
       [this] { return run->app().state.CurrentWritingText == kWordA; }},
  };
  Walk walk;
  walk.then("start", [this] { run->start(); })
      .waitFor("title movie",
               run->pageHolds("Form4", "Flash1", "document.querySelector('#cmd-open')"))
      .then("open", run->click("Form4", "Flash1", "#cmd-open"));
  for (const Case& c : index) {
    if (c.act.action) walk.then(std::string("do: ") + c.behaviour, c.act);
    walk.waitFor(c.behaviour, c.holds, 90000);
  }
  walk.pause(1000).then("the SWF movie that does not loop stays on its last frame", [this] {
    EXPECT_EQ(cardFrameAt(100, 85), 2);
    // Looping, the other movie goes on.
    loopsFrames.clear();
  });
  walk.waitFor("the looping one goes on", [this] {
    loopsFrames.insert(cardFrameAt(100, 25));
    loopsFrames.erase(-1);
    return loopsFrames.size() >= 2;
  });
  for (const Case& c : lesson) {
    if (c.act.action) walk.then(std::string("do: ") + c.behaviour, c.act);
    walk.waitFor(c.behaviour, c.holds);
  }
  ASSERT_EQ(walk.run(), "");
  if (download) {
    // Pictures were asked for lower-cased, names escaped as the server needs.
    EXPECT_TRUE(requested("/course/Images/kitab.jpg"));
    EXPECT_TRUE(requested("/course/Images/bab 1.gif"));
    EXPECT_FALSE(requested("/course/Images/Kitab.JPG"));
    EXPECT_TRUE(requested("/course/m1/quiz/a1.s"));
    // Each link's own media, by its name as the page wrote it.
    EXPECT_TRUE(requested("/course/Exp/ka%201"));
    EXPECT_TRUE(requested("/course/Exp/ka 1"));
  }
}

INSTANTIATE_TEST_SUITE_P(Routes, AuthoredCourseTest,
                         ::testing::Values(Route::Copy, Route::Download), [](const auto& route) {
                           return route.param == Route::Copy ? "CopyRoute" : "DownloadRoute";
                         });

}  // namespace
}  // namespace velora::platform::qt
