// PrintCurrentPage: the page unpacked again, a print script put before its
// closing body tag, the print versions of two pictures, then the hidden
// browser WB5 loads it and the print dialog opens for it.
#include <string_view>
#include <utility>

#include "common/path_helpers.h"
#include "content/container.h"
#include "navigation/local_documents.h"
#include "navigation/main_window.h"
#include "navigation/page_names.h"
#include "platform/browser.h"
#include "platform/host/file_system.h"
#include "platform/toolkit.h"

namespace velora {

namespace {

// Matches are looked up in lowered copies, but the pieces between them come from the original
// text, so their case is kept; this needs lowering to leave lengths unchanged. With "/pen.gif" to
// "/pen2.gif", "a/PEN.gif" matches at 1, start becomes 9 and the result is "a/pen2.gif". The
// searched string must not be empty, or start would stand still.
std::string ReplaceAllIgnoringCase(const std::string& text, std::string_view from,
                                   std::string_view to) {
  const std::string lower = LowerCase(text);
  const std::string lowerFrom = LowerCase(from);
  std::string result;
  size_t start = 0;
  for (size_t at = lower.find(lowerFrom); at != std::string::npos;
       at = lower.find(lowerFrom, start)) {
    result.append(text, start, at - start);
    result.append(to);
    start = at + from.size();
  }
  result.append(text, start, std::string::npos);
  return result;
}

}  // namespace

void Form1::PrintCurrentPage() {
  SessionState& state = app_.state;
  platform::FileSystem& files = app_.platform.files;
  const int lesson = state.CurrentLesson;
  // An index outside the list gives an empty entry, whose packed name is just "s".
  const bool inList = lesson >= 0 && lesson < static_cast<int>(state.LessonPages.size());
  const std::string packed = navigation::PackedPageName(inList ? state.LessonPages[lesson] : "");
  state.WorkingPagePath = navigation::WorkingPageOf(app_.ProgramPath());
  content::UnpackContainer(files, packed, state.WorkingPagePath, platform::Durability::Unsynced);
  toolkit().doEvents();

  // An unreadable working page becomes an empty text, which has no closing body tag and so ends in
  // the message below.
  std::string text = files.readAll(state.WorkingPagePath).value_or("");
  files.remove(state.WorkingPagePath);
  const size_t body = LowerCase(text).find("</body>");
  if (body == std::string::npos) {
    toolkit().messageBox("Can not print this page! Error no 2");
    return;
  }
  text.insert(body, platform::kPrintScript);
  text = ReplaceAllIgnoringCase(text, "/voice.gif", "/voice2.gif");
  text = ReplaceAllIgnoringCase(text, "/pen.gif", "/pen2.gif");
  files.writeAll(state.WorkingPagePath, text);
  // Must be set before navigate: WB5_BeforeNavigate cancels a navigation that finds it false.
  printNavigation_ = true;
  WB5.navigate(state.WorkingPagePath);
  Timer5.setOn(true);
}

void Form1::WB5_BeforeNavigate(const std::string& url, bool& cancel) {
  // The exchange spends the permission even if the address is then refused. The first navigation
  // after a print goes on to the document test; a second finds false and is cancelled without one.
  cancel = !std::exchange(printNavigation_, false) ||
           !navigation::IsCourseDocument(app_.state, app_.platform.files, url);
}

}  // namespace velora
