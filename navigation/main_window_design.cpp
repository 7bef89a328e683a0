// Form1's controls: their places, sizes and looks.
#include "navigation/main_window.h"

#include "navigation/card_tags.h"
#include "shell/product_texts.h"

namespace velora {

using platform::Alignment;
using platform::BorderStyle;
using platform::Browser;
using platform::Control;
using platform::ControlKind;
using platform::Font;
using platform::ListControl;
using platform::MediaPlayer;
using platform::MoviePlayer;
using platform::PictureBox;
using platform::Timer;

using platform::kBlack;
using platform::kWhite;

namespace {

// Colours hold blue in the high byte and red in the low one, so 0xC1E3F0 is red F0, green E3, blue
// C1: a pale cream.
constexpr platform::Colour kWindowBack = 0xC1E3F0;
// Load gives F1 this value again in decimal, 12635595, so a change here has to be made there too.
constexpr platform::Colour kToolbarBack = 0xC0CDCB;
constexpr platform::Colour kPanelBlue = 0xFF8080;
constexpr platform::Colour kBoardTeal = 0x404000;
constexpr int kOffScreen = 2000;

}  // namespace

// Each initializer has the window create a control and keeps a reference to it for the design
// steps. Timer2 alone starts switched on, as it blinks the current page's number; its handler
// returns at once while CurrentLesson lies outside the bar.
Form1::Form1(VeloraApp& app)
    : Window(app.toolkit(), "Form1"),
      app_(app),
      Image2(add<Control>(ControlKind::Image, "Image2")),
      Image3(add<Control>(ControlKind::Image, "Image3")),
      img9(add<Control>(ControlKind::Image, "img9")),
      lblTitle(add<Control>(ControlKind::Label, "lblTitle")),
      lblTitleEnglish(add<Control>(ControlKind::Label, "lblTitleEnglish")),
      Label9(add<Control>(ControlKind::Label, "Label9")),
      WB1(add<Browser>("WB1")),
      WB5(add<Browser>("WB5")),
      F1(add<MoviePlayer>("F1")),
      Label1(add<Control>(ControlKind::Label, "Label1")),
      Label2(add<Control>(ControlKind::Label, "Label2")),
      Flash1(add<MoviePlayer>("Flash1")),
      P5(add<PictureBox>("P5")),
      P2(add<PictureBox>("P2")),
      Command3(add<Control>(ControlKind::Button, "Command3")),
      Command4(add<Control>(ControlKind::Button, "Command4")),
      Flash2(add<MoviePlayer>("Flash2")),
      Picture1(add<PictureBox>("Picture1")),
      Label17(add<Control>(ControlKind::Label, "Label17")),
      Label16(add<Control>(ControlKind::Label, "Label16")),
      Command1(add<Control>(ControlKind::Button, "Command1")),
      Command2(add<Control>(ControlKind::Button, "Command2")),
      lblStatus(add<Control>(ControlKind::Label, "lblStatus")),
      Image4(add<Control>(ControlKind::Image, "Image4")),
      mp1(add<MediaPlayer>("mp1")),
      List1(add<ListControl>(ControlKind::ListBox, "List1")),
      Frame1(add<Control>(ControlKind::Frame, "Frame1")),
      P1(add<PictureBox>("P1")),
      P4(add<PictureBox>("P4")),
      Tx1(add<Control>(ControlKind::TextBox, "Tx1")),
      Command20(add<Control>(ControlKind::Button, "Command20")),
      Cmd17(add<Control>(ControlKind::Button, "Cmd17")),
      CB4(add<ListControl>(ControlKind::ComboBox, "CB4")),
      Tmr2(add<Timer>("Tmr2", 20, false)),
      Shape1(add<Control>(ControlKind::Shape, "Shape1")),
      File1(add<ListControl>(ControlKind::FileList, "File1")),
      Label3(add<Control>(ControlKind::Label, "Label3")),
      Label4(add<Control>(ControlKind::Label, "Label4")),
      Label5(add<Control>(ControlKind::Label, "Label5")),
      Label6(add<Control>(ControlKind::Label, "Label6")),
      Label7(add<Control>(ControlKind::Label, "Label7")),
      Label8(add<Control>(ControlKind::Label, "Label8")),
      Label10(add<Control>(ControlKind::Label, "Label10")),
      Label11(add<Control>(ControlKind::Label, "Label11")),
      Label12(add<Control>(ControlKind::Label, "Label12")),
      Label13(add<Control>(ControlKind::Label, "Label13")),
      Label14(add<Control>(ControlKind::Label, "Label14")),
      Image1(add<Control>(ControlKind::Image, "Image1")),
      Timer1(add<Timer>("Timer1", 500, false)),
      Timer2(add<Timer>("Timer2", 1200, true)),
      Timer3(add<Timer>("Timer3", 500, false)),
      Timer4(add<Timer>("Timer4", 5000, false)),
      Timer5(add<Timer>("Timer5", 500, false)) {
  // Label15 counts from 0 but lblLesson from 1, as the lesson pages do, so lblLesson[0] is not set
  // here. Both arrays must be filled before the steps below, which dereference their entries.
  for (int i = 0; i < 6; ++i) Label15[i] = &add<Control>(ControlKind::Label, "Label15", i);
  for (int i = 1; i <= kLessonBarSize; ++i)
    lblLesson[i] = &add<Control>(ControlKind::Label, "lblLesson", i);
  designWindow();
  designTopRow();
  designSidePanel();
  designExercisePanel();
  designLessonBar();
  designHiddenFrame();
  nameForAssistiveTechnology();
  wireEvents();
}

Form1::~Form1() = default;

// The window's own size is given at 15 units to the pixel, 11865 by 8040, while the controls
// inside it are placed in pixels. The lesson bar's top of 576 lies below the 536 pixel height, so
// it relies on the maximized state to be seen.
void Form1::designWindow() {
  setScaleMode(platform::ScaleMode::Pixels);
  setBorder(BorderStyle::None);
  setControlBox(false);
  setBackColour(kWindowBack);
  setCaption(std::string(texts::kSeriesTitle));
  move(0, 0, 791 * 15, 536 * 15);
  setState(platform::WindowState::Maximized);
  // Page frames wait below the visible area until a layout moves one in.
  Image2.move(2, 1000, 610, 520);
  // ApplyPageLayout gives Image3 all four values again but Image2 only a left and a top, so
  // Image2's 610 by 520 is decided here alone.
  Image3.move(-8, 1000, 804, 494);
  Image4.move(488, 40, 32, 32);
  Image4.setVisible(false);
}

// What a screen reader calls the controls that no caption names.
void Form1::nameForAssistiveTechnology() {
  WB1.setAccessibleName("Lesson page");
  WB5.setAccessibleName("Print copy");
  F1.setAccessibleName("Toolbar");
  Flash1.setAccessibleName("Page panel");
  P5.setAccessibleName("Exercise panel");
  P2.setAccessibleName("Card board");
  Flash2.setAccessibleName("Exercise card");
  Picture1.setAccessibleName("Blackboard");
  // Command1 and Command4 carry only the pictures set in Load, and Command2's caption is a bare X,
  // so none of them has a caption that says what it does.
  Command1.setAccessibleName("Eraser");
  Command2.setAccessibleName("Close the exercise");
  Command4.setAccessibleName("Replay");
  for (int i = 1; i <= kLessonBarSize; ++i)
    lblLesson[i]->setAccessibleName("Page " + std::to_string(i));
}

void Form1::designTopRow() {
  lblTitle.move(40, 0, 545, 69);
  lblTitle.setFont(Font{"a02", 27.75});
  lblTitle.setForeColour(0x4B162B);
  lblTitle.setAlignment(Alignment::Center);
  lblTitle.setTransparent(true);

  // The zero size is only a start: with auto-size on, the label takes its extent from the caption
  // that SetLessonTitle sets.
  lblTitleEnglish.move(8, 8, 0, 0);
  lblTitleEnglish.setAutoSize(true);
  lblTitleEnglish.setFont(Font{"Times New Roman", 18});
  lblTitleEnglish.setForeColour(0x3D5E0F);
  lblTitleEnglish.setTransparent(true);

  Label9.move(80, 56, 0, 0);
  Label9.setAutoSize(true);
  Label9.setFont(Font{"Times New Roman", 9.75});
  Label9.setForeColour(0x400040);
  Label9.setTransparent(true);

  // A starting place only: ApplyPageLayout moves WB1 to 35, 75 or to 72, 80 for each page opened.
  WB1.move(24, 64, 561, 465);
  WB5.move(16, kOffScreen, 800, 113);
  WB5.setPrints(true);

  // The lower edge falls at -16 + 81 = 65, which is 17 pixels below the top of Label1 at 48.
  F1.move(480, -16, 348, 81);
  F1.setBackgroundColour(kToolbarBack);
  for (int i = 0; i < 6; ++i) {
    Control& tip = *Label15[i];
    // Transparent labels laid over the toolbar movie supply its tooltips. They step by 48 but are
    // 49 wide, so neighbours share a pixel and leave no gap; the last runs from 744 to 801.
    tip.move(504 + 48 * i, 0, i == 5 ? 57 : 49, 49);
    tip.setTransparent(true);
    tip.setToolTip(std::string(texts::kToolbarTips[i]));
  }
}

// The column is stacked with one pixel of overlap so that no gap shows: Label1 covers 48 to 73,
// Label2 72 to 161 and Flash1 160 to 209. In the panel layout P5 continues it from 208, so a
// changed height here has to be carried on down to ApplyPageLayout.
void Form1::designSidePanel() {
  img9.move(616, 48, 177, 545);
  img9.setStretch(true);
  img9.setBorder(BorderStyle::FixedSingle);

  Label1.move(616, 48, 177, 25);
  Label1.setFont(Font{"a02", 12});
  Label1.setForeColour(kWhite);
  Label1.setBackColour(0xD27259);
  Label1.setAlignment(Alignment::Center);
  // The toolbar movie's lower edge reaches over the heading's top.
  Label1.setOnTop(true);

  Label2.move(616, 72, 177, 89);
  Label2.setFont(Font{"a01", 36});
  Label2.setForeColour(kBlack);
  Label2.setBackColour(kWhite);
  Label2.setBorder(BorderStyle::FixedSingle);
  Label2.setAlignment(Alignment::Center);

  Flash1.move(616, 160, 176, 49);
}

void Form1::designExercisePanel() {
  // ApplyPageLayout replaces the position and the back colour for every page; the width and height
  // are given only here.
  P5.move(552, 128, 165, 383);
  P5.setBackColour(kPanelBlue);
  P5.setFont(Font{"a01", 48});

  P2.placeIn(&P5, 8, 8, 153, 161);
  P2.setBackColour(kBoardTeal);
  P2.setForeColour(kWhite);
  P2.setBorder(BorderStyle::None);
  P2.setFont(Font{"a01", 48});

  // Positions are relative to the parent. Command3 ends at 128 + 25 = 153 and 144 + 17 = 161,
  // exactly P2's lower right corner, and Command4 fills the lower left one, so resizing P2 means
  // moving both.
  Command3.placeIn(&P2, 128, 144, 25, 17);
  Command3.setCaption("Key");
  // This tag holds only until the first OpenLessonPage call, which sets it to cards::kQuestion.
  Command3.setTag(cards::kNoCard);
  Command4.placeIn(&P2, 0, 128, 33, 33);
  Command4.setVisible(false);
  Flash2.placeIn(&P2, 8, 8, 137, 145);
  Flash2.setVisible(false);

  Picture1.placeIn(&P5, 4, 176, 169, 185);
  Picture1.setBackColour(kBlack);
  Picture1.setForeColour(kWhite);
  Picture1.drawWidth = 3;
  Picture1.setFont(Font{"a01", 48});

  Label17.placeIn(&Picture1, 0, 0, 65, 17);
  Label17.setCaption("Blackboard");
  Label16.placeIn(&Picture1, 120, 0, 49, 17);
  Label16.setCaption("-");
  for (Control* label : {&Label17, &Label16}) {
    label->setForeColour(kWhite);
    label->setBackColour(kBlack);
    label->setBorder(BorderStyle::FixedSingle);
    label->setAlignment(Alignment::Center);
  }

  Command1.placeIn(&P5, 40, 360, 25, 17);
  // ApplyPageLayout shows this button only in layout 1, the wide page.
  Command2.placeIn(&P5, 96, 360, 25, 17);
  Command2.setCaption("X");
}

void Form1::designLessonBar() {
  for (int i = 1; i <= kLessonBarSize; ++i) {
    Control& number = *lblLesson[i];
    // Numbers run from right to left: 1 is at 528, 2 at 512 and 10 at 528 - 144 = 384. Number 34
    // would reach left 0, so a longer bar needs a smaller step. Colours and visibility are left to
    // ShowLessonBar.
    number.move(528 - 16 * (i - 1), 576, 13, 13);
    number.setCaption(std::to_string(i));
    number.setFont(Font{"Small Fonts", 6});
    number.setAlignment(Alignment::Center);
  }
  lblStatus.move(632, 576, 161, 17);
  lblStatus.setForeColour(0x000080);
  lblStatus.setAlignment(Alignment::Center);
  lblStatus.setTransparent(true);

  // With no size and a place off screen, the player is used for sound alone.
  mp1.move(0, kOffScreen, 0, 0);
  List1.setVisible(false);
}

// Controls placed in Frame1 stay out of sight while it is hidden, whatever their own flag says.
// ApplyPageLayout relies on this when it sets Label3, Image1 and other labels in here visible with
// the side panel.
void Form1::designHiddenFrame() {
  Frame1.move(0, 72, 600, 400);
  Frame1.setVisible(false);
  P1.placeIn(&Frame1, 0, 0, 200, 150);
  P1.setVisible(false);
  P4.placeIn(&P1, 0, 0, 200, 150);
  P4.setBackColour(kBlack);
  P4.setForeColour(kWhite);
  P4.setFont(Font{"a01", 48});
  P4.autoRedraw = true;
  Tx1.placeIn(&Frame1, 208, 0, 65, 21);
  Command20.placeIn(&Frame1, 208, 24, 65, 21);
  Cmd17.placeIn(&Frame1, 208, 48, 65, 21);
  // Load fills this list with the numbers 33 to 255, so an entry's index is its number less 33.
  CB4.placeIn(&Frame1, 208, 72, 65, 21);
  Shape1.placeIn(&Frame1, 208, 96, 8, 8);
  File1.placeIn(&Frame1, 280, 0, 97, 97);
  Control* cards[] = {&Label3,  &Label4,  &Label5,  &Label6,  &Label7, &Label8,
                      &Label10, &Label11, &Label12, &Label13, &Label14};
  // Eleven labels at steps of 20 take tops 160 to 360 and end at 377, inside the frame's height of
  // 400; only one more would fit.
  int top = 160;
  for (Control* card : cards) {
    card->placeIn(&Frame1, 0, top, 177, 17);
    top += 20;
  }
  Image1.placeIn(&Frame1, 384, 0, 97, 97);
}

void Form1::wireEvents() {
  CloseBox = [this] { Form_QueryUnload(); };
  // Timers 1, 3, 4 and 5 switch themselves off in their handlers and so fire once per start,
  // whereas Timer2 keeps repeating.
  Timer1.Tick = [this] { Timer1_Timer(); };
  Timer2.Tick = [this] { Timer2_Timer(); };
  Timer3.Tick = [this] { Timer3_Timer(); };
  Timer4.Tick = [this] { Timer4_Timer(); };
  Timer5.Tick = [this] { Timer5_Timer(); };
  // Whatever document has finished, Timer4 is started, and 5000 ms later its handler deletes the
  // working page file.
  WB1.DocumentComplete = [this](const std::string&) { WB1_DocumentComplete(); };
  F1.FSCommand = [this](const std::string& command, const std::string& args) {
    F1_FSCommand(command, args);
  };
  // The cancel flag is passed on by reference so that the handler's answer gets back to the
  // browser.
  WB5.BeforeNavigate = [this](const std::string& url, bool& cancel) {
    WB5_BeforeNavigate(url, cancel);
  };
  // The index is captured by value, so each label keeps its own number after the loop variable is
  // gone.
  for (int i = 1; i <= kLessonBarSize; ++i) lblLesson[i]->Click = [this, i] { lblLesson_Click(i); };
  KeyPreview = [this](int keyCode, int) { return Form_KeyPreview(keyCode); };
}

}  // namespace velora
