/*
 * Loads small pages from a temporary folder into a real browser control and checks which
 * navigations are asked about, which go ahead and what the page shows afterwards. The fixture's
 * handlers append to one log, so a test acts, waits for the log to grow, then compares text and
 * order. Loading runs on the event loop, so nothing can be read straight after a navigation or a
 * click. By default a single location passes, the one stored in own, which must be set before the
 * event loop runs. Tests inspect pages and click links through scripts run in a separate script
 * world.
 */
#include "platform/qt/qt_browser_engine.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWebEngineView>

#include "platform/browser.h"
#include "platform/headless/loopback_http_server.h"
#include "platform/qt/qt_toolkit.h"
#include "testing/qt_testing.h"
#include "testing/temp_folder.h"

namespace velora::platform::qt {
namespace {

using testing::RunScript;
using testing::WaitUntil;

// A lesson page in Windows-1256 with links written several ways.
constexpr char kPage[] =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1256\">"
    "<title>page</title></head><body>"
    "<a id=\"plain\" href=\"ka.htm\">ka</a>"
    "<a id=\"arabic\" href=\"\xC8\xC7 \xCA.htm\">\xC8\xC7</a>"
    "<a id=\"escaped\" href=\"b%20c%2Ed.htm\">b</a>"
    "<a id=\"number\" href=\"12\">12</a>"
    "<a id=\"bytes\" href=\"%C8%C7.htm\">ba</a>"
    "<a id=\"space\" href=\"ka 1\">k</a>"
    "<a id=\"escapedspace\" href=\"ka%201\">k</a>"
    "</body></html>";

// Gives each test one shown window with one browser, 400 by 300, whose events go to the log. A
// test that needs more than the locations replaces BeforeNavigate with a handler of its own.
class BrowserEngineTest : public ::testing::Test {
 protected:
  BrowserEngineTest() {
    browser.move(0, 0, 400, 300);
    browser.BeforeNavigate = [this](const std::string& url, bool& cancel) {
      events.push_back("before " + url);
      // While cancelLinks is set, a location passes only if it equals own. After opening c.htm, a
      // click to ka.htm gives true && true and is cancelled; with cancelLinks false the result is
      // false for any location.
      cancel = cancelLinks && url != own;
    };
    // Shares the log with BeforeNavigate, so comparing the whole log also checks that the question
    // came before the completion.
    browser.DocumentComplete = [this](const std::string& url) {
      events.push_back("complete " + url);
    };
    window.show();
  }

  std::string page(const std::string& name, const std::string& html) {
    return testing::WindowsPath(files, temp.write(name, html));
  }
  // Waits for two events more than were logged before, which for a plain page are its question and
  // its completion. In a page with frames the second may be a frame's question, so such tests wait
  // again for what they need. A timeout fails the test but returns only from this helper.
  void open(const std::string& location) {
    own = location;
    const size_t before = events.size();
    browser.navigate(location);
    ASSERT_TRUE(WaitUntil([&] { return events.size() >= before + 2; }));
  }
  QWebEnginePage& webPage() { return *QtToolkit::webViewOf(browser)->page(); }
  // The application world shares the document with the page but keeps its own script variables, so
  // titles, elements and click() are within reach here.
  QVariant RunScriptInPage(const QString& script) {
    return RunScript(webPage(), script, QWebEngineScript::ApplicationWorld);
  }

