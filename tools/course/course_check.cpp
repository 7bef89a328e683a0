/*
 * Follows a course from its settings down to single glyphs and prints what would go wrong when the
 * program shows it. CheckCourse runs one Checker, which reads the settings first, because they
 * decide the course level, the language folders and where content is read from. Each language's
 * index page leads to lesson lists, these to pages, and the pages to their pictures, links and
 * cards. On the way the checker collects the texts the pen has to write and their glyph codes. The
 * board, stroke and trace checks use that collection, so they must run after the walk. Errors and
 * warnings are printed as they are found and counted in the returned summary.
 */
#include "tools/course/course_check.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "activities/exercise_panel.h"
#include "activities/page_commands.h"
#include "common/content_names.h"
#include "common/path_helpers.h"
#include "common/session_state.h"
#include "content/container.h"
#include "content/content_store.h"
#include "content/pack.h"
#include "content/pack_selection.h"
#include "navigation/lesson_index.h"
#include "navigation/lesson_list.h"
#include "navigation/link_list.h"
#include "navigation/main_window.h"
#include "platform/formats/ini_file.h"
#include "platform/formats/movie_file.h"
#include "platform/host/http_client.h"
#include "platform/message_box.h"
#include "shaping/display_fonts.h"
#include "shaping/shaping.h"
#include "shell/program_movies.h"
#include "shell/read_settings.h"
#include "tools/course/course_check_files.h"
#include "tools/course/course_check_fit.h"
#include "tools/course/course_check_markup.h"
#include "tools/course/course_check_source.h"
#include "tools/course/course_font_metrics.h"
#include "tools/last_message_box.h"
#include "writing/alphabet.h"
#include "writing/stroke_file.h"
#include "writing/trace_file.h"
#include "writing/writing_player.h"

namespace velora::tools {
namespace {

// The range message in checkIndexPage spells its upper limit out as 33, so a change of
// Form3::kLastLesson needs that text changed too.
constexpr int kMaxLessonNumber = Form3::kLastLesson;
constexpr int kMaxLessonPages = Form1::kLessonBarSize;

// Printing a page puts these pictures in place of the page's own; nothing
// fetches them, so the program folder must hold them.
const std::map<std::string, std::string>& PrintTwins() {
  static const std::map<std::string, std::string> twins = {{"voice.gif", "voice2.gif"},
                                                           {"pen.gif", "pen2.gif"}};
  return twins;
}

// 1 for the first line; the line of the first occurrence of needle, else 0.
int LineOf(const std::string& text, const std::string& needle) {
  const size_t at = text.find(needle);
  if (at == std::string::npos) return 0;
  return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
}

// The program folder's file (a relative Windows path) a page's reference
// names, as the pages show from m1\c.htm; nullopt above the program folder.
std::optional<std::string> FromWorkingPage(const std::string& reference) {
  // The walk starts inside m1, because a reference is relative to the page shown there.
  // "../Data/5.Dll" first removes m1 and then adds two steps, giving "Data\5.Dll"; "../../x" finds
  // nothing left to remove and gives nullopt.
  std::vector<std::string> steps = {"m1"};
  size_t start = 0;
  // The test is <= so that the text after the last separator is still read; start then becomes
  // size + 1 and ends the loop. An empty reference passes once with an empty step and gives "m1".
  while (start <= reference.size()) {
    size_t end = reference.find_first_of("/\\", start);
    if (end == std::string::npos) end = reference.size();
    const std::string step = reference.substr(start, end - start);
    start = end + 1;
    if (step == "..") {
      if (steps.empty()) return std::nullopt;
      steps.pop_back();
    } else if (!step.empty() && step != ".") {
      // Empty steps and "." are dropped, so "a//b" and "a/./b" both name m1\a\b.
      steps.push_back(step);
    }
  }
  std::string path;
  for (const std::string& step : steps) path += (path.empty() ? "" : "\\") + step;
  return path;
}

std::string At(const std::string& file, int line) {
  return line > 0 ? file + ":" + std::to_string(line) : file;
}

// The line of the first multi-byte character when the whole text is valid
// UTF-8 and holds one; 0 otherwise (plain ASCII, or Windows-1256 text).
int Utf8Line(const std::string& text) {
  // first keeps the line of the first multi-byte character while the scan goes on to the end,
  // because one malformed byte further down still proves that the text is not UTF-8.
  int line = 1, first = 0;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      line += c == '\n';
      ++i;
      continue;
    }
    // The high bits of the first byte tell how many bytes the character has. A byte from 0x80 to
    // 0xBF cannot begin one and gets length 0, which ends the scan below.
    const size_t length = (c & 0xE0) == 0xC0   ? 2
                          : (c & 0xF0) == 0xE0 ? 3
                          : (c & 0xF8) == 0xF0 ? 4
                                               : 0;
    // 0xC0 and 0xC1 never occur in valid UTF-8, and a character cut off by the end of the text is
    // not valid either. Testing the length here also keeps the loop below from reading past the
    // end.
    if (length == 0 || c == 0xC0 || c == 0xC1 || i + length > text.size()) return 0;
    // This test is what tells Windows-1256 text apart. The bytes C7 E1 look like the start of a
    // two-byte character, but E1 & C0 is C0 and not 80, so the result is 0.
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    if (first == 0) first = line;
    i += length;
  }
  return first;
}

