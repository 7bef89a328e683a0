// The course linter on a small course of its own: whole, broken in one place
// at a time, and reached through each of the three routes.
#include "tools/course/course_check.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <functional>
#include <map>
#include <sstream>
#include <thread>

#include "content/container.h"
#include "content/pack.h"
#include "content/pack_selection.h"
#include "platform/host/http_client.h"
#include "shaping/shaping.h"
#include "testing/temp_folder.h"

namespace velora::tools {
namespace {

using testing::TempFolder;

constexpr char kBook[] = "\xDF\xCA\xC7\xC8";  // Windows-1256: kitab

// The lengths are given because the pieces contain NUL bytes, at which a plain literal would end.
// Tag 3 is the form the checker accepts; the fault table passes 2 to get an error.
std::string StrokeFile(int tag = 3) {
  return std::string("Vek_Art\0\0", 9) + char(tag) + std::string("\x14\0\x14\0", 4) +
         std::string(2, '\0');
}

// Text of a Vek.ini with CR LF line ends. The defaults describe the passing course, so a test
// names just the values it changes.
std::string Settings(const std::string& realMode, const std::string& root,
                     const std::string& alwaysUpdate = "False", const std::string& level = "1") {
  return "[VekSetting]\r\nAlwaysUpdate=" + alwaysUpdate +
         "\r\nNodownload=False\r\nSetResolution=False\r\nLevel=" + level +
         "\r\nShowLink=False\r\nRealMode=" + realMode + "\r\nURLPath=" + root +
         "\r\nLang1=Eng\r\nLang=1\r\n";
}

// The smallest files that pass for a font and for pictures: a TrueType
// header, and a JPEG and a GIF from their first bytes to their end markers.
const std::string kFont("\0\1\0\0\0\0\0\0\0\0\0\0", 12);
// Twelve bytes, with the end marker in the last two: the first 8 keep the signature and lose the
// end, which is how the fault table makes a truncated picture.
const std::string kJpeg = "\xFF\xD8\xFF\xE0 jpeg \xFF\xD9";
// The closing ";" is the end marker; the first 9 bytes still begin with "GIF8" but count as cut
// short.
const std::string kGif = "GIF89a gif ;";

// A one-frame Flash movie with an empty stage.
std::string SwfMovie() {
  // The length is passed because most of the bytes are NUL. The fault table cuts the movie to 12
  // bytes to get one that is shorter than it should be.
  return std::string("FWS\x06\x11\x00\x00\x00\x00\x00\x0C\x01\x00\x40\x00\x00\x00", 17);
}

// Builds a small passing course in a temporary folder whose "d" subfolder serves as drive D:, with
// the program in D:\app and the content in D:\content. Tests change one thing through app(),
// content(), page() or remove(), then run check() and read the counts and output().
class CourseCheckTest : public ::testing::Test {
  // Public: the fault table changes the course through these.
 public:
  // Also called by the table tests before each row. It rewrites its own files, which undoes edits
  // and removals, but does not delete files a row has added.
  void SetUp() override {
    app("Data/Vek.ini", Settings("True", "D:\\content"));
    app("Data/Eng.inf",
        "[VekSettings]\r\nFont=Serif\r\nFontSize=18\r\nFontSmallSize=11\r\n"
        "[MainString]\r\nProgName=Test\r\nMeaning=Meaning\r\nLesson1=One\r\n");
    // The font files hold just a header, which is enough because fonts are judged by their first
    // bytes and their size.
    for (const char* font : {"a01", "a02", "a03", "a04", "a05"})
      app(std::string("Data/Fonts/") + font + ".ttf", kFont);
    for (const char* movie : {"fpage", "ilys", "amily", "but", "01", "amily2", "sun"})
      app(std::string("Data/") + movie + ".Dll", "<html></html>");
    std::string alphabet;
    // One movie for each number from 1 to 28, and a link to each of them collected for the
    // alphabet page written below.
    for (int n = 1; n <= 28; ++n) {
      app("Data/" + std::to_string(n) + ".Dll", "<html></html>");
      alphabet += "<a href=\"" + std::to_string(n) + "\">" + std::to_string(n) + "</a>";
    }
    app("m1/da.htm", "<html><body>" + alphabet + "</body></html>");
    app("Data/Ruffle/host.html", "<html></html>");
    app("m1/help.htm", "<html><body>help</body></html>");
    app("help/help.htm", "<html><body>help</body></html>");
    // Two pages with layout digits 2 and 1. The blank line and the spaces around the second entry
    // are there on purpose: the passing course shows that they are accepted. The list says .htm,
    // while the content holds the pages as .s.
    app("Data/L1/1.inf", "/m1/p1.htm 2\r\n\r\n  /m1/p2q.htm 1  \r\n");
    // Codes 33 to 255 make 223 glyphs, each with a stroke file in two folders and a trace file.
    // With the full range present, a test can remove one code and know that the finding comes from
    // it.
    for (int code = 33; code <= 255; ++code) {
      app("Write/" + std::to_string(code), StrokeFile());
      app("Write/BGF/" + std::to_string(code), StrokeFile());
      app("Write/Trace/" + std::to_string(code), "VeloraTrace 1 144\ndot 8 20,20\n");
    }
    // The index links to lesson 1, the lesson whose list is Data\L1\1.inf.
    page("m1/Engindex.s", "<a href=\"ls1\">Lesson one</a>");
    // One word link between two pictures. Later tests replace this page when they need a fault at
    // a known line.
    page("m1/p1.s", std::string("<img src=\"../Images/kitab.jpg\"><a href=\"kitab\">") + kBook +
                        "</a><img src=\"../Images/voice.gif\">");
    content("Images/voice.gif", kGif);
    // The print twin of voice.gif. It lies in the program folder, not in the content, and a test
    // of its own removes it.
    app("Images/voice2.gif", kGif);
    // Three links with different href prefixes. With the one on p1 they make the 4 links the
    // passing test expects.
    page("m1/p2q.s", std::string("<a ily=\"sun\" href=\"--+sun\">the sun</a> <a ily=\"") + kBook +
                         "\" href=\"+q1\">" + kBook + "</a> <a href=\"+-+kitab\">book</a>");
    content("Images/kitab.jpg", kJpeg);
    content("Sounds/kitab.wav", "wave");
    content("Exp/kitab", "book");
  }

