#pragma once
// Form3, the lesson index window: the index page of the course level in WB1.
// Following one of its links chooses a lesson: its list of pages is read and
// its first page opens in the main window.
//
//   lesson_index.cpp          the controls, load and unload, the labels' clicks and hover
//   lesson_index_pages.cpp  WB1's events and ReadLessonList
#include <string>

#include "platform/browser.h"
#include "platform/control.h"
#include "platform/window.h"
#include "shell/velora_app.h"

namespace velora {

class Form3 : public platform::Window {
 public:
  static constexpr WindowId kId = WindowId::Form3;
  // Lesson numbers of a course level.
  static constexpr int kLastLesson = 33;

  explicit Form3(VeloraApp& app);

  void Load() override;
  void Unload() override;

  // f: the file name of the followed link.
  void ReadLessonList(const std::string& f);

 private:
  void designControls();
  void hoverOver(platform::Control& label);

  // Handlers of the design's events.
  void WB1_BeforeNavigate(const std::string& url, bool& cancel);
  void WB1_DocumentComplete();
  void Label1_Click();
  void Command1_Click();
  void Command2_Click();
  void Command1_MouseMove();
  void Command2_MouseMove();
  void Form_MouseMove();

  VeloraApp& app_;

 public:
  platform::Browser& WB1;
  platform::Control& Label1;
  platform::Control& Command2;
  platform::Control& Command1;
  platform::Control& Label2;
  platform::Control& Label3;
  platform::Control& Label4;
};

}  // namespace velora
