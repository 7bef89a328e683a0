// Form3's controls, its load and unload steps and its three label buttons.
#include "navigation/lesson_index.h"

#include "content/content_store.h"
#include "navigation/main_window.h"
#include "navigation/page_names.h"
#include "navigation/shutdown.h"
#include "platform/toolkit.h"
#include "shaping/shaping.h"
#include "shell/loading_flags.h"
#include "shell/product_texts.h"

namespace velora {

using platform::Alignment;
using platform::Control;
using platform::ControlKind;
using platform::Font;

using platform::kBlack;
using platform::kWhite;

namespace {

constexpr platform::Colour kLightGrey = 0xE0E0E0;

// atoi gives 0 for an empty or non-numeric tag, so such a label counts as not highlighted.
int TagNumber(const Control& label) { return std::atoi(label.tag().c_str()); }

}  // namespace

Form3::Form3(VeloraApp& app)
    : Window(app.toolkit(), "Form3"),
      app_(app),
      WB1(add<platform::Browser>("WB1")),
      Label1(add<Control>(ControlKind::Label, "Label1")),
      Command2(add<Control>(ControlKind::Label, "Command2")),
      Command1(add<Control>(ControlKind::Label, "Command1")),
      Label2(add<Control>(ControlKind::Label, "Label2")),
      Label3(add<Control>(ControlKind::Label, "Label3")),
      Label4(add<Control>(ControlKind::Label, "Label4")) {
  // Names for assistive technology where no caption says it.
  setAccessibleName("Lesson index");
  WB1.setAccessibleName("Lessons");
  designControls();
  // The handlers capture this, so they are valid only as long as the window object exists.
  WB1.BeforeNavigate = [this](const std::string& url, bool& cancel) {
    WB1_BeforeNavigate(url, cancel);
  };
  WB1.DocumentComplete = [this](const std::string&) { WB1_DocumentComplete(); };
  Label1.Click = [this] { Label1_Click(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command1.MouseMove = [this](int, int, double, double) { Command1_MouseMove(); };
  Command2.MouseMove = [this](int, int, double, double) { Command2_MouseMove(); };
  MouseMove = [this](int, int, double, double) { Form_MouseMove(); };
  // The close box does the same as Command2: it hides all windows, not just this one.
  CloseBox = [this] { Command2_Click(); };
}

void Form3::WB1_DocumentComplete() { shell::SetLoadingFlag(app_, shell::kFlagVisible, false); }

// The title window is shown only if it is loaded; the index hides in either case.
void Form3::Label1_Click() {
  if (platform::Window* title = app_.loaded(WindowId::Form4)) title->show();
  hide();
}

// With no page to show the index stays in front, so the learner can choose
// again (hiding it would leave only the disabled main window).
void Form3::Command1_Click() {
  if (app_.window<Form1>().OpenLessonPage()) hide();
}

void Form3::Command2_Click() { navigation::HideAllWindows(app_); }

void Form3::Command1_MouseMove() { hoverOver(Command1); }

void Form3::Command2_MouseMove() { hoverOver(Command2); }

void Form3::designControls() {
  setBorder(platform::BorderStyle::None);
  setShowInTaskbar(false);
  setControlBox(false);
  setState(platform::WindowState::Maximized);
  setBackColour(0x004080);
  move(0, 0, 12000, 9000);

  WB1.move(600, 720, 10800, 7080);
  Label1.move(3000, 60, 6000, 600);
  Label1.setFont(Font{"a02", 20});
  Command2.move(240, 8280, 2400, 480);
  Command1.move(9360, 8280, 2400, 480);
  // Hidden until ReadLessonList shows it, as there is no lesson to go back to before one is
  // chosen.
  Command1.setVisible(false);
  for (Control* button : {&Command2, &Command1}) {
    button->setFont(Font{"a02", 14});
    button->setForeColour(kLightGrey);
    // The tag holds the hover state: "0" is normal, "1" highlighted. hoverOver and Form_MouseMove
    // both go by it.
    button->setTag("0");
  }
  Label4.move(3000, 7860, 6000, 360);
  Label2.move(3000, 8220, 6000, 360);
  Label3.move(3000, 8580, 6000, 360);
  for (Control* line : {&Label2, &Label3, &Label4}) line->setFont(Font{"a02", 12});
  Label4.setCaption(shaping::ShapeForFont(texts::kLevelDesign));
  for (Control* label : {&Label1, &Command2, &Command1, &Label2, &Label3, &Label4}) {
    label->setAlignment(Alignment::Center);
    label->setTransparent(true);
  }
  Label1.setForeColour(kWhite);
  for (Control* line : {&Label2, &Label3, &Label4}) line->setForeColour(kWhite);
}

// Prepares the index page and only then shows it. The working path comes first because the main
// window unpacks into that file; the images are fetched from what was unpacked, and the browser is
// sent there last. A damaged or missing index needs no branch here, since the failure page is
// written to the same file.
void Form3::Load() {
  SessionState& state = app_.state;
  state.WindowLoaded[3] = true;
  Command2.setCaption(shaping::ShapeForFont(texts::kIndexQuit));
  Command1.setCaption(shaping::ShapeForFont(texts::kIndexBack));
  Label1.setCaption(shaping::ShapeForFont(texts::kIndexHome));
  Label2.setCaption(shaping::ShapeForFont(texts::kIndexCredit1));
  Label3.setCaption(shaping::ShapeForFont(texts::kIndexCredit2));
  // The check keeps the index into kLevelNames within 1 to 4. For any other level Label4 keeps the
  // caption given in designControls.
  if (state.CourseLevel >= 1 && state.CourseLevel <= 4)
    Label4.setCaption(shaping::ShapeForFont(texts::kLevelNames[state.CourseLevel]));

  Form1& main = app_.window<Form1>();
  // Level 1 with the language folder "Eng" gives the content root followed by "/m1/Engindex.s".
  const std::string index = state.ContentRoot + "/m" + std::to_string(state.CourseLevel) + "/" +
                            state.LanguageFolder + "index.s";
  state.WorkingPagePath = navigation::WorkingPageOf(app_.ProgramPath());
  main.UnpackIntoWorkingFile(index);
  content::ContentStore store = main.contentStore();
  // Done before navigating, so that the page's images are in place when the browser asks for them.
  content::FetchPageImages(store, state.WorkingPagePath);
  toolkit().doEvents();
  WB1.navigate(state.WorkingPagePath);
  toolkit().doEvents();
  // Hidden last, so the title stays up while the index page is being fetched and unpacked.
  if (platform::Window* title = app_.loaded(WindowId::Form4)) title->hide();
}

void Form3::Unload() { app_.state.WindowLoaded[3] = false; }

// Mouse moves arrive in a stream; the tag makes the first one do the work and the rest return at
// once, until Form_MouseMove sets it back to "0".
void Form3::hoverOver(Control& label) {
  if (TagNumber(label) != 0) return;
  label.setTag("1");
  label.setForeColour(kWhite);
}

// Called for movement over the window itself, which means the pointer has left the labels. Only a
// label tagged "1" is changed, so one never hovered over keeps its light grey from designControls,
// while one that was turns black.
void Form3::Form_MouseMove() {
  for (Control* label : {&Command2, &Command1}) {
    if (TagNumber(*label) != 1) continue;
    label->setTag("0");
    label->setForeColour(kBlack);
  }
}

}  // namespace velora