// Compares with the ASCII ranges, so bytes above 0x7F, which hold the Arabic letters of
// Windows-1256, do not count as Latin and the locale plays no part.
bool HasLatinLetter(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// The checker has no windows: the settings read's label and captions have
// nowhere to go.
class WindowlessSettings : public shell::SettingsDisplay {
 public:
  void setShowLinkLabel(bool) override {}
  void applyLanguageCaptions() override {}
};

// Holds the state of one check. Counters, caches and collected texts grow through run and are not
// reset, so each check needs a new object. The file system and the stream are references and must
// outlive it. Paths are built as app_ + "\\...", so app_ is expected without a closing backslash.
class Checker {
 public:
  Checker(platform::FileSystem& files, std::string appFolder, std::ostream& out)
      : files_(files), app_(std::move(appFolder)), out_(out) {}

  // The order matters: readSettings sets level_, languages_ and source_ for the index pages; these
  // and the alphabet page fill the texts and glyph codes; only then can the boards, strokes and
  // traces be compared with them. Run earlier, the later checks would find empty maps and report
  // nothing.
  CheckSummary run() {
    // A false result means that the settings give nothing to go on with. The summary line is still
    // printed, with the error that stopped the check counted in it.
    if (!readSettings()) return finish();
    checkLanguages();
    checkProgramFiles();
    for (const auto& [index, folder] : languages_) checkIndexPage(folder);
    checkAlphabetPage();
    checkBoards();
    checkStrokeFiles("\\Write", writeCodes_);
    checkStrokeFiles("\\Write\\BGF", bigCodes_);
    checkTraceFiles("\\Write\\Trace", bigCodes_);
    if (!realMode_) checkPacks();
    return finish();
  }

 private:
  // The error count decides the exit status of the check command: a single error makes it 1, while
  // warnings leave it 0.
  void error(const std::string& text) {
    out_ << "error: " << text << "\n";
    ++summary_.errors;
  }
  void warning(const std::string& text) {
    out_ << "warning: " << text << "\n";
    ++summary_.warnings;
  }
  // Notes are for facts that need no action, so they are not counted.
  void note(const std::string& text) { out_ << "note: " << text << "\n"; }

  // The settings as the program reads them (ReadSettings), then what they say.
  bool readSettings() {
    // Tested ahead of ReadSettings so that a missing file is reported as such and not as a setting
    // that would not convert.
    if (!files_.exists(app_ + "\\Data\\Vek.ini")) {
      error("no settings file Data\\Vek.ini");
      return false;
    }
    SessionState state;
    // The session state wants the folder with its closing backslash, unlike app_.
    state.AppFolder = app_ + "\\";
    WindowlessSettings display;
    // stop is empty when all settings were read, else the name of the one where reading stopped. A
    // bad Lang is reported but the check goes on, as the language folders can still be walked.
    // Names beginning with Font pass without a message here, because checkLanguages tests the font
    // keys of every language file.
    const std::string stop = shell::ReadSettings(state, files_, display);
    if (stop == "Lang" || (stop.empty() && state.LanguageFolder.empty()))
      error("Lang names no language folder (Lang1 to Lang8)");
    else if (!stop.empty() && !stop.starts_with("Font")) {
      error("Data\\Vek.ini: the program stops reading the settings at " + stop +
            ", whose value does not convert (True, False or a number)");
      return false;
    }
    realMode_ = state.RealModeFlag;
    alwaysUpdate_ = state.AlwaysUpdateFlag;
    level_ = std::to_string(state.CourseLevel);
    // Languages are numbered from 1, so entry 0 is passed over; an empty entry is a language that
    // the course does not have. All languages found are checked, not just the one Lang selects.
    for (int n = 1; n < int(state.LanguageFolders.size()); ++n)
      if (!state.LanguageFolders[n].empty()) languages_[n] = state.LanguageFolders[n];
    if (state.NoDownloadFlag)
      warning("Nodownload is true: nothing missing from the cache will be fetched");
    // Without a content root there is no source to build. Returning here leaves source_ null,
    // which is harmless only because run then goes straight to finish.
    if (realMode_ && state.ContentRoot.empty()) {
      error("RealMode is true but URLPath is empty");
      return false;
    }
    // Real mode covers two routes, copying from a folder and downloading. The difference decides
    // whether a file of a refused size is an error or a warning in fetch.
    downloadRoute_ = realMode_ && state.RemoteContent;
    source_ = MakeContentSource(files_, app_, realMode_, state.ContentRoot);
    out_ << "course: " << app_ << ", level " << level_ << ", " << source_->describe() << "\n";
    return true;
  }

  void checkLanguages() {
    for (const auto& [index, folder] : languages_) {
      const std::string file = app_ + "\\Data\\" + folder + ".inf";
      if (!files_.exists(file)) {
        error("language file Data\\" + folder + ".inf is missing");
        // One message is enough for a missing file; going on would add one for each key read from
        // it.
        continue;
      }
      if (ReadIniValue(files_, file, "VekSettings", "Font").empty())
        error("Data\\" + folder + ".inf: no Font");
      for (const char* key : {"FontSize", "FontSmallSize"})
        if (!ParseWholeNumber(ReadIniValue(files_, file, "VekSettings", key)))
          error("Data\\" + folder + ".inf: " + key + " is not a whole number");
      // The captions are only warned about when empty, while a missing font or font size counts as
      // an error.
      for (const char* key : {"ProgName", "Meaning"})
        if (ReadIniValue(files_, file, "MainString", key).empty())
          warning("Data\\" + folder + ".inf: no " + key);
    }
  }

  // Checks what must lie in the program folder itself, whichever route the course content takes:
  // fonts, movies and help pages.
  void checkProgramFiles() {
    for (std::string_view font : shaping::kDisplayFontNames) {
      const std::string name = "Data\\Fonts\\" + std::string(font) + ".ttf";
      if (!files_.exists(app_ + "\\" + name)) {
        error("display font " + name + " is missing");
      } else {
        const auto bytes = files_.readAll(app_ + "\\" + name);
        // An empty problem text means that the font is usable; a file that exists but cannot be
        // read gets its own wording.
        const std::string problem = bytes ? FontProblem(*bytes) : "cannot be read";
        if (!problem.empty()) error("display font " + name + " " + problem);
      }
    }
    for (const movies::ProgramMovie& movie : movies::kProgramMovies)
      requireMovie(std::string(movie.name), std::string(movie.user));
    // The letter pop-up has one movie for each of the 28 letters, named by the letter's number:
    // Data\1.Dll to Data\28.Dll.
    for (int n = 1; n <= 28; ++n) requireMovie(std::to_string(n), "the letter pop-up");
    if (!files_.exists(app_ + "\\m1\\help.htm")) error("the help page m1\\help.htm is missing");
    if (realMode_) {
      if (!files_.exists(app_ + "\\help\\help.htm"))
        warning(
            "help\\help.htm is missing: the letter pop-up after the title's help command closes at "
            "once");
    } else {
      note(
          "on the pack route the cache root c:\\~temp\\t~101 holds no help\\help.htm: the letter "
          "pop-up after the title's help command closes at once");
    }
  }

  // HTML movies and SWF movies the player can start; an SWF movie needs
  // the player in Data\Ruffle.
  void requireMovie(const std::string& name, const std::string& user) {
    const std::string movie = "movie Data\\" + name + ".Dll (used by " + user + ")";
    // The file's bytes decide its kind, since every movie bears the extension .Dll whether it
    // holds HTML or SWF. The user text only says in the message who needs the movie.
    const auto bytes = files_.readAll(app_ + "\\Data\\" + name + ".Dll");
    if (!bytes) return error(movie + " is missing");
    switch (platform::MovieKindOf(*bytes)) {
      case platform::MovieKind::Html:
        if (const std::string problem = HtmlMovieProblem(*bytes); !problem.empty())
          error(movie + " " + problem);
        return;
      case platform::MovieKind::NotAMovie:
        return error(movie + " is neither an HTML document nor an SWF movie");
      case platform::MovieKind::Swf:
        if (const std::string problem = platform::SwfProblem(*bytes); !problem.empty())
          return error(movie + " is an SWF movie that cannot be played: " + problem);
        if (!swfPlayerChecked_ && !files_.exists(app_ + "\\Data\\Ruffle\\host.html"))
          error("the SWF player Data\\Ruffle\\host.html is missing: SWF movies do not play");
        // Set after the first playable SWF movie whether or not the player was found, so that many
        // SWF movies lead to one message about it. A course without such movies is never asked for
        // the player.
        swfPlayerChecked_ = true;
    }
  }

  // A content file as the route gives it; sizes the download route refuses
  // are reported (an error there, a warning on the other routes).
  std::optional<std::string> fetch(const std::string& relative) {
    // The source's own reason for a failed read goes to the error stream and is not counted. Each
    // caller decides whether the missing file is an error, a warning or, for one of several media,
    // nothing at all.
    auto bytes = source_->read(relative);
    if (!bytes)
      std::cerr << "check: " << source_->describe() << ": " << source_->lastFailure() << "\n";
    if (bytes && content::IsRefusedDownloadSize(bytes->size())) {
      const std::string text = relative + " is " + std::to_string(bytes->size()) +
                               " bytes long: a download of that size is never stored";
      // The bytes are still returned after this message, so the content of the file is checked as
      // well.
      downloadRoute_ ? error(text) : warning(text);
    }
    if (bytes && realMode_ && !alwaysUpdate_) checkCachedCopy(relative, *bytes);
    return bytes;
  }

  // On the copy and download routes the program folder is the cache, and a
  // file it holds is shown as it is, not fetched again, unless AlwaysUpdate.
  void checkCachedCopy(const std::string& relative, const std::string& fresh) {
    // Content names use forward slashes and the cache is a Windows folder, so "Images/a.gif" is
    // compared with Images\a.gif below the program folder. No copy there means that nothing old
    // can be shown, and so no warning.
    std::string cached = relative;
    std::replace(cached.begin(), cached.end(), '/', '\\');
    const auto copy = files_.readAll(app_ + "\\" + cached);
    if (copy && *copy != fresh)
      warning(relative + ": the program folder's cached copy " + cached +
              " differs from it and is what Velora shows (AlwaysUpdate is False); delete the copy, "
              "or set "
              "AlwaysUpdate=True while editing");
  }

  // The page's HTML from its container, or nothing (reported).
  std::optional<std::string> unpack(const std::string& relative) {
    // The size is asked for before the file is read, so that an oversized container is never
    // loaded. When the source cannot tell the size, the check goes on to fetch.
    if (const auto size = source_->size(relative); size && *size > platform::kMaxDownloadBytes) {
      error(relative + " is " + std::to_string(*size) +
            " bytes long: the program reads no page container larger than " +
            std::to_string(platform::kMaxDownloadBytes) + " bytes");
      return std::nullopt;
    }
    auto bytes = fetch(relative);
    if (!bytes) {
      error(relative + " cannot be fetched");
      return std::nullopt;
    }
    // The length is tested first because the magic and the stated length are read from the header.
    // A file of the header alone has no stream and is refused too, hence <=.
    if (bytes->size() <= content::kContainerHeaderSize ||
        bytes->compare(0, content::kContainerMagic.size(), content::kContainerMagic) != 0) {
      error(relative + " is not a container");
      return std::nullopt;
    }
    // The unpacked length stands in bytes 6 to 9, lowest byte first, so the loop runs from the
    // last byte down: 10 27 00 00 becomes 0x2710, which is 10000.
    int32_t stated = 0;
    for (int i = 3; i >= 0; --i)
      stated = (stated << 8) | static_cast<unsigned char>((*bytes)[6 + i]);
    std::string stream = bytes->substr(content::kContainerHeaderSize);
    // Inflates in place: stream holds the compressed bytes before the call and the page's HTML
    // after it. Any result but 0 is a failure.
    if (content::InflateBuffer(stream, stated) != 0) {
      error(relative + ": the container does not unpack");
      return std::nullopt;
    }
    return stream;
  }

  void checkIndexPage(const std::string& folder) {
    // For level 1 and a language folder "x" this is "m1/xindex.s", a container like the lesson
    // pages.
    const std::string relative = "m" + level_ + "/" + folder + "index.s";
    auto page = unpack(relative);
    if (!page) return;
    checkCodePage(relative, *page);
    checkPictures(relative, *page);
    navigation::LinkList links;
    navigation::ScanLinks(links, *page);
    int lessonLinks = 0;
    // Link entries are numbered from 1 to LinkCount, so index 0 stands for no link.
    for (int i = 1; i <= links.LinkCount; ++i) {
      // Links to movies, to another index page or to the working page lead to no lesson and are
      // passed over. The target is put in lower case so that the spelling of the name does not
      // matter.
      const std::string target = LowerCase(links.Entries[i].Href);
      if (target.find(".dll") != std::string::npos ||
          target.find("index.htm") != std::string::npos ||
          target.find("c.htm") != std::string::npos)
        continue;
      ++lessonLinks;
      // The slash in front gives FileNameOf a separator to cut at even when the link names no
      // folder.
      const std::string name = FileNameOf("/" + links.Entries[i].Href);
      // The lesson number is all that follows the first two characters of the file name: "ab12"
      // names lesson 12. Other characters among the digits make the link an error.
      const std::string number = name.size() > 2 ? name.substr(2) : "";
      if (!IsDigits(number)) {
        error(relative + ": link \"" + links.Entries[i].Href + "\" carries no lesson number");
      } else if (std::stoi(number) < 1 || std::stoi(number) > kMaxLessonNumber) {
        error(relative + ": link \"" + links.Entries[i].Href + "\" names lesson " + number +
              ", outside 1 to 33");
      } else {
        checkLessonList(std::stoi(number));
      }
    }
    if (lessonLinks == 0) error(relative + " has no lesson links");
  }

  void checkLessonList(int lesson) {
    // Several language indexes can link to the same lesson. The insert fails the second time, so
    // each list is read, counted and reported once.
    if (!checkedLessons_.insert(lesson).second) return;
    const std::string file = "Data\\L" + level_ + "\\" + std::to_string(lesson) + ".inf";
    auto text = files_.readAll(app_ + "\\" + file);
    if (!text) {
      error("lesson list " + file + " is missing");
      return;
    }
    ++summary_.lessons;
    if (navigation::ListFaultOf(*text) == navigation::ListFault::NotText) {
      error(file +
            " is not plain text (a control character; saved as UTF-16?): the program "
            "refuses it");
      return;
    }
    // Looks for a line feed without a carriage return before it; at == 0 is tested first because
    // no character precedes it. The loop stops at the first find, as a file saved with the wrong
    // line ends would otherwise give a warning for every line.
    for (size_t at = text->find('\n'); at != std::string::npos; at = text->find('\n', at + 1))
      if (at == 0 || (*text)[at - 1] != '\r') {
        warning(
            At(file, 1 + int(std::count(text->begin(), text->begin() + std::ptrdiff_t(at), '\n'))) +
            ": the line ends in LF alone; lesson lists are Windows text, each line ending in CR "
            "LF");
        break;
      }
    int pages = 0;
    size_t start = 0;
    // Runs once more for the text after the last line break, so a list whose last line is not
    // closed keeps its last page. Blank lines are skipped and do not count as pages.
    while (start <= text->size()) {
      size_t end = text->find('\n', start);
      if (end == std::string::npos) end = text->size();
      const std::string line(TrimBlanks(text->substr(start, end - start)));
      start = end + 1;
      if (line.empty()) continue;
      ++pages;
      // The last character must be the layout digit; it and the character before it are cut off
      // below, which is why a line needs at least three.
      if (line.size() < 3 || !std::isdigit(static_cast<unsigned char>(line.back()))) {
        error(file + ": \"" + line + "\" does not end in a layout digit");
        continue;
      }
      std::string page = line.substr(0, line.size() - 2);
      while (!page.empty() && (page.front() == '/' || page.front() == '\\')) page.erase(0, 1);
      std::replace(page.begin(), page.end(), '\\', '/');
      // "\l1\abc.htm,3" has lost its last two characters and its leading backslash by now and
      // reads "l1/abc.htm". Replacing "htm" with "s" names the container "l1/abc.s". The second
      // argument keeps the listed name, "abc.htm", in which checkPage looks for the q.
      checkPage(page.substr(0, page.size() - 3) + "s", FileNameOf("/" + page));
    }
    if (pages == 0) error(file + " lists no page");
    if (pages > kMaxLessonPages)
      error(file + " lists " + std::to_string(pages) + " pages; the lesson bar shows " +
            std::to_string(kMaxLessonPages));
  }

  void checkPage(const std::string& relative, const std::string& pageName) {
    auto page = unpack(relative);
    if (!page) return;
    ++summary_.pages;
    if (LowerCase(*page).find("</body>") == std::string::npos)
      warning(relative + " has no </body>: it cannot be printed");
    // Kept for checkLink: the letters of a UTF-8 page are wrong throughout, so warnings about
    // Latin letters in single pen words would only add noise.
    const bool utf8 = checkCodePage(relative, *page);
    checkPictures(relative, *page);
    // A q anywhere in the file name marks a page of cards, in either case, and changes how
    // checkLink judges every link on it.
    const bool marked = LowerCase(pageName).find('q') != std::string::npos;
    auto links = std::make_unique<navigation::LinkList>();
    navigation::ScanLinks(*links, *page);
    for (int i = 1; i <= links->LinkCount; ++i) {
      // A click acts on the first link of its name: a picture link naming
      // the word before it (a pen beside a word) writes that word.
      const navigation::LinkEntry& link =
          links->Entries[navigation::FindLinkByHref(*links, links->Entries[i].Href)];
      // The line is found by searching the page for href=" in just this spelling. A link written
      // otherwise gives 0, and the message then names the page without a line.
      const std::string where =
          At(relative, LineOf(*page, "href=\"" + link.Href)) + ": link \"" + link.Href + "\"";
      checkLink(where, relative, marked, utf8, link);
    }
  }

  // Pages are read as Windows-1256: one saved in UTF-8 shows other letters
  // (each Arabic letter becomes two, such as ظ ط). True when it is UTF-8.
  bool checkCodePage(const std::string& relative, const std::string& page) {
    const int line = Utf8Line(page);
    if (line == 0) return false;
    error(At(relative, line) +
          ": the page is in UTF-8; the courseware reads it as Windows-1256, "
          "so its Arabic shows and is written as other letters");
    return true;
  }

  void checkPictures(const std::string& relative, const std::string& page) {
    const PageMarkup markup = ReadPageMarkup(page);
    for (const std::string& name : markup.pictures) {
      // Counts references, so a picture used on ten pages adds ten, though media reads it only
      // once.
      ++summary_.pictures;
      if (!media("Images/" + name)) error(relative + ": picture " + name + " is not in Images");
      // The pack route's cache is not beside the page: the browser finds the
      // page's pictures in the program folder's Images, as installed.
      if (auto twin = PrintTwins().find(name);
          twin != PrintTwins().end() && !files_.exists(app_ + "\\Images\\" + twin->second))
        warning(relative + ": " + twin->second +
                " is not in the program folder's Images: printing the page shows none");
      if (!realMode_ && !files_.exists(app_ + "\\Images\\" + name))
        warning(relative + ": picture " + name +
                " is not in the program folder's Images, where the page shows it from");
    }
    // Every page shows from the working page, m1\c.htm: embedded movies
    // play from the program folder's Data, frames show documents beside it.
    for (const MarkupReference& movie : markup.movies) {
      // "../Data/5.Dll" gives "Data\5.Dll" and passes if the file exists. A reference that leaves
      // the program folder, or ends in another folder than Data, is an error even when such a file
      // exists.
      const std::optional<std::string> file = FromWorkingPage(movie.value);
      if (!file || LowerCase(*file).rfind("data\\", 0) != 0 || !files_.exists(app_ + "\\" + *file))
        error(At(relative, movie.line) + ": movie " + movie.value +
              " is not in the program folder's Data: it shows nothing");
    }
    // A frame's value is taken relative to m1, and one that leads out of that folder is an error
    // whether or not the file exists.
    for (const MarkupReference& frame : markup.frames)
      if (!StaysInside(frame.value) || !files_.exists(app_ + "\\m1\\" + frame.value))
        error(At(relative, frame.line) + ": frame " + frame.value +
              " is not beside the page in the program folder's m1: it shows nothing");
    for (const MarkupReference& finding : markup.unsupported)
      warning(At(relative, finding.line) + ": " + finding.value);
  }

  bool media(const std::string& relative) {
    // Remembers each answer, found or missing, under the name in lower case. A file that many
    // links share is thus read once, and faults in its content are reported once.
    auto found = mediaSeen_.find(LowerCase(relative));
    if (found != mediaSeen_.end()) return found->second;
    const auto bytes = fetch(relative);
    mediaSeen_[LowerCase(relative)] = bytes.has_value();
    // The folder decides what is checked beyond presence: meanings under Exp, pictures under
    // Images. Sounds only have to exist. The prefixes are compared exactly, so callers must spell
    // them as here.
    if (bytes && relative.rfind("Exp/", 0) == 0) checkMeaning(relative, *bytes);
    if (bytes && relative.rfind("Images/", 0) == 0)
      if (const std::string problem = PictureProblem(relative, *bytes); !problem.empty())
        error("picture " + relative + " " + problem);
    return bytes.has_value();
  }

  // The translation pop-up shows a meaning file as Windows-1256 text, line by
  // line: UTF-8 shows other letters, a closing line break an empty line.
  void checkMeaning(const std::string& relative, const std::string& text) {
    if (const int line = Utf8Line(text); line > 0)
      warning(At(relative, line) +
              ": the meaning is in UTF-8; the pop-up shows it as Windows-1256, "
              "other letters");
    if (!text.empty() && text.back() == '\n')
      warning(At(relative, int(std::count(text.begin(), text.end(), '\n'))) +
              ": the meaning ends in a line break; the pop-up shows an empty line under it");
  }

  void checkLink(const std::string& where, const std::string& page, bool marked, bool utf8,
                 const navigation::LinkEntry& link) {
    ++summary_.links;
    // In a link entry "-" stands for a value that is absent; the same sign is tested for the link
    // text and the ily text below. Without an href there is no name to look up, so the start of
    // the element's text identifies the link.
    if (link.Href == "-") {
      warning(page + ": a link without an href: " + link.ElementText.substr(0, 60));
      return;
    }
    const std::string name = FileNameOf("/" + link.Href);
    const std::string base = activities::MediaBaseName(name);
    // The search stops at the first kind found, so when an explanation exists the picture and the
    // sound are not asked for here. One of the three is enough for the link to do something.
    const bool hasMedia = media("Exp/" + base) || media("Images/" + base + ".jpg") ||
                          media("Sounds/" + base + ".wav");
    // A leading underscore marks a link that only shows or plays media, on marked and unmarked
    // pages alike. Without media it would do nothing.
    if (name.empty() || name[0] == '_') {
      if (!hasMedia) warning(where + ": no explanation, picture or sound named " + base);
      return;
    }
    // On an unmarked page a link makes the pen write its text, so what counts is that text and its
    // strokes; missing media are not reported.
    if (!marked) {
      if (activities::FindSignCommand(name))
        warning(where +
                ": a card link on an unmarked page: the pen writes its text and no card opens "
                "(a page of cards has a q in its file name)");
      if (link.LinkText == "-") {
        warning(where + ": no text to write");
        return;
      }
      if (!utf8 && HasLatinLetter(link.LinkText))
        warning(where + ": the pen word \"" + link.LinkText +
                "\" holds Latin letters, which are written as spaces");
      // The same text is shaped twice, because the main window and the speaking window prepare it
      // differently and write it at different sizes. Each result goes to its own set of glyph
      // codes and its own board.
      const std::string written =
          writing::PrepareGlyphText(writing::TextPreparation::Full, link.LinkText);
      const std::string spoken = shaping::ShapeCodePageText(link.LinkText);
      needStrokes(written, writeCodes_);
      needStrokes(spoken, bigCodes_);
      // emplace keeps the first entry, so a text that occurs on many pages is measured once and
      // reported where it was first seen.
      writtenTexts_.emplace(written, where);
      spokenTexts_.emplace(spoken, where);
      return;
    }
    const activities::SignCommand* command = activities::FindSignCommand(name);
    if (!command) return;  // a plain name on a marked page: media only
    checkCard(where, *command, link);
    // A command that opens no card has only its media to offer, so it needs one of them. Commands
    // that open a card can do without.
    if (command->card == activities::CardAction::None && !hasMedia)
      warning(where + ": no explanation, picture or sound named " + base);
    if (command->card == activities::CardAction::SpokenAnswerCard &&
        !media("Sounds/" + base + ".wav"))
      warning(where + ": the spoken card has no sound " + base + ".wav to replay");
  }

  void checkCard(const std::string& where, const activities::SignCommand& command,
                 const navigation::LinkEntry& link) {
    using activities::CardAction;
    // A split card reads its value from the element's own text and the link-text card shows the
    // link text, so neither needs the parsed ily attribute. The other cards do.
    const bool usesValue = command.card != CardAction::None &&
                           command.card != CardAction::SplitCard &&
                           command.card != CardAction::TextCardOfLinkText;
    if (usesValue && link.IlyText == "-") error(where + ": the card needs an ily attribute");
    switch (command.card) {
      case CardAction::MovieCard:
        // The ily value names the movie, so "5" asks for Data\5.Dll. An absent value has been
        // reported above and is not looked up as a movie.
        if (link.IlyText != "-") requireMovie(link.IlyText, where);
        break;
      case CardAction::SplitCard: {
        auto value = activities::ElementIlyText(link.ElementText);
        if (!value || value->empty()) error(where + ": the split card has no ily value");
        break;
      }
      case CardAction::UnderlineCard:
        if (link.IlyText != "2" && link.IlyText != "1,2" && !link.IlyText.empty())
          warning(where + ": underline marks \"" + link.IlyText + "\" draw one line, like \"\"");
        break;
      case CardAction::QuestionCard:
      case CardAction::TextCardOfLinkText:
        if (link.LinkText == "-") warning(where + ": the card shows an empty text");
        break;
      case CardAction::GapWord:
        if (link.IlyText.find(';') == std::string::npos)
          warning(where + ": the gap word has no letter positions");
        else if (activities::GapWordMarksALetter(link.IlyText))
          warning(where +
                  ": the gap word shows its missing letters on the board, in light blue, "
                  "and has no Key: the answer shows (a question card, \"+\", keeps it for Key)");
        break;
      default:
        break;
    }
  }

  // Collects the codes above the blank, each with the first text that needs it, for the message
  // about a missing file. The loop variable is unsigned so that byte C7 becomes 199, the name of
  // its file, and not a negative number.
  static void needStrokes(const std::string& glyphs, std::map<int, std::string>& codes) {
    for (unsigned char c : glyphs)
      if (c > ' ') codes.emplace(c, glyphs);
  }

  void checkAlphabetPage() {
    // The alphabet page is plain HTML in the program folder, so it is read directly and not
    // through the content source or unpack.
    auto page = files_.readAll(app_ + "\\m1\\da.htm");
    if (!page) {
      error("the alphabet page m1\\da.htm is missing");
      return;
    }
    auto links = std::make_unique<navigation::LinkList>();
    navigation::ScanLinks(*links, *page);
    for (int n = 1; n <= 28; ++n) {
      // Index 0 means that no link has this name. The letter's glyphs are collected all the same,
      // so its strokes are required even when the link is missing.
      if (navigation::FindLinkByHref(*links, std::to_string(n)) == 0)
        warning("m1\\da.htm has no link to letter " + std::to_string(n));
      const std::string glyphs = writing::PrepareGlyphText(writing::TextPreparation::LetterPopup,
                                                           writing::AlphabetLetterText(n));
      needStrokes(glyphs, bigCodes_);
      letterTexts_.emplace(glyphs, "m1\\da.htm: letter " + std::to_string(n));
    }
  }

  // Every text a player writes stays on its board at its size, measured from
  // the writing font's own metrics.
  void checkBoards() {
    const std::string file = std::string("Data\\Fonts\\") + writing::kDisplayFont + ".ttf";
    const auto bytes = files_.readAll(app_ + "\\" + file);
    if (!bytes) return;  // reported with the fonts
    const auto font = ReadFontMetrics(*bytes);
    // A font that cannot be measured only leads to a note, since the other checks do not depend on
    // its metrics.
    if (!font) {
      note(file + " is not a TrueType font the checker reads: the writing boards are not measured");
      return;
    }
    const auto& boards = WritingBoards();
    // Pairs each board with the texts written on it: 0 the main window, 1 the letter pop-up, 2 the
    // speaking window. The numbers must follow the order of WritingBoards, or texts would be
    // measured against the wrong size.
    const std::pair<const WritingBoard*, const std::map<std::string, std::string>*> written[] = {
        {&boards[0], &writtenTexts_}, {&boards[1], &letterTexts_}, {&boards[2], &spokenTexts_}};
    for (const auto& [board, texts] : written)
      for (const auto& [glyphs, where] : *texts)
        if (const std::string overflow = BoardOverflow(*font, *board, glyphs); !overflow.empty())
          warning(where + ": the text " + overflow);
  }

  // Works in two directions: every file in the folder must be readable, needed or not, and every
  // glyph code the course needs must have a file.
  void checkStrokeFiles(const std::string& folder, const std::map<int, std::string>& needed) {
    auto state = std::make_unique<SessionState>();
    for (const std::string& name : files_.listFiles(app_ + folder)) {
      // Takes the place of the program's message box, so the reader's own words become the error
      // text. A new one for each file keeps the text of an earlier file out of the message.
      LastMessageBox boxes;
      const auto outcome =
          writing::ReadStrokeFile(app_ + folder + "\\" + name, files_, boxes, *state);
      if (outcome == writing::StrokeFileOutcome::Rejected)
        error(folder.substr(1) + "\\" + name + ": " + boxes.text);
      else ++summary_.strokeFiles;
    }
    requireGlyphFiles(folder, needed, "stroke", "write");
  }

  // The tracing window's strokes, for the texts written at 144 points.
  void checkTraceFiles(const std::string& folder, const std::map<int, std::string>& needed) {
    const std::string name = folder.substr(1);
    // Tracing is optional: without the folder there is a note and no trace is required. Once the
    // folder exists, every needed glyph must have its file.
    if (!files_.folderExists(app_ + folder)) {
      note("no " + name + " folder: the tracing window has nothing to trace");
      return;
    }
    for (const std::string& file : files_.listFiles(app_ + folder)) {
      std::string fault;
      const auto trace = writing::ReadTraceFile(app_ + folder + "\\" + file, files_, &fault);
      // A trace that reads well can still be for another size. Its strokes are held against the
      // pen size of the letter pop-up, because they have to lie on letters of that size.
      if (!trace) error(name + "\\" + file + ": " + fault);
      else if (trace->fontSize != writing::kLetterPopupPen.fontSize)
        error(name + "\\" + file + " is for " + std::to_string(int(trace->fontSize)) +
              " points, not the tracing window's 144");
      else ++summary_.traceFiles;
    }
    requireGlyphFiles(folder, needed, "trace", "trace");
  }

  // A file in folder for every needed glyph code, named by the code.
  void requireGlyphFiles(const std::string& folder, const std::map<int, std::string>& needed,
                         const std::string& kind, const std::string& use) {
    // Files are named by the decimal glyph code, so code 199 in \Write is looked for as Write\199.
    // The map is ordered, so the messages come in order of code.
    for (const auto& [code, text] : needed)
      if (!files_.exists(app_ + folder + "\\" + std::to_string(code)))
        error(folder.substr(1) + " has no " + kind + " file " + std::to_string(code) +
              ", needed to " + use + " glyphs \"" + GlyphList(text) + "\"");
  }

  // Prints codes instead of the raw bytes, which are glyph positions of the display font and not
  // readable text: the bytes C7 E1 appear as "199 225".
  static std::string GlyphList(const std::string& glyphs) {
    std::string list;
    for (unsigned char c : glyphs) list += (list.empty() ? "" : " ") + std::to_string(c);
    return list;
  }

  // Runs only on the pack route, since in real mode the content comes from a folder or an address
  // and the packs are not used.
  void checkPacks() {
    for (const std::string& pack : content::PackNames()) {
      const std::string path = app_ + "\\Data\\" + pack;
      if (!files_.exists(path)) {
        error("pack Data\\" + pack + " is missing");
        continue;
      }
      int entries = 0;
      // ListPack calls the lambda for each entry, and the count is used only if the result is not
      // negative. A negative result means that the pack is broken; its number goes into the
      // message. A valid pack without entries is just noted.
      const int32_t code =
          content::ListPack(files_, path, [&](const content::PackEntryHead&) { ++entries; });
      if (code < 0)
        error("pack Data\\" + pack + " is not a valid pack (" + std::to_string(code) + ")");
      else if (entries == 0) note("pack Data\\" + pack + " holds no entry");
    }
  }

  // Both ends of run pass through here, so the summary line appears exactly once, also after an
  // early stop.
  CheckSummary finish() {
    out_ << "check: " << summary_.lessons << " lessons, " << summary_.pages << " pages, "
         << summary_.links << " links, " << summary_.pictures << " pictures, "
         << summary_.strokeFiles << " stroke files, " << summary_.traceFiles << " trace files; "
         << summary_.errors << " errors, " << summary_.warnings << " warnings\n";
    return summary_;
  }

  platform::FileSystem& files_;
  std::string app_;
  std::ostream& out_;
  CheckSummary summary_;
  bool realMode_ = true;
  bool alwaysUpdate_ = false;
  bool downloadRoute_ = false;
  bool swfPlayerChecked_ = false;  // said once at most
  std::string level_ = "1";
  // Language number to folder name. The map keeps the numbers in order, so indexes and language
  // files are reported from the lowest number up.
  std::map<int, std::string> languages_;
  // Null until readSettings has succeeded; fetch and unpack use it without a test, so they may not
  // be called earlier.
  std::unique_ptr<ContentSource> source_;
  std::set<int> checkedLessons_;
  std::map<std::string, bool> mediaSeen_;
  // Glyph codes the main window's pen needs, each with the first text that uses it. Their strokes
  // lie in Write.
  std::map<int, std::string> writeCodes_;
  // Glyph codes for the 144-point texts of the letter pop-up and the speaking window together.
  // They are looked up twice, in Write\BGF for strokes and in Write\Trace for traces.
  std::map<int, std::string> bigCodes_;
  // Glyph strings each player writes, with where they come from.
  std::map<std::string, std::string> writtenTexts_;  // main window, 48 points
  std::map<std::string, std::string> letterTexts_;   // letter pop-up, 144 points
  std::map<std::string, std::string> spokenTexts_;   // speaking window, 144 points
};

}  // namespace

// Uses a new Checker for each call, so nothing is carried over from one course to the next.
// Problems in the course are reported through out and the returned counts.
CheckSummary CheckCourse(platform::FileSystem& files, const std::string& appFolder,
                         std::ostream& out) {
  return Checker(files, appFolder, out).run();
}

}  // namespace velora::tools
