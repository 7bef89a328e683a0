// Form4's controls: everything lies in the frame Frame1, which fills the
// 800 by 600 screen (twips).
#include "title/title_screen.h"

#include "shell/product_texts.h"

namespace velora {

using platform::Alignment;
using platform::Control;
using platform::ControlKind;
using platform::Font;
using platform::MoviePlayer;

namespace {

constexpr platform::Colour kDarkGreen = 0x004000;
constexpr platform::Colour kPaleGreen = 0xC0E0C0;
constexpr platform::Colour kNavy = 0x800000;

}  // namespace

// Members are initialised in the order the class declares them, whatever the order of this list.
// The body then styles and wires controls that all exist. The handlers capture this, so they are
// valid only while the window lives.
Form4::Form4(VeloraApp& app)
    : Window(app.toolkit(), "Form4"),
      app_(app),
      Frame1(add<Control>(ControlKind::Frame, "Frame1")),
      Image1(add<Control>(ControlKind::Image, "Image1")),
      Flash2(add<MoviePlayer>("Flash2")),
      F1(add<MoviePlayer>("F1")),
      Flash1(add<MoviePlayer>("Flash1")),
      Label5(add<Control>(ControlKind::Label, "Label5")),
      Label1(add<Control>(ControlKind::Label, "Label1")),
      Label4(add<Control>(ControlKind::Label, "Label4")),
      Label3(add<Control>(ControlKind::Label, "Label3")),
      Label8(add<Control>(ControlKind::Label, "Label8")),
      Label9(add<Control>(ControlKind::Label, "Label9")),
      Label6(add<Control>(ControlKind::Label, "Label6")),
      Label2(add<Control>(ControlKind::Label, "Label2")),
      Timer1(add<platform::Timer>("Timer1", 400, false)) {
  // Names for assistive technology where no caption says it.
  setAccessibleName("Velora");
  Frame1.setAccessibleName("Title screen");
  Flash1.setAccessibleName("Title menu");
  Flash2.setAccessibleName("Ornament");
  F1.setAccessibleName("Letters");
  designControls();
  Flash1.FSCommand = [this](const std::string& command, const std::string& args) {
    Flash1_FSCommand(command, args);
  };
  Timer1.Tick = [this] { Timer1_Timer(); };
  CloseBox = [this] { Form_QueryUnload(); };
}

// Positions are in twips, 15 to a pixel at 800 x 600, and those given to placeIn count from
// Frame1, whose corner is the window's own.
void Form4::designControls() {
  setBorder(platform::BorderStyle::None);
  setShowInTaskbar(false);
  setControlBox(false);
  setBackColour(0xFFFFFF);
  move(0, 0, 12000, 9000);

  Frame1.move(0, 0, 12000, 9000);
  Frame1.setBackColour(0xFFFFFF);
  Image1.placeIn(&Frame1, 0, 0, 12000, 9000);
  Image1.setStretch(true);
  // The two ornaments mirror each other: F1 ends at 8760 + 3000 = 11760, which leaves the same 240
  // on the right. Flash1 sits centred between them, with 3480 on either side.
  Flash2.placeIn(&Frame1, 240, 1800, 3000, 3000);
  F1.placeIn(&Frame1, 8760, 1800, 3000, 3000);
  Flash1.placeIn(&Frame1, 3480, 3600, 5040, 3600);

  Label5.placeIn(&Frame1, 0, 0, 12000, 480);
  Label5.setFont(Font{"a02", 14});
  Label1.placeIn(&Frame1, 1200, 480, 9600, 600);
  Label1.setFont(Font{"a02", 20});
  // The title twice, 30 twips apart: a pale copy behind the dark one.
  Label4.placeIn(&Frame1, 1200, 1230, 9600, 1500);
  // Only the top differs from Label4's, so the pale copy shows 30 / 15 = 2 pixels lower.
  Label3.placeIn(&Frame1, 1200, 1200, 9600, 1500);
  for (Control* title : {&Label4, &Label3}) title->setFont(Font{"a02", 48});
  Label3.setForeColour(kDarkGreen);
  Label4.setForeColour(kPaleGreen);
  Label8.placeIn(&Frame1, 1200, 7320, 9600, 480);
  // A starting font; ApplyLanguageCaptions puts the name and size from the settings over it.
  Label8.setFont(Font{"Times New Roman", 18});
  Label8.setForeColour(kNavy);
  Label9.placeIn(&Frame1, 1200, 7800, 9600, 360);
  // ApplyLanguageCaptions gives this label its text but does not show it. The setShowLinkLabel
  // switch acts on Form1's Label9, not on this one.
  Label9.setVisible(false);
  Label6.placeIn(&Frame1, 240, 8520, 6000, 300);
  Label6.setFont(Font{"Times New Roman", 9});
  // Set here because showCaptions leaves Label6 out.
  Label6.setCaption(std::string(texts::kTitleCredit));
  // Right-aligned up to 6480 + 5280 = 11760, so the text keeps the 240 margin that Label6 has on
  // the left.
  Label2.placeIn(&Frame1, 6480, 8520, 5280, 360);
  Label2.setFont(Font{"a04", 12});
  Label2.setAlignment(Alignment::Right);

  // Label2 stays out of this loop, which would otherwise centre it; it gets its transparency
  // separately below.
  for (Control* label : {&Label5, &Label1, &Label4, &Label3, &Label8, &Label9, &Label6}) {
    label->setAlignment(label == &Label6 ? Alignment::Left : Alignment::Center);
    label->setTransparent(true);
  }
  Label2.setTransparent(true);
}

}  // namespace velora