  // Writes below the program folder; content() does the same below the content root. Writing an
  // existing name replaces the file, which is how tests put in a faulty version.
  void app(const std::string& relative, const std::string& bytes) {
    temp_.write("d/app/" + relative, bytes);
  }
  void content(const std::string& relative, const std::string& bytes) {
    temp_.write("d/content/" + relative, bytes);
  }
  void page(const std::string& relative, const std::string& body) {
    content(relative, content::MakeContainer("<html><body>" + body + "</body></html>"));
  }
  // Paths start at the drive, so they need "app/" or "content/" in front. Removing a file that is
  // not there raises no error, so a mistyped name would go unnoticed here.
  void remove(const std::string& relative) {
    std::filesystem::remove(temp_.path() / "d" / relative);
  }

  // Clears the text first, so output() holds the latest run alone and a table row cannot match a
  // finding of the row before.
  CheckSummary check() {
    output_.str("");
    return CheckCourse(files_, "D:\\app", output_);
  }
  std::string output() const { return output_.str(); }

  TempFolder temp_;
  // Built from temp_, which must therefore stay declared above it.
  platform::FileSystem files_ = testing::TestFileSystem(temp_);
  std::ostringstream output_;
};

// The baseline for the other tests: they can blame a finding on their own change only while this
// course gives none.
TEST_F(CourseCheckTest, AWholeCoursePasses) {
  const CheckSummary summary = check();
  EXPECT_EQ(summary.errors, 0) << output();
  EXPECT_EQ(summary.warnings, 0) << output();
  EXPECT_EQ(summary.lessons, 1);
  EXPECT_EQ(summary.pages, 2);
  // One link on p1 and three on p2q; the index page's link to the lesson is not among them.
  EXPECT_EQ(summary.links, 4);
  // kitab.jpg and voice.gif. The print twin voice2.gif is not counted.
  EXPECT_EQ(summary.pictures, 2);
}

TEST_F(CourseCheckTest, EmbeddedMoviesAndFramesThatArePresentPass) {
  app("Data/clock.Dll", SwfMovie());
  app("m1/side.htm", "<html><body>side</body></html>");
  // The embed asks for Clock.DLL while the file is clock.Dll, so the lookup must ignore case. The
  // second iframe holds a movie, which is looked for in Data and not beside the page.
  page("m1/Engindex.s",
       "<a href=\"ls1\">Lesson one</a><embed src=\"../Data/Clock.DLL\" loop=\"false\">"
       "<object data=\"../Data/fpage.Dll\"><param name=\"movie\" value=\"../Data/fpage.Dll\">"
       "</object><iframe src=\"side.htm\"></iframe><iframe src=\"../Data/sun.Dll\"></iframe>");
  const CheckSummary summary = check();
  EXPECT_EQ(summary.errors, 0) << output();
  EXPECT_EQ(summary.warnings, 0) << output();
  // Still the two pictures of p1: a .dll in a src attribute is a movie and must not raise the
  // picture count.
  EXPECT_EQ(summary.pictures, 2) << output();
}

// The checker reads the settings as the program does: True/False in any case
// or a number, the level's leading number; a value that does not convert ends
// the program's read.
TEST_F(CourseCheckTest, TheSettingsAreReadAsTheProgramReadsThem) {
  struct Case {
    std::string alwaysUpdate, level, expected;
    // False for levels 2 and 3 because the small course has lesson lists for level 1 alone; the
    // level itself is read without complaint, as the expected text shows.
    bool passes;
  };
  const std::vector<Case> cases = {
      {"1", "1", "level 1,", true},
      {"TRUE", "1", "level 1,", true},
      {"False", "2.5", "level 2,", false},  // halves to even: lesson lists of Data\L2
      {"False", "3 lessons", "level 3,", false},
      {"yes", "1", "stops reading the settings at AlwaysUpdate", false},
  };
  for (const Case& c : cases) {
    SetUp();
    // Has to come after SetUp, which writes the default settings again.
    app("Data/Vek.ini", Settings("True", "D:\\content", c.alwaysUpdate, c.level));
    const CheckSummary summary = check();
    EXPECT_EQ(summary.errors == 0, c.passes) << c.alwaysUpdate << " " << c.level << "\n"
                                             << output();
    EXPECT_NE(output().find(c.expected), std::string::npos) << output();
  }
}

TEST_F(CourseCheckTest, SwfMoviesPassLikeHtmlMovies) {
  // One movie from each of several uses: opening page, toolbar, card and letter. The player page
  // these need is written by SetUp.
  for (const char* movie : {"fpage", "but", "sun", "12"})
    app(std::string("Data/") + movie + ".Dll", SwfMovie());
  const CheckSummary summary = check();
  EXPECT_EQ(summary.errors, 0) << output();
  EXPECT_EQ(summary.warnings, 0) << output();
}

// The picture itself stays in the content, so the page is still whole on screen and the run must
// give one warning and no error.
TEST_F(CourseCheckTest, APrintTwinMissingFromTheProgramFolderIsAWarning) {
  remove("app/Images/voice2.gif");
  const CheckSummary summary = check();
  EXPECT_EQ(summary.errors, 0) << output();
  EXPECT_EQ(summary.warnings, 1) << output();
  EXPECT_NE(output().find("voice2.gif is not in the program folder's Images"), std::string::npos)
      << output();
}

TEST_F(CourseCheckTest, EachFaultIsReported) {
  // The code of the first shaped glyph of the word, so the file removed below is one that the page
  // needs. The cast matters because char may be signed, and a code above 127 would then turn into
  // a negative file name.
  const std::string firstGlyph =
      std::to_string(static_cast<unsigned char>(shaping::ShapeCodePageText(kBook)[0]));
  struct Fault {
    const char* what;
    std::function<void(CourseCheckTest&)> make;
    std::string expected;
  };
  // Each row spoils the fresh course in one way and names a piece of text that the report must
  // contain. The lambdas take the fixture as a parameter and work through its public methods.
  const std::vector<Fault> faults = {
      {"letter movie", [](auto& t) { t.remove("app/Data/12.Dll"); }, "movie Data\\12.Dll"},
      {"card movie", [](auto& t) { t.remove("app/Data/sun.Dll"); }, "movie Data\\sun.Dll"},
      {"picture", [](auto& t) { t.remove("content/Images/kitab.jpg"); },
       "picture kitab.jpg is not in Images"},
      {"layout digit", [](auto& t) { t.app("Data/L1/1.inf", "/m1/p1.htm\r\n"); },
       "does not end in a layout digit"},
      {"lesson list", [](auto& t) { t.remove("app/Data/L1/1.inf"); },
       "lesson list Data\\L1\\1.inf is missing"},
      {"lesson list in UTF-16",
       [](auto& t) {
         // Eight characters of two bytes each, hence 16. The digits are written as hex escapes
         // because a "1" right after "\0" would be read as part of an octal escape.
         t.app("Data/L1/1.inf", std::string("/\0m\0\x31\0/\0p\0\x31\0 \0\x32\0", 16));
       },
       "Data\\L1\\1.inf is not plain text"},
      {"page", [](auto& t) { t.remove("content/m1/p2q.s"); }, "m1/p2q.s cannot be fetched"},
      {"container", [](auto& t) { t.content("m1/p1.s", "<html></html>"); },
       "m1/p1.s is not a container"},
      {"stroke file for a word", [&](auto& t) { t.remove("app/Write/" + firstGlyph); },
       "Write has no stroke file " + firstGlyph},
      {"stroke file for a letter", [](auto& t) { t.remove("app/Write/BGF/182"); },
       "Write\\BGF has no stroke file 182"},
      {"bad stroke file", [](auto& t) { t.app("Write/40", StrokeFile(2)); }, "Write\\40: Error"},
      {"trace file for a letter", [](auto& t) { t.remove("app/Write/Trace/182"); },
       "Write\\Trace has no trace file 182, needed to trace glyphs"},
      {"bad trace file", [](auto& t) { t.app("Write/Trace/40", "Vek_Art"); },
       "Write\\Trace\\40: line 1: not a trace file"},
      {"trace file of another size",
       [](auto& t) { t.app("Write/Trace/40", "VeloraTrace 1 48\ndot 2 1,1\n"); },
       "Write\\Trace\\40 is for 48 points, not the tracing window's 144"},
      {"card data", [](auto& t) { t.page("m1/p2q.s", "<a href=\"+q1\">x</a>"); },
       "the card needs an ily attribute"},
      {"lesson number", [](auto& t) { t.page("m1/Engindex.s", "<a href=\"ls34\">x</a>"); },
       "outside 1 to 33"},
      {"language file", [](auto& t) { t.remove("app/Data/Eng.inf"); },
       "language file Data\\Eng.inf is missing"},
      {"font", [](auto& t) { t.remove("app/Data/Fonts/a03.ttf"); }, "a03.ttf is missing"},
      {"empty font", [](auto& t) { t.app("Data/Fonts/a02.ttf", ""); }, "a02.ttf is empty"},
      {"no font", [](auto& t) { t.app("Data/Fonts/a02.ttf", "<html>not found</html>"); },
       "a02.ttf is not a TrueType or OpenType font"},
      {"truncated toolbar movie", [](auto& t) { t.app("Data/but.Dll", "<html><body><scr"); },
       "Data\\but.Dll (used by the main window's toolbar) is cut short"},
      {"truncated JPEG", [](auto& t) { t.content("Images/kitab.jpg", kJpeg.substr(0, 8)); },
       "picture Images/kitab.jpg is cut short"},
      {"truncated GIF", [](auto& t) { t.content("Images/voice.gif", kGif.substr(0, 9)); },
       "picture Images/voice.gif is cut short"},
      {"a picture that is none", [](auto& t) { t.content("Images/kitab.jpg", "<html>404</html>"); },
       "picture Images/kitab.jpg does not decode"},
      {"a page above the read cap",
       [](auto& t) {
         // Grows the file to one byte over the cap, 268435456 + 1, without building a string of
         // that size in memory.
         std::filesystem::resize_file(t.temp_.path() / "d/content/m1/p1.s",
                                      platform::kMaxDownloadBytes + 1);
       },
       "m1/p1.s is 268435457 bytes long: the program reads no page container larger than"},
      {"settings", [](auto& t) { t.remove("app/Data/Vek.ini"); }, "no settings file"},
      {"no movie", [](auto& t) { t.app("Data/but.Dll", "MZ\x90"); },
       "Data\\but.Dll (used by the main window's toolbar) is neither"},
      {"damaged SWF movie", [](auto& t) { t.app("Data/but.Dll", SwfMovie().substr(0, 12)); },
       "Data\\but.Dll (used by the main window's toolbar) is an SWF movie that cannot be played: "
       "the file is "
       "shorter"},
      {"SWF player",
       [](auto& t) {
         // The toolbar movie is made an SWF first, so that the course has a movie that needs the
         // player removed next.
         t.app("Data/but.Dll", SwfMovie());
         t.remove("app/Data/Ruffle/host.html");
       },
       "the SWF player Data\\Ruffle\\host.html is missing"},
  };
  for (const Fault& fault : faults) {
    SetUp();
    fault.make(*this);
    // More than zero and not exactly one, since a single missing file may be reported in several
    // places. The text check below ties the errors to the fault.
    EXPECT_GT(check().errors, 0) << fault.what;
    EXPECT_NE(output().find(fault.expected), std::string::npos) << fault.what << "\n" << output();
  }
}

// An author's slips: each one alone in the small course is reported, with the
// file and the line it is on.
TEST_F(CourseCheckTest, EachAuthoringSlipIsReportedWithItsFileAndLine) {
  const std::string bookUtf8 = "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8";  // kitab in UTF-8
  // Stricter than the fault table: a slip must give exactly one finding, and isError says whether
  // that is an error or a warning.
  struct Slip {
    const char* what;
    std::function<void(CourseCheckTest&)> make;
    std::string expected;
    bool isError;
  };
  const std::vector<Slip> slips = {
      {"a page saved in UTF-8",
       [&](auto& t) { t.page("m1/p1.s", "<p>words</p>\n<a href=\"kitab\">" + bookUtf8 + "</a>"); },
       "m1/p1.s:2: the page is in UTF-8", true},
      {"Latin letters in a pen word",
       [](auto& t) {
         t.page("m1/p1.s", std::string("\n\n<a href=\"kitab\">") + kBook + " book</a>");
       },
       "m1/p1.s:3: link \"kitab\": the pen word", false},
      {"a card link on an unmarked page",
       [](auto& t) {
         t.page("m1/p1.s", std::string("<a href=\"kitab\">") + kBook + "</a>\n<a ily=\"" + kBook +
                               "\" href=\"+kitab\">" + kBook + "</a>");
       },
       "m1/p1.s:2: link \"+kitab\": a card link on an unmarked page", false},
      {"a meaning file in UTF-8",
       [](auto& t) {
         // The literal is split because "c" is a hex digit: joined to "\xA9" it would become part
         // of the escape.
         t.content("Exp/kitab",
                   "livre \xC3\xA9"
                   "crit");
       },
       "Exp/kitab:1: the meaning is in UTF-8", false},
      {"a meaning file ending in a line break", [](auto& t) { t.content("Exp/kitab", "book\r\n"); },
       "Exp/kitab:1: the meaning ends in a line break", false},
      {"a lesson list without CR LF",
       [](auto& t) { t.app("Data/L1/1.inf", "/m1/p1.htm 2\r\n/m1/p2q.htm 1\n"); },
       "Data\\L1\\1.inf:2: the line ends in LF alone", false},
      {"a page script",
       [](auto& t) { t.page("m1/p1.s", "<p>x</p>\n<script>document.title = 'x';</script>"); },
       "m1/p1.s:2: a page script: page scripts do not run", false},
      {"a handler", [](auto& t) { t.page("m1/p1.s", "<p>x</p>\n\n<p onclick=\"go()\">x</p>"); },
       "m1/p1.s:3: a handler (onclick=)", false},
      {"a javascript: link",
       [](auto& t) {
         // The link keeps a proper pen word as its text, so that the address is the one thing left
         // to report.
         t.page("m1/p1.s", std::string("\n<a href=\"javascript:go()\">") + kBook + "</a>");
       },
       "m1/p1.s:2: a javascript: address", false},
      {"a remote picture",
       [](auto& t) { t.page("m1/p1.s", "\n<img src=\"http://example.com/a.png\">"); },
       "m1/p1.s:2: http://example.com/a.png is not on the course", false},
      {"an embedded plug-in that is not a movie",
       [](auto& t) { t.page("m1/p1.s", "<embed src=\"clip.mov\">"); },
       "m1/p1.s:1: <embed> of clip.mov: only movies (.dll) are shown", false},
      {"an embedded movie missing from Data",
       [](auto& t) { t.page("m1/p1.s", "\n<embed src=\"../Data/gone.Dll\">"); },
       "m1/p1.s:2: movie ../Data/gone.Dll is not in the program folder's Data", true},
      {"a frame missing beside its page",
       [](auto& t) { t.page("m1/p1.s", "<iframe src=\"gone.htm\"></iframe>"); },
       "m1/p1.s:1: frame gone.htm is not beside the page", true},
      {"an embedded movie beside the pictures, not in Data",
       [](auto& t) {
         // The movie does exist, but in Images. The error shows that movies are looked for in Data
         // whatever folder the page names.
         t.app("Images/fpage.Dll", "<html></html>");
         t.page("m1/p1.s", "<embed src=\"../Images/fpage.Dll\">");
       },
       "m1/p1.s:1: movie ../Images/fpage.Dll is not in the program folder's Data", true},
      // Last: SetUp leaves this extra file in place.
      {"an edited page whose old copy is in the cache",
       [](auto& t) { t.app("m1/p1.s", "an older copy"); },
       "m1/p1.s: the program folder's cached copy m1\\p1.s differs", false},
  };
  for (const Slip& slip : slips) {
    SetUp();
    slip.make(*this);
    const CheckSummary summary = check();
    // The sum catches a slip that is reported twice or sets off a second check; the next line then
    // fixes its severity.
    EXPECT_EQ(summary.errors + summary.warnings, 1) << slip.what << "\n" << output();
    EXPECT_EQ(summary.errors, slip.isError ? 1 : 0) << slip.what << "\n" << output();
    EXPECT_NE(output().find(slip.expected), std::string::npos) << slip.what << "\n" << output();
  }
}

// A pen picture beside a word links to the word's name: the click writes the
// word of the first link of that name, so only a picture link alone has no text.
TEST_F(CourseCheckTest, APictureLinkWritesTheWordOfTheFirstLinkOfItsName) {
  const std::string pen = "<a href=\"kitab\"><img src=\"../Images/voice.gif\"></a>";
  // The word comes first, so the picture link after it finds a text to write and the page gives no
  // warning.
  page("m1/p1.s", std::string("<a href=\"kitab\">") + kBook + "</a>\n" + pen);
  CheckSummary summary = check();
  EXPECT_EQ(summary.errors + summary.warnings, 0) << output();
  // Two links on p1 and three on p2q: a picture link counts as a link too.
  EXPECT_EQ(summary.links, 5);

  page("m1/p1.s", "\n" + pen + "\n<a href=\"kitab\">" + kBook + "</a>");
  summary = check();
  EXPECT_EQ(summary.warnings, 2) << output();  // the picture link, and the word after it
  EXPECT_NE(output().find("m1/p1.s:2: link \"kitab\": no text to write"), std::string::npos)
      << output();
}

// A gap word's board shows the whole word with the missing letters in light
// blue, and the card has no Key: a position that marks a letter gives the
// answer away. Kitab is four letters.
TEST_F(CourseCheckTest, AGapWordThatMarksALetterShowsItsAnswer) {
  // Positions count from 1 to 4 for this word. ";1", ";2;3" and ";4" each mark a letter, while
  // ";9" lies past the end, ";0" before the start and ";" names none. Two marked letters still
  // give one warning.
  const struct {
    const char* positions;
    bool showsAnswer;
  } cases[] = {{";1", true},  {";2;3", true}, {";4", true},
               {";9", false}, {";", false},   {";0", false}};
  for (const auto& c : cases) {
    // Replaces the three links of p2q with a single gap word, so the warning count depends on the
    // positions alone.
    page("m1/p2q.s",
         std::string("<a ily=\"") + kBook + c.positions + "\" href=\"-kitab\">" + kBook + "</a>");
    const CheckSummary summary = check();
    EXPECT_EQ(summary.warnings, c.showsAnswer ? 1 : 0) << c.positions << "\n" << output();
    EXPECT_EQ(output().find("the answer shows") != std::string::npos, c.showsAnswer)
        << c.positions << "\n"
        << output();
  }
}

TEST_F(CourseCheckTest, MediaLinksThatShowNothingAreWarnings) {
  // No file called "nothing" exists in the course. Each of the two links gives a warning of its
  // own, and neither may become an error.
  page("m1/p2q.s", "<a href=\"+-+nothing\">x</a> <a href=\"_nothing\">y</a>");
  const CheckSummary summary = check();
  EXPECT_EQ(summary.errors, 0) << output();
  EXPECT_EQ(summary.warnings, 2) << output();
}

// The course's content served by a real HTTP server, and the settings
// pointing at it.
class ServedCourse {
 public:
  // Create it after SetUp has run: it overwrites Vek.ini with the server's address, and a later
  // SetUp would point the settings back to D:\content.
  explicit ServedCourse(CourseCheckTest& test) {
    server_.set_mount_point("/course", (test.temp_.path() / "d" / "content").string());
    // The system picks a free port, so runs side by side do not collide. Binding before the thread
    // starts makes the port known for the settings.
    const int port = server_.bind_to_any_port("127.0.0.1");
    // listen_after_bind blocks until stop() is called, so it needs a thread of its own. The loop
    // that follows waits until requests can be answered.
    serving_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    test.app("Data/Vek.ini",
             Settings("true", "http://127.0.0.1:" + std::to_string(port) + "/course"));
  }
  ~ServedCourse() {
    // Stopping must come first, or join() would wait for ever; without the join, destroying a
    // running thread would end the test program.
    server_.stop();
    serving_.join();
  }

