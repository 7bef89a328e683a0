// OpenLessonPage and what it arranges: the page layouts, the lesson title, the
// side panel's captions, the pop-ups it closes and the working file's removal.
#include "common/path_helpers.h"
#include "navigation/card_tags.h"
#include "navigation/lesson_index.h"
#include "navigation/main_window.h"
#include "navigation/page_names.h"
#include "navigation/shutdown.h"
#include "platform/host/file_system.h"
#include "platform/toolkit.h"
#include "shaping/shaping.h"
#include "shell/loading_flags.h"
#include "shell/product_texts.h"

namespace velora {

bool Form1::OpenLessonPage() {
  SessionState& state = app_.state;
  shell::SetLoadingFlag(app_, shell::kFlagVisible, true);
  mp1.stop();
  Command3.setTag(cards::kQuestion);

  bool outside = false;
  if (state.CurrentLesson < 1) {
    state.CurrentLesson = 1;
    outside = true;
  } else if (state.CurrentLesson > state.LessonCount) {
    state.CurrentLesson = state.LessonCount;
    outside = true;
  }
  if (outside) {
    // No page to show: back to the lesson index.
    setEnabled(false);
    ShowLessonBar();
    Form3& index = app_.window<Form3>();
    index.show();
    index.setFocus();
    lblStatus.setCaption("");
    shell::SetLoadingFlag(app_, shell::kFlagVisible, false);
    return false;
  }

  // The reset inside ShowLessonBar runs before the new page's kind is known,
  // so it writes CurrentWritingText by the kind of the page shown so far. The
  // word follows the page opened instead: a marked page keeps the word of the
  // last unmarked page (its panel's "sho" writes it again), an unmarked page
  // starts without one. Both are set right once the kind is known.
  const std::string word = state.CurrentWritingText;
  const bool resetWritesWord = state.UnmarkedPage;
  ShowLessonBar();
  const std::string& page = state.LessonPages[state.CurrentLesson];
  UnpackIntoWorkingFile(navigation::PackedPageName(page));
  state.CurrentPagePath = state.WorkingPagePath;
  content::ContentStore store = contentStore();
  content::FetchPageImages(store, state.CurrentPagePath);
  toolkit().doEvents();
  state.UnmarkedPage = LowerCase(FileNameOf(page)).find('q') == std::string::npos;
  if (!state.UnmarkedPage) state.CurrentWritingText = word;
  else if (!resetWritesWord) state.CurrentWritingText = "";
  state.ProgramNavigation = true;
  WB1.navigate(state.CurrentPagePath);
  // While the page loads: nothing is drawn, nor raised by the browser, before
  // the next turn of the event loop.
  ApplyPageLayout(state.PageLayouts[state.CurrentLesson]);
  navigation::LoadHtmlTag(LinkList, app_.platform.files, state.CurrentPagePath);
  show();
  if (platform::Window* index = app_.loaded(WindowId::Form3)) index->hide();
  shell::SetLoadingFlag(app_, shell::kFlagVisible, false);
  setEnabled(true);
  setFocus();
  toolkit().doEvents();
  lblStatus.setCaption("");
  resetSidePanelCaptions();
  return true;
}

void Form1::ApplyPageLayout(int layout) {
  // Nothing is drawn before this returns: the page stays shown throughout (a
  // hidden view would have to draw the page afresh).
  const bool panel = layout != 1;
  // The layout's frame shows; the other goes out of sight.
  platform::Control& unused = panel ? Image3 : Image2;
  unused.setVisible(false);
  unused.setTop(1000);
  if (panel) {
    WB1.move(35, 75, 561, 478);
    Image2.move(2, 50);
    Image2.setVisible(true);
  } else {
    WB1.move(72, 80, 713, 465);
    Image3.move(-8, 64, 804, 494);
    Image3.setVisible(true);
  }
  platform::Control* sidePanel[] = {&Label1,  &Label2,  &P5,      &img9,    &Flash1,
                                    &Label3,  &Label4,  &Label6,  &Label7,  &Label8,
                                    &Label10, &Label11, &Label12, &Label13, &Image1};
  for (platform::Control* control : sidePanel) control->setVisible(panel);
  Command2.setVisible(!panel);
  if (panel) {
    P5.move(616, 208);
    P5.setBackColour(0xFFFFFF);
  } else {
    P5.move(620, 24);
    P5.setBackColour(0xFF8080);
  }
  SetFramePic(0);
  WB1.setVisible(true);
}

void Form1::SetLessonTitle(int lesson) {
  const bool ordinal = lesson >= 1 && lesson < static_cast<int>(texts::kLessonOrdinals.size());
  std::string title(texts::kLessonWord);
  if (ordinal) title += texts::kLessonOrdinals[lesson];
  lblTitle.setCaption(shaping::ShapeForFont(title));
  const auto& titles = app_.state.LessonTitles;
  const bool listed = lesson >= 0 && lesson < static_cast<int>(titles.size());
  lblTitleEnglish.setCaption(listed ? titles[lesson] : std::string());
}

void Form1::resetSidePanelCaptions() {
  Label1.setCaption(shaping::ShapeForFont(texts::kSideHeading));
  Label6.setCaption(shaping::ShapeForFont(texts::kCardWord));
  Label7.setCaption(shaping::ShapeForFont(texts::kCardMeaning));
  Label8.setCaption(shaping::ShapeForFont(texts::kCardPicture));
  Label10.setCaption(shaping::ShapeForFont(texts::kCardSound));
  for (platform::Control* label : {&Label2, &Label3, &Label4, &Label11, &Label13})
    label->setCaption("");
}

void Form1::closePopups() { navigation::CloseLinkPopups(app_); }

void Form1::WB1_DocumentComplete() { Timer4.setOn(true); }

void Form1::Timer4_Timer() {
  app_.platform.files.remove(app_.state.WorkingPagePath);
  Timer4.setOn(false);
}

}  // namespace velora
