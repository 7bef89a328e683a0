#pragma once
// Form1, the main lesson window: the lesson page in WB1, the toolbar movie F1,
// the page panel movie Flash1, the lesson bar, the exercise panel P5 and the
// writing player's hidden controls in Frame1.
//
// Member functions are spread over files by job:
//   main_window_design.cpp   the controls, their places and looks
//   main_window_load.cpp     load and unload steps, the timers, ClearFile
//   main_window_pages.cpp    OpenLessonPage, the layouts, the lesson title
//   main_window_lesson_bar.cpp  ShowLessonBar, its clicks and blinking
//   main_window_toolbar.cpp  the toolbar commands and their guard
//   main_window_print.cpp    PrintCurrentPage
// Places are pixels of the window; controls inside a container are placed
// relative to it. Controls are created back to front.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/content_store.h"
#include "navigation/link_list.h"
#include "navigation/page_activities.h"
#include "navigation/retrieval_texts.h"
#include "platform/browser.h"
#include "platform/canvas.h"
#include "platform/control.h"
#include "platform/media_player.h"
#include "platform/movie_player.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "shell/velora_app.h"

namespace velora {

class Form1 : public platform::Window, public content::ContentHost {
 public:
  static constexpr WindowId kId = WindowId::Form1;
  static constexpr int kLessonBarSize = 29;

  explicit Form1(VeloraApp& app);
  ~Form1() override;

  void Load() override;
  void Unload() override;

  // Page opener and lesson bar. False when there was no page to show (the
  // lesson index is then in front).
  bool OpenLessonPage();
  void ShowLessonBar();
  void ApplyPageLayout(int layout);
  void SetLessonTitle(int lesson);

  // Toolbar (F1's commands) and printing.
  void ToolbarCommand(const std::string& command);
  void PrintCurrentPage();

  // Empties the pack route's cache folders; with removeAll removes them too.
  void ClearFile(bool removeAll);

  // Page activities; they do nothing until activities are installed.
  void setActivities(std::unique_ptr<Form1Activities> activities);
  Form1Activities* activities() const { return activities_.get(); }
  void fNameFactory(const std::string& name);
  void SetFramePic(int id);
  void StopWriting();
  void ShowLinkMedia(const std::string& name);

  // content::ContentHost
  void setStatus(const std::string& caption) override;
  void pumpEvents() override;
  void stopSoundPlayer() override;
  void retrievalFailed(const content::RetrievalFailure& failure) override;
  void downloadProgress(const std::string& file, std::uint64_t received,
                        std::optional<std::uint64_t> total) override;

  VeloraApp& app() const { return app_; }
  // The content store, with this window as its host.
  content::ContentStore contentStore();
  // What the store keeps for the run (every store of the run shares it).
  content::ContentSession& contentSession() { return contentSession_; }
  // Fetches a packed page (or the lesson index) and unpacks it into the
  // working file; when its retrieval failed or the file is damaged (missing,
  // a folder, empty, no container, cut short), the working file becomes the
  // failure page, which the browser sent there shows.
  void UnpackIntoWorkingFile(const std::string& packedName);

  // The links of the page shown (LoadHtmlTag rebuilds it for every page).
  navigation::LinkList LinkList;

  // True while the speaking practice window is loaded (it sets and clears it).
  bool FrmNewOpen = false;

 private:
  void designWindow();
  void designTopRow();
  void designSidePanel();
  void designExercisePanel();
  void designLessonBar();
  void designHiddenFrame();
  void nameForAssistiveTechnology();
  void wireEvents();

  // Handlers of the design's events.
  void lblLesson_Click(int index);
  void Form_QueryUnload();  // the window manager's close request
  void Timer1_Timer();      // the exit timer
  void Timer2_Timer();      // blinks the current page's number
  void Timer3_Timer();      // shows the letter pop-up
  void Timer4_Timer();      // removes the working file of the page shown
  void Timer5_Timer();
  void WB1_DocumentComplete();
  // WB5 goes only where PrintCurrentPage sends it.
  void WB5_BeforeNavigate(const std::string& url, bool& cancel);
  void F1_FSCommand(const std::string& command, const std::string& args);
  // The page keys: the arrows and Page Up/Down turn pages as the toolbar's
  // arrows do; Escape closes the link pop-ups.
  bool Form_KeyPreview(int keyCode);
  void resetSidePanelCaptions();
  void closePopups();

  const navigation::RetrievalTexts& retrievalTexts();

  VeloraApp& app_;
  std::unique_ptr<Form1Activities> activities_;
  content::ContentSession contentSession_;
  // The last failed retrieval, while a page is fetched.
  std::optional<content::RetrievalFailure> lastFailure_;
  // The download texts of the explanation language, and that language.
  std::string retrievalTextsLanguage_;
  std::optional<navigation::RetrievalTexts> retrievalTexts_;
  // WB5 goes only where PrintCurrentPage sends it: set just before, taken by
  // the next navigation of WB5.
  bool printNavigation_ = false;

 public:
  // Controls, in creation order (back to front; the two control arrays are
  // made last, over the rest). Arrays are indexed as in the design; unused
  // indexes are null.
  platform::Control& Image2;
  platform::Control& Image3;
  platform::Control& img9;
  platform::Control& lblTitle;
  platform::Control& lblTitleEnglish;
  platform::Control& Label9;
  platform::Browser& WB1;
  platform::Browser& WB5;
  platform::MoviePlayer& F1;
  std::array<platform::Control*, 6> Label15{};
  platform::Control& Label1;
  platform::Control& Label2;
  platform::MoviePlayer& Flash1;
  // The exercise panel and what lies in it.
  platform::PictureBox& P5;
  platform::PictureBox& P2;
  platform::Control& Command3;
  platform::Control& Command4;
  platform::MoviePlayer& Flash2;
  platform::PictureBox& Picture1;
  platform::Control& Label17;
  platform::Control& Label16;
  platform::Control& Command1;
  platform::Control& Command2;
  std::array<platform::Control*, kLessonBarSize + 1> lblLesson{};
  platform::Control& lblStatus;
  platform::Control& Image4;
  platform::MediaPlayer& mp1;
  platform::ListControl& List1;
  // The hidden frame: writing player controls, the file list, word-card labels.
  platform::Control& Frame1;
  platform::PictureBox& P1;
  platform::PictureBox& P4;
  platform::Control& Tx1;
  platform::Control& Command20;
  platform::Control& Cmd17;
  platform::ListControl& CB4;
  platform::Timer& Tmr2;
  platform::Control& Shape1;
  platform::ListControl& File1;
  platform::Control& Label3;
  platform::Control& Label4;
  platform::Control& Label5;
  platform::Control& Label6;
  platform::Control& Label7;
  platform::Control& Label8;
  platform::Control& Label10;
  platform::Control& Label11;
  platform::Control& Label12;
  platform::Control& Label13;
  platform::Control& Label14;
  platform::Control& Image1;
  platform::Timer& Timer1;
  platform::Timer& Timer2;
  platform::Timer& Timer3;
  platform::Timer& Timer4;
  platform::Timer& Timer5;
};

}  // namespace velora
