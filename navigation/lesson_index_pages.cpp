// Choosing a lesson on the index page: WB1's before-navigation rules and
// ReadLessonList.
#include <optional>

#include "common/path_helpers.h"
#include "navigation/lesson_index.h"
#include "navigation/lesson_list.h"
#include "navigation/local_documents.h"
#include "navigation/main_window.h"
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
  const std::optional<std::string> text =
      app_.platform.files.exists(list) ? app_.platform.files.readAll(list) : std::nullopt;
  if (!text) {
    toolkit().messageBox("file not found");
  } else {
    state.LessonCount = navigation::ReadLessonLines(*text, state.ContentRoot, state);
    app_.window<Form1>().SetLessonTitle(*n);
  }
  Command1.setVisible(true);
}

}  // namespace velora
