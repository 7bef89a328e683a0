// Choosing a lesson on the index page: WB1's before-navigation rules and
// ReadLessonList.
#include <optional>

#include "common/path_helpers.h"
#include "navigation/lesson_index.h"
#include "navigation/lesson_list.h"
#include "navigation/local_documents.h"
#include "navigation/main_window.h"
#include "navigation/retrieval_texts.h"
#include "platform/host/file_system.h"
#include "platform/toolkit.h"

namespace velora {

namespace {

// The lesson number of a link's file name: its characters from the third on,
// all digits. Numbers too long for 32 bits count as very large.
std::optional<int> LessonNumberOf(const std::string& fileName) {
  if (fileName.size() < 3) return std::nullopt;
  int64_t n = 0;
  for (size_t i = 2; i < fileName.size(); ++i) {
    const char c = fileName[i];
    if (c < '0' || c > '9') return std::nullopt;
    n = std::min<int64_t>(n * 10 + (c - '0'), INT32_MAX);
  }
  return static_cast<int>(n);
}

// The text of a lesson list file, or why it cannot be used.
navigation::ListFault ReadListFile(const platform::FileSystem& files, const std::string& path,
                                   std::string& text) {
  if (files.folderExists(path)) return navigation::ListFault::Folder;
  if (!files.exists(path)) return navigation::ListFault::Missing;
  std::optional<std::string> bytes = files.readAll(path);
  if (!bytes) return navigation::ListFault::Unreadable;
  text = std::move(*bytes);
  return navigation::ListFaultOf(text);
}

}  // namespace

void Form3::WB1_BeforeNavigate(const std::string& url, bool& cancel) {
  const std::string u = LowerCase(url);
  if (u.find(".dll") != std::string::npos || u == "http:///" ||
      u.find("index.htm") != std::string::npos || u.find("c.htm") != std::string::npos) {
    cancel = !navigation::IsCourseDocument(app_.state, app_.platform.files, url);
    return;
  }
  cancel = true;
  ReadLessonList(FileNameOf(u));
  app_.state.CurrentLesson = 1;
  app_.window<Form1>().OpenLessonPage();
}

void Form3::ReadLessonList(const std::string& f) {
  SessionState& state = app_.state;
  const std::optional<int> n = LessonNumberOf(f);
  if (!n) return;
  if (*n > kLastLesson) {
    toolkit().messageBox("لا يتم إنشاء هذا الدرس");
    return;
  }
  const std::string list = app_.ProgramPath() + "\\Data\\L" + std::to_string(state.CourseLevel) +
                           "\\" + std::to_string(*n) + ".inf";
  std::string text;
  const navigation::ListFault fault = ReadListFile(app_.platform.files, list, text);
  if (fault == navigation::ListFault::Missing) {
    toolkit().messageBox("file not found");
  } else if (fault != navigation::ListFault::None) {
    // The program's own file damaged: the lesson list stays as it was.
    toolkit().messageBox(navigation::DamagedListText(
        navigation::ReadRetrievalTexts(app_.platform.files, state), *n, fault));
  } else {
    state.LessonCount = navigation::ReadLessonLines(text, state.ContentRoot, state);
    app_.window<Form1>().SetLessonTitle(*n);
  }
  Command1.setVisible(true);
}

}  // namespace velora