 private:
  httplib::Server server_;
  std::thread serving_;
};

TEST_F(CourseCheckTest, TheUrlRouteReadsOverHttp) {
  ServedCourse served(*this);
  const CheckSummary passing = check();
  EXPECT_EQ(passing.errors, 0) << output();
  EXPECT_EQ(passing.pages, 2);
  // The server reads from the same folder, so the removed page is missing from the next request on
  // without a restart.
  remove("content/m1/p1.s");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(check().errors, 1) << output();
  // Why the page could not be had goes to stderr: the URL and the status.
  const std::string why = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(why.find("/m1/p1.s: HTTP status 404\n"), std::string::npos) << why;
}

TEST_F(CourseCheckTest, AMissingLocalFileSaysWhyOnStderr) {
  // The counterpart of the HTTP case on the local route: stderr must name the content root, the
  // full Windows path and the reason.
  remove("content/m1/p1.s");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(check().errors, 1) << output();
  const std::string why = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(
      why.find("check: local content root D:\\content: D:\\content\\m1\\p1.s: no such file\n"),
      std::string::npos)
      << why;
}

TEST_F(CourseCheckTest, ASizeTheDownloadRouteRefusesIsReported) {
  // The same file is checked over two routes. Read from the local folder it is worth a warning,
  // but through the URL, where the download would fail, it is an error.
  content("Exp/kitab", std::string(3243, 'x'));
  const CheckSummary local = check();
  EXPECT_EQ(local.errors, 0) << output();
  EXPECT_EQ(local.warnings, 1) << output();
  // Only now do the settings point at the server; the run above still used D:\content.
  ServedCourse served(*this);
  EXPECT_EQ(check().errors, 1) << output();
  EXPECT_NE(output().find("Exp/kitab is 3243 bytes long"), std::string::npos) << output();
}

TEST_F(CourseCheckTest, ThePackRouteReadsThePacks) {
  // Collects the content files by the pack each belongs to, so that the packs hold the same course
  // as the folder did.
  std::map<std::string, std::vector<content::PackEntry>> packs;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(temp_.path() / "d" / "content")) {
    if (!entry.is_regular_file()) continue;
    // Builds the name a file would have in the program folder, such as D:\app\m1\p1.s, because
    // PackNameFor chooses the pack from that form of the name.
    std::string name = "D:\\app";
    for (const auto& part : std::filesystem::relative(entry.path(), temp_.path() / "d" / "content"))
      name += "\\" + part.string();
    // Entries carry the bare file name, which is also how the pack route looks them up.
    packs[content::PackNameFor(name)].push_back(
        {entry.path().filename().string(), testing::HostText(entry.path())});
  }
  // Indexing the map creates an empty list for a pack that got no files, so a valid, empty pack is
  // written for it.
  for (const char* pack : {"M", "I", "E", "S1", "S2", "S3", "S4", "S5", "S6", "Sw", "Sw2"})
    app(std::string("Data/") + pack, content::BuildPack(packs[pack], 16, true));
  // With the loose files gone, a passing check shows that the pages and pictures came from the
  // packs.
  std::filesystem::remove_all(temp_.path() / "d" / "content");
  // RealMode is off, so the root given here is not used; the pack route reads from the program
  // folder's Data.
  app("Data/Vek.ini", Settings("False", "c:\\Tavri"));
  // On this route the pictures are wanted in the program folder as well: taking kitab.jpg away
  // further down gives one warning.
  app("Images/kitab.jpg", kJpeg);
  app("Images/voice.gif", kGif);
  const CheckSummary summary = check();
  EXPECT_EQ(summary.errors, 0) << output();
  EXPECT_EQ(summary.warnings, 0) << output();
  EXPECT_EQ(summary.pages, 2);
  EXPECT_EQ(summary.pictures, 2);

  remove("app/Images/kitab.jpg");
  EXPECT_EQ(check().warnings, 1) << output();

  // Replaces the picture pack with plain text. It must be reported as a broken pack and not as
  // pictures that are missing.
  app("Data/I", "Vek pack, not a pack");
  EXPECT_GT(check().errors, 0);
  EXPECT_NE(output().find("pack Data\\I is not a valid pack"), std::string::npos) << output();
}

}  // namespace
}  // namespace velora::tools
