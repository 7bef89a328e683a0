/*
 * Builds the installer's window and drives the installation from its events. A click on Command1
 * runs the copy, the renames, the fonts and the registration batch in one go and then arms Timer1.
 * The timer's tag carries the state from there: "1" leads to CreateShortcuts, which sets "2", and
 * "2" leads to FinishInstallation, which stops the timer. Command2 is disabled in between, and its
 * enabled state also decides whether Escape works.
 */
#include "installer/setup_window.h"

#include "installer/install_tables.h"
#include "platform/services.h"
#include "platform/toolkit.h"

namespace velora::installer {
using platform::kWhite;

namespace {

using platform::Control;
using platform::ControlKind;

constexpr platform::Colour kBandColour = 0xD38C63;
constexpr platform::Colour kStatusColour = 0x808000;
constexpr platform::Colour kGrey = 0x808080;
constexpr platform::Colour kLightGrey = 0xE0E0E0;
// At 15 twips a pixel the window is 305 by 155 pixels. The controls are placed in pixels, so a new
// size here means checking their positions too.
constexpr int kWidthTwips = 4575;
constexpr int kHeightTwips = 2325;

// Applies the settings the controls share and hands the control back, so a call can be chained to
// override one of them, as Label1 does with its background.
Control& Styled(Control& control, int left, int top, int width, int height, platform::Colour fore,
                const std::string& caption = "") {
  control.move(left, top, width, height);
  control.setForeColour(fore);
  control.setBackColour(kWhite);
  control.setCaption(caption);
  return control;
}

}  // namespace

// The base class comes first because add creates the controls through it. Members are initialised
// in the order the class declares them, whatever the order of this list.
SetupWindow::SetupWindow(platform::Toolkit& toolkit, platform::FileSystem& files,
                         platform::ProgramRunner& programs, InstallServices& services,
                         std::string ownFolder)
    : Window(toolkit, "Setup"),
      Label1(add<Control>(ControlKind::Label, "Label1")),
      Label3(add<Control>(ControlKind::Label, "Label3")),
      Label5(add<Control>(ControlKind::Label, "Label5")),
      Label2(add<Control>(ControlKind::Label, "Label2")),
      Label4(add<Control>(ControlKind::Label, "Label4")),
      Line1_0(add<Control>(ControlKind::Line, "Line1", 0)),
      Line1_1(add<Control>(ControlKind::Line, "Line1", 1)),
      Check1(add<Control>(ControlKind::CheckBox, "Check1")),
      Command1(add<Control>(ControlKind::Button, "Command1")),
      Command2(add<Control>(ControlKind::Button, "Command2")),
      File1(add<platform::ListControl>(ControlKind::FileList, "File1")),
      Timer1(add<platform::Timer>("Timer1", 0, false)),
      files_(files),
      programs_(programs),
      services_(services),
      ownFolder_(std::move(ownFolder)) {
  setCaption("Vek Installation Wizard");
  setBackColour(kWhite);
  setBorder(platform::BorderStyle::FixedSingle);
  setControlBox(false);
  setScaleMode(platform::ScaleMode::Pixels);
  platform::Screen screen = toolkit.screen();
  // Centres the window: on a screen 15375 twips wide the left edge lies at (15375 - 4575) / 2 =
  // 5400.
  move((screen.widthTwips - kWidthTwips) / 2, (screen.heightTwips - kHeightTwips) / 2, kWidthTwips,
       kHeightTwips);

  Styled(Label1, 0, 0, 305, 33, kBandColour).setBackColour(kBandColour);
  Styled(Label3, 12, 8, 280, 20, kWhite, "Vantorel 2 Installation").setTransparent(true);
  Label3.setFont({"Times New Roman", 11.25, true});
  Styled(Label5, 12, 40, 280, 16, kGrey, "Arabic writing course");
  Styled(Line1_0, 8, 60, 288, 1, kLightGrey);
  Styled(Label2, 12, 68, 284, 16, kStatusColour);
  Styled(Label4, 12, 86, 284, 16, kGrey);
  Styled(Line1_1, 8, 106, 288, 1, kLightGrey);
  Styled(Check1, 12, 116, 120, 20, 0x000000, "Run Scrivora");
  // Ticked but hidden. Command2_Click therefore has to test visibility as well as the value.
  Check1.setValue(1);
  Check1.setVisible(false);
  Styled(Command1, 148, 114, 72, 24, 0x000000, "Install");
  Styled(Command2, 226, 114, 72, 24, 0x000000, "Exit");
  // Lists the files of each source folder; it lies outside the visible area.
  File1.move(400, 0, 100, 100);
  // Neither phase answers to "0", so a tick before the installation would do nothing.
  Timer1.setTag("0");

  // The handlers capture this, so the window must stay at its address for as long as events can
  // reach it.
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Check1.Click = [this] { Check1_Click(); };
  Timer1.Tick = [this] { Timer1_Timer(); };
  KeyDown = [this](int keyCode, int) { Form_KeyDown(keyCode); };
}

void SetupWindow::Load() {
  Label2.setCaption("");
  Label4.setCaption("");
}

// Refreshes at once because Command1_Click keeps control through the long steps, and the text
// should show before the step it announces.
void SetupWindow::setStatus(const std::string& text) {
  Label2.setCaption(text);
  Label2.refresh();
}

// Both buttons are disabled before the copy, since CopyInstallFolders lets events run and a second
// click could otherwise start a nested installation. The timer is switched on last, with its tag
// and interval already set.
void SetupWindow::Command1_Click() {
  setStatus("Installing, please wait...");
  Command2.setEnabled(false);
  Command1.setEnabled(false);
  CopyInstallFolders();
  FixUpProgramFiles();
  Label4.setCaption("");
  setStatus("Installing Arabic Language Files...");
  InstallFonts();
  setStatus("Registering files...");
  StartRegistration();
  Timer1.setTag("1");
  Timer1.setInterval(9000);
  Timer1.setOn(true);
}

void SetupWindow::Timer1_Timer() {
  if (Timer1.tag() == "1") CreateShortcuts();
  else if (Timer1.tag() == "2") FinishInstallation();
}

// Command1 is hidden and stays disabled, so this window installs once. Showing Check1 is what lets
// Command2_Click start the courseware from now on.
void SetupWindow::FinishInstallation() {
  setStatus(std::string(kInstalledStatus));
  Command1.setVisible(false);
  Check1.setValue(1);
  Check1.setVisible(true);
  Command2.setEnabled(true);
  Command2.setCaption("Run");
  Timer1.setOn(false);
}

void SetupWindow::Check1_Click() { Command2.setCaption(Check1.value() == 1 ? "Run" : "Close"); }

// A disabled Command2 marks a running installation, so Escape is ignored then. Unlike
// Command2_Click, this path starts no program, even with the box ticked.
void SetupWindow::Form_KeyDown(int keyCode) {
  if (keyCode != platform::kKeyEscape || !Command2.enabled()) return;
  hide();
  toolkit().quit();
}

void SetupWindow::Command2_Click() {
  // Before the installation the box is hidden with value 1, so the visibility check keeps Exit
  // from starting a program that is not installed yet.
  if (Check1.visible() && Check1.value() == 1)
    programs_.start(std::string(kCourseware), platform::ShowStyle::Normal);
  hide();
  toolkit().quit();
}

}  // namespace velora::installer