  // The order of declaration matters: files is made from temp, toolkit from files and window from
  // toolkit, and destruction runs the other way round.
  velora::testing::TempFolder temp;
  FileSystem files = velora::testing::TestFileSystem(temp);
  QtToolkit toolkit{files, TimerPace::Exact};
  testing::TestWindow window{toolkit};
  Browser& browser = window.make<Browser>("WB1");
  std::vector<std::string> events;
  std::string own;
  bool cancelLinks = true;
};

TEST_F(BrowserEngineTest, OwnNavigationArrivesLaterWithTheLocationAsPassed) {
  const std::string location = page("m1/c.htm", kPage);
  // The program's form: the folder, then "/m1/c.htm".
  const std::string mixed = testing::WindowsPath(files, temp.path()) + "/m1/c.htm";
  browser.navigate(mixed);
  // The question is raised from the event loop, not from inside navigate(), so the log is still
  // empty here. That also leaves time to set own on the next line; set any later, the handler
  // would cancel the navigation.
  EXPECT_TRUE(events.empty());
  own = mixed;
  ASSERT_TRUE(WaitUntil([&] { return events.size() >= 2; }));
  EXPECT_EQ(events, (std::vector<std::string>{"before " + mixed, "complete " + mixed}));
  // The forward slashes of the mixed form survive: the location is handed back as passed, not
  // rewritten to backslashes.
  EXPECT_EQ(browser.locationURL(), mixed);
  (void)location;
}

TEST_F(BrowserEngineTest, LinksReportTheirHrefAsWrittenAndCancelKeepsThePage) {
  const std::string location = page("m1/c.htm", kPage);
  // Keeps everything up to and including the last backslash, so a location ending in "\m1\c.htm"
  // gives a folder ending in "\m1\", ready for a link's name.
  const std::string folder = location.substr(0, location.rfind('\\') + 1);
  open(location);
  // The names "ka 1" and "ka%201" resolve to the same address, so the two rows can both pass only
  // if the reported name comes from the href text and not from the resolved address.
  const struct {
    const char* id;
    std::string name;
  } links[] = {{"plain", "ka.htm"},
               {"arabic", "\xC8\xC7 \xCA.htm"},
               {"escaped", "b%20c%2Ed.htm"},
               {"number", "12"},
               {"bytes", "%C8%C7.htm"},
               {"space", "ka 1"},
               {"escapedspace", "ka%201"},
               // Followed again, it is still the name as written.
               {"escapedspace", "ka%201"}};
  for (const auto& link : links) {
    // Emptied for each link, so that events[0] belongs to the click that follows and not to an
    // earlier one.
    events.clear();
    RunScriptInPage(QString("document.getElementById('%1').click()").arg(link.id));
    ASSERT_TRUE(WaitUntil([&] { return !events.empty(); })) << link.id;
    EXPECT_EQ(events[0], "before " + folder + link.name) << link.id;
  }
  // No document-complete came from the cancelled ones: the next event after
  // them is the next navigation's own.
  events.clear();
  open(location);
  EXPECT_EQ(events, (std::vector<std::string>{"before " + location, "complete " + location}));
  EXPECT_EQ(RunScriptInPage("document.title").toString(), "page");
}

// A link followed tells where it lies and where the other links the page
// shows lie; the program's own navigation tells nothing.
TEST_F(BrowserEngineTest, AFollowedLinkTellsWhereItAndTheOtherShownLinksLie) {
  // Absolute placing without margin or padding makes each link's box exactly the numbers in its
  // style, so they can be compared with the reported rectangles directly.
  const char* block = "position:absolute;display:block;margin:0;padding:0;";
  // Links a and b lie inside the view of 400 by 300. The third starts at 900 from the top, below
  // the view, and must be missing from the report.
  const std::string location = page(
      "m1/c.htm",
      std::string("<html><body>") + "<a id=\"a\" href=\"a\" style=\"" + block +
          "left:20px;top:30px;width:40px;height:10px\">a</a>" + "<a id=\"b\" href=\"b\" style=\"" +
          block + "left:100px;top:200px;width:50px;height:20px\">b</a>" + "<a href=\"c\" style=\"" +
          block + "left:20px;top:900px;width:40px;height:10px\">out of view</a>" +
          "</body></html>");
  std::vector<std::optional<LinkPlaces>> told;
  // Replaces the fixture's handler because followedLink() has a value only during this call; each
  // answer is stored in told for checking afterwards.
  browser.BeforeNavigate = [&](const std::string& url, bool& cancel) {
    told.push_back(browser.followedLink());
    events.push_back("before " + url);
    cancel = url != own;
  };
  open(location);
  ASSERT_EQ(told.size(), 1u);
  // The first entry belongs to the program's own navigation, which followed no link, so it is
  // empty.
  EXPECT_FALSE(told[0]);
  RunScriptInPage("document.getElementById('a').click()");
  ASSERT_TRUE(WaitUntil([&] { return told.size() == 2; }));
  ASSERT_TRUE(told[1]);
  EXPECT_EQ(told[1]->link, (PixelRect{20, 30, 40, 10}));
  // The followed link is not repeated among the others, and the one out of view is left out, so b
  // alone remains.
  EXPECT_EQ(told[1]->others, (std::vector<PixelRect>{{100, 200, 50, 20}}));
  EXPECT_FALSE(browser.followedLink()) << "only while BeforeNavigate runs";
}

// Tests the reader by itself, without a browser. A line is the mark directly followed by a JSON
// object with an href, one rectangle of four numbers for the link and a list of such rectangles
// for the others.
TEST(LinkPlacesLine, OnlyAWholeLineWithTheMarkIsRead) {
  const QString mark = "mark ";
  const auto read =
      ReadLinkPlaces(mark, mark + R"({"href":"file:///a","link":[1,2,3,4],"others":[[5,6,7,8]]})");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->href.toStdString(), "file:///a");
  EXPECT_EQ(read->places.link, (PixelRect{1, 2, 3, 4}));
  EXPECT_EQ(read->places.others, (std::vector<PixelRect>{{5, 6, 7, 8}}));
  // Each line breaks one rule, and the whole line is refused rather than read in part: a single
  // short rectangle in others is enough. The number 1e12 is valid JSON but far beyond a 32-bit
  // int.
  for (const QString& line : {
           QString(R"({"href":"file:///a","link":[1,2,3,4],"others":[]})"),  // no mark
           "other " + QString(R"({"href":"file:///a","link":[1,2,3,4],"others":[]})"),
           mark + "not json",
           mark + R"({"link":[1,2,3,4],"others":[]})",                        // no href
           mark + R"({"href":"file:///a","link":[1,2,3],"others":[]})",       // three numbers
           mark + R"({"href":"file:///a","link":[1,2,3,"4"],"others":[]})",   // a text
           mark + R"({"href":"file:///a","link":[1,2,3,1e12],"others":[]})",  // far off
           mark + R"({"href":"file:///a","link":[1,2,3,4],"others":[[1]]})",
       })
    EXPECT_FALSE(ReadLinkPlaces(mark, line)) << line.toStdString();
  // The text is well formed, and an empty mark would be the start of any line, so an empty mark
  // has to be refused by itself.
  EXPECT_FALSE(ReadLinkPlaces("", R"({"href":"a","link":[1,2,3,4],"others":[]})"));
}

TEST_F(BrowserEngineTest, AFailedLoadRaisesNoDocumentComplete) {
  const std::string missing = testing::WindowsPath(files, temp.path() / "missing.htm");
  const std::string present = page("here.htm", kPage);
  own = missing;
  browser.navigate(missing);
  // The question about the missing page must be logged before open() changes own; otherwise the
  // handler would cancel that navigation and no load would be tried.
  ASSERT_TRUE(WaitUntil([&] { return !events.empty(); }));
  open(present);
  // The second page serves as a fence: a completion for the missing one that came before it would
  // stand between the logged entries.
  EXPECT_EQ(events, (std::vector<std::string>{"before " + missing, "before " + present,
                                              "complete " + present}));
}

TEST_F(BrowserEngineTest, LocalPagesLoadLocalPicturesButNothingRemote) {
  headless::LoopbackHttpServer server;
  QImage picture(8, 6, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(QString::fromStdString(temp.folder("pictures").string()) + "/ok.png"));
  // The server really offers the same picture, so a width of 0 for the remote image cannot be
  // blamed on a missing file.
  server.serve("/ok.png", velora::testing::HostText(temp.path() / "pictures/ok.png"));
  const std::string html =
      "<html><body><img id=\"local\" src=\"pictures/ok.png\">"
      "<img id=\"remote\" src=\"" +
      server.base() + "/ok.png\"></body></html>";
  open(page("pictures.htm", html));
  // An image's complete flag also turns true when loading failed, so this wait ends either way.
  // The widths checked next tell the outcomes apart: a decoded picture has its own width, a failed
  // one 0.
  ASSERT_TRUE(WaitUntil([&] {
    return RunScriptInPage(
               "document.getElementById('local').complete && "
               "document.getElementById('remote').complete")
        .toBool();
  }));
  EXPECT_GT(RunScriptInPage("document.getElementById('local').naturalWidth").toInt(), 0);
  EXPECT_EQ(RunScriptInPage("document.getElementById('remote').naturalWidth").toInt(), 0);
  // Checks that no request went out at all, which is stricter than the picture not being shown.
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(BrowserEngineTest, APagesPrintScriptReachesThePrintHandler) {
  const std::filesystem::path pdf = temp.path() / "printed.pdf";
  bool printed = false;
  toolkit.setPrintHandler([&](QWebEngineView& view) {
    // Connected before printing starts, since printToPdf() returns at once and reports its result
    // through this signal. The connection serves a single print and uses the page as its context
    // object.
    QObject::connect(
        view.page(), &QWebEnginePage::pdfPrintingFinished, view.page(),
        [&](const QString&, bool ok) { printed = ok; }, Qt::SingleShotConnection);
    view.page()->printToPdf(QString::fromStdString(pdf.string()));
  });
  // Needed before the page is opened: a browser without this setting shows a page with the print
  // script and opens no handler.
  browser.setPrints(true);
  open(page("print.htm",
            "<html><body><p>to print</p>"
            "<script language=\"javaScript\">print(document)</script></body></html>"));
  ASSERT_TRUE(WaitUntil([&] { return printed; }));
  // A PDF file begins with these five characters, so this tells a real document from an empty or
  // partial file.
  EXPECT_EQ(velora::testing::HostText(pdf).substr(0, 5), "%PDF-");
}

TEST_F(BrowserEngineTest, PageScriptsNeverRunAndOnlyTheProgramsOwnPrintCopyPrints) {
  int prints = 0;
  toolkit.setPrintHandler([&](QWebEngineView&) { ++prints; });
  const std::string printScript(kPrintScript);
  // A browser that does not print (WB1) shows the program's own page with
  // the script and opens nothing.
  open(page("shown.htm", "<html><body><p>shown</p>" + printScript + "</body></html>"));
  // The condition is never true, so this simply runs the event loop for 300 ms. A print that must
  // not happen sends no signal to wait for.
  WaitUntil([] { return false; }, 300);
  EXPECT_EQ(prints, 0);
  browser.setPrints(true);
  // The returned location is not needed, because own.htm reaches this page by its relative name.
  // It carries the same print script, so only the way it is reached differs.
  page("linked.htm",
       "<html><head><title>linked</title></head><body>" + printScript + "</body></html>");
  open(page("own.htm",
            "<html><head><title>own</title></head><body>"
            "<script>document.title = 'ran';</script><a id=\"go\" href=\"linked.htm\">x</a>" +
                printScript + "</body></html>"));
  ASSERT_TRUE(WaitUntil([&] { return prints == 1; }));
  // The handler ran once, yet the title is still "own" and not "ran": printing was started without
  // running the page's scripts.
  EXPECT_EQ(RunScriptInPage("document.title").toString(), "own");
  cancelLinks = false;
  events.clear();
  RunScriptInPage("document.getElementById('go').click()");
  ASSERT_TRUE(WaitUntil([&] { return events.size() >= 2; }));
  // Makes sure the linked page is really the one shown before the wait below gives it time to
  // print.
  ASSERT_TRUE(WaitUntil([&] { return RunScriptInPage("document.title").toString() == "linked"; }));
  WaitUntil([] { return false; }, 500);
  EXPECT_EQ(prints, 1);
}

TEST_F(BrowserEngineTest, LinksLetThroughGoAheadOnlyToLocalDocuments) {
  cancelLinks = false;
  open(page("m1/c.htm",
            "<html><head><title>page</title></head><body>"
            "<a id=\"web\" href=\"http://127.0.0.1:1/a%20b.dll?d=1\">w</a>"
            "<a id=\"mail\" href=\"mailto:a@example.com\">m</a>"
            "<a id=\"file\" href=\"file:///etc/hostname\">f</a>"
            "<a id=\"missing\" href=\"none.htm\">n</a></body></html>"));
  // The handler lets both of these pass, so what stops them comes after it. One address is not
  // local; the other is a file beside the page that does not exist.
  const struct {
    const char* id;
    std::string location;
  } links[] = {{"web", "http://127.0.0.1:1/a%20b.dll?d=1"},
               {"missing", testing::WindowsPath(files, temp.path()) + "\\m1\\none.htm"}};
  for (const auto& link : links) {
    events.clear();
    RunScriptInPage(QString("document.getElementById('%1').click()").arg(link.id));
    ASSERT_TRUE(WaitUntil([&] { return !events.empty(); })) << link.id;
    // The name as written reaches the logic; the navigation is cancelled.
    EXPECT_EQ(events, (std::vector<std::string>{"before " + link.location})) << link.id;
    // Gives a late completion time to arrive; the log must still hold the question alone.
    WaitUntil([] { return false; }, 300);
    EXPECT_EQ(events.size(), 1u) << link.id;
    EXPECT_EQ(RunScriptInPage("document.title").toString(), "page") << link.id;
  }
  // File: links and unknown schemes are stopped by the engine before it is
  // asked about them.
  for (const char* id : {"file", "mail"}) {
    events.clear();
    RunScriptInPage(QString("document.getElementById('%1').click()").arg(id));
    // No event is expected, so there is nothing to wait for but a fixed time.
    WaitUntil([] { return false; }, 500);
    EXPECT_TRUE(events.empty()) << id;
    EXPECT_EQ(RunScriptInPage("document.title").toString(), "page") << id;
  }
}

TEST_F(BrowserEngineTest, AMovieAPageEmbedsComesFromTheMovieFolder) {
  // Both files have the same red content, so the folder they lie in is the only difference between
  // the two frames.
  temp.write("Data/red.Dll", "<!DOCTYPE html><html><body style=\"background:#f00\"></body></html>");
  temp.write("elsewhere/red.Dll",
             "<!DOCTYPE html><html><body style=\"background:#f00\"></body></html>");
  toolkit.setProgramFolder(testing::WindowsPath(files, temp.path()));
  // The frames ask before they load, and are let through.
  cancelLinks = false;
  // With no margin, no borders and no space between the frames, the first covers x 0 to 100 and
  // the second 100 to 200. The points 50 and 150 tested below are their centres.
  open(page("m1/c.htm",
            "<html><body style=\"margin:0\">"
            "<iframe src=\"../Data/red.Dll\" style=\"border:0;width:100px;height:100px\"></iframe>"
            "<iframe src=\"../elsewhere/red.Dll\" style=\"border:0;width:100px;height:100px\">"
            "</iframe><a id=\"movie\" href=\"../Data/red.Dll\">m</a></body></html>"));
  auto colourAt = [&](int x, int y) {
    return QtToolkit::webViewOf(browser)->grab().toImage().pixelColor(x, y);
  };
  EXPECT_TRUE(WaitUntil([&] { return colourAt(50, 50) == QColor(Qt::red); }, 10000));
  EXPECT_NE(colourAt(150, 50), QColor(Qt::red));
  // A link to it, let through, shows it in the page's place: one
  // navigation, then its document-complete.
  events.clear();
  RunScriptInPage("document.getElementById('movie').click()");
  ASSERT_TRUE(WaitUntil([&] { return events.size() >= 2; }));
  const std::string movie = testing::WindowsPath(files, temp.path()) + "\\Data\\red.Dll";
  EXPECT_EQ(events, (std::vector<std::string>{"before " + movie, "complete " + movie}));
  // This point lies outside both frames of the earlier page, so red here means that the movie
  // fills the control itself.
  EXPECT_TRUE(WaitUntil([&] { return colourAt(350, 250) == QColor(Qt::red); }, 10000));
}

// The page's policy goes first in what the engine reads; the character set
// the page declares still holds, also where the policy pushes its
// declaration past the first 1024 bytes, and a document type still sets the
// rendering mode.
TEST_F(BrowserEngineTest, ThePolicyKeepsThePagesCharacterSetAndRenderingMode) {
  // The text before the declaration is 28 bytes without padding. With 990 spaces it is 1018, so
  // the declaration starts just short of byte 1024 and anything placed before it pushes it over.
  const std::string late = std::string(990, ' ');
  for (const std::string& lead : {std::string(), late}) {
    open(page("m1/c" + std::to_string(lead.size()) + ".htm",
              "<!DOCTYPE html>\n<html><head>" + lead +
                  "<meta http-equiv=\"Content-Type\" content=\"text/html; "
                  "charset=windows-1256\"><title>\xC8</title></head><body></body></html>"));
    EXPECT_EQ(RunScriptInPage("document.characterSet").toString(), "windows-1256") << lead.size();
    // The byte C8 is the Arabic letter beh, U+0628, in Windows-1256, so the title is right only if
    // the page was decoded with its declared character set.
    EXPECT_EQ(RunScriptInPage("document.title").toString(), QString::fromUtf8("\u0628"))
        << lead.size();
    // CSS1Compat is the standards mode; a document whose type is not recognised reports
    // BackCompat.
    EXPECT_EQ(RunScriptInPage("document.compatMode").toString(), "CSS1Compat") << lead.size();
  }
}

TEST_F(BrowserEngineTest, FramesAskBeforeTheyLoadAndShowOnlyDocumentsBesideThePage) {
  page("m1/side.htm",
       "<html><head><title>side</title></head><body>"
       "<a id=\"in\" href=\"ka%201\">k</a></body></html>");
  page("outside/secret.htm", "<html><head><title>secret</title></head></html>");
  // This lies beside the page like side.htm, but it is a picture format that can carry scripts.
  // Neither its own title nor the one its script would set may appear.
  page("m1/pic.svg",
       "<svg xmlns=\"http://www.w3.org/2000/svg\"><title>svg</title>"
       "<script>document.title = 'ran'</script></svg>");
  const std::string folder = testing::WindowsPath(files, temp.path());
  cancelLinks = false;
  open(page("m1/frames.htm",
            "<html><head><title>page</title></head><body>"
            "<iframe id=\"side\" src=\"side.htm\"></iframe>"
            "<iframe id=\"outside\" src=\"../outside/secret.htm\"></iframe>"
            "<iframe id=\"svg\" src=\"pic.svg\"></iframe></body></html>"));
  // contentDocument is null for a frame the page may not look into. The empty object stands in for
  // it, so the title comes back as an empty string instead of a script error.
  auto titleOf = [&](const char* frame) {
    return RunScriptInPage(
               QString("(document.getElementById('%1').contentDocument || {}).title").arg(frame))
        .toString();
  };
  // Searches the whole log, because the order in which the frames ask is not fixed.
  auto raised = [&](const std::string& location) {
    return std::find(events.begin(), events.end(), "before " + location) != events.end();
  };
  // Each frame asked; only the document beside the page shows.
  ASSERT_TRUE(WaitUntil([&] { return titleOf("side") == "side"; }));
  EXPECT_TRUE(raised(folder + "\\m1\\side.htm"));
  EXPECT_TRUE(raised(folder + "\\outside\\secret.htm"));
  EXPECT_TRUE(raised(folder + "\\m1\\pic.svg"));
  WaitUntil([] { return false; }, 300);
  EXPECT_NE(titleOf("outside"), "secret");
  EXPECT_NE(titleOf("svg"), "svg");
  EXPECT_NE(titleOf("svg"), "ran");
  // A link in a frame asks with its name as written, and a cancelled one
  // keeps the frame.
  cancelLinks = true;
  events.clear();
  RunScriptInPage("document.getElementById('side').contentDocument.getElementById('in').click()");
  ASSERT_TRUE(WaitUntil([&] { return !events.empty(); }));
  // The name is joined to the folder of the frame's document, and this one question is all that is
  // logged.
  EXPECT_EQ(events, (std::vector<std::string>{"before " + folder + "\\m1\\ka%201"}));
  WaitUntil([] { return false; }, 300);
  EXPECT_EQ(titleOf("side"), "side");
  EXPECT_EQ(RunScriptInPage("document.title").toString(), "page");
  // A frame's navigation cancelled shows nothing.
  events.clear();
  // cancelLinks is still set, so the page passes because open() stores it in own, while its frame
  // is cancelled.
  open(page("m1/frames2.htm",
            "<html><head><title>page2</title></head><body>"
            "<iframe id=\"side\" src=\"side.htm\"></iframe></body></html>"));
  // open() may have returned on the page's own two events, so the frame's question needs a wait of
  // its own.
  ASSERT_TRUE(WaitUntil([&] { return raised(folder + "\\m1\\side.htm"); }));
  WaitUntil([] { return false; }, 300);
  EXPECT_NE(titleOf("side"), "side");
}

}  // namespace
}  // namespace velora::platform::qt
