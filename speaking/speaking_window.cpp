/*
 * Command words from the movie end up in AssistantCommand, which acts on the audio device through
 * Send, on the window's pen, on the main window's player or on Timer1. Closing takes two stages:
 * the close command only starts Timer1, whose first tick runs Startrek, which shrinks the window
 * while events go on running and then unloads it. Unload clears the main window's flag and closes
 * the recording.
 */
#include "speaking/speaking_window.h"

#include "common/path_helpers.h"
#include "navigation/main_window.h"
#include "navigation/shutdown.h"
#include "platform/services.h"
#include "platform/toolkit.h"
#include "shell/program_movies.h"
#include "shell/window_keys.h"
#include "writing/pen_popup.h"

namespace velora {

namespace {

using platform::ControlKind;

// At 15 twips to the pixel the window is 494 by 415 pixels.
constexpr int kWidthTwips = 7410;
constexpr int kHeightTwips = 6225;
constexpr int kCollapseStepTwips = 100;
constexpr int kCollapsedTwips = 500;

Form1* LoadedForm1(VeloraApp& app) { return static_cast<Form1*>(app.loaded(WindowId::Form1)); }

}  // namespace

// pen_ keeps to P2, P4, Tmr2 and CB4, so the header must go on declaring those references before
// it: members are initialised in declaration order.
frmNew::frmNew(VeloraApp& app)
    : Window(app.toolkit(), "frmNew"),
      ShockwaveFlash1(add<platform::MoviePlayer>("ShockwaveFlash1")),
      Text1(add<platform::Control>(ControlKind::TextBox, "Text1")),
      P5(add<platform::PictureBox>("P5")),
      P2(add<platform::PictureBox>("P2")),
      P4(add<platform::PictureBox>("P4")),
      Tmr2(add<platform::Timer>("Tmr2", writing::kSpeakingPen.tickIntervalMs, false)),
      CB4(add<platform::ListControl>(ControlKind::ComboBox, "CB4")),
      Timer1(add<platform::Timer>("Timer1", 100, false)),
      Timer2(add<platform::Timer>("Timer2", 1000, true)),
      app_(app),
      pen_(writing::kSpeakingPen, writing::WritingControls{P2, P4, Tmr2, CB4},
           writing::PopupPenServices(app)) {
  // Names for assistive technology where no caption says it.
  setAccessibleName("Speaking practice");
  ShockwaveFlash1.setAccessibleName("Assistant");
  Text1.setAccessibleName("Word to write");
  P5.setAccessibleName("Pen");
  writing::SetUpPenDialog(*this, kWidthTwips, kHeightTwips, 0x004080);
  setControlBox(false);

  writing::PlaceInTwips(ShockwaveFlash1, nullptr, 3480, 5520, 3750, 600);
  writing::PlaceInTwips(Text1, nullptr, 120, 5520, 1695, 285);
  Text1.setAlignment(platform::Alignment::Center);
  writing::SetUpPenBoard(P5, {120, 120, 7125, 5280}, 0x80C0FF, P2, {120, 120, 6885, 4980}, P4, CB4);

  ShockwaveFlash1.FSCommand = [this](const std::string& command, const std::string& args) {
    ShockwaveFlash1_FSCommand(command, args);
  };
  Text1.KeyDown = [this](int keyCode, int shift) { Text1_KeyDown(keyCode, shift); };
  // Escape closes the window as the assistant's close command does.
  shell::CloseOnEscape(*this, [this] { AssistantCommand("clo"); });
  Timer2.Tick = [this] { Timer2_Timer(); };
  Timer1.Tick = [this] { Timer1_Timer(); };
}

void frmNew::ShockwaveFlash1_FSCommand(const std::string& command, const std::string&) {
  AssistantCommand(command);
}

void frmNew::Text1_KeyDown(int keyCode, int) {
  if (keyCode == platform::kKeyEnter && !Text1.caption().empty()) pen_.WriteText(Text1.caption());
}

void frmNew::Timer2_Timer() {
  if (!app_.state.CurrentWritingText.empty()) pen_.WriteText(app_.state.CurrentWritingText);
  // One tick is enough: the timer goes off whether or not there was a word to write.
  Timer2.setOn(false);
}

// The timer stays on while the window collapses: its later ticks do nothing.
void frmNew::Timer1_Timer() {
  // Startrek runs events from inside this tick, so Timer1 can tick again before it returns;
  // without closing_ a second collapse would start within the first.
  if (!closing_) Startrek(app_, *this);
}

frmNew::~frmNew() { *alive_ = false; }

void frmNew::SetFrmNewOpen(bool open) {
  // The main window may not be loaded; the cast keeps a null pointer null, and the flag is then
  // left alone.
  if (Form1* main = LoadedForm1(app_)) main->FrmNewOpen = open;
}

void frmNew::Load() {
  navigation::MakeTopmost(*this);
  SetFrmNewOpen(true);
  pen_.FillGlyphList();
  ShockwaveFlash1.setMovie(movies::MovieFile(app_.ProgramPath(), movies::kSpeaking));
  ShockwaveFlash1.play();
}

void frmNew::Unload() {
  SetFrmNewOpen(false);
  CloseSound();
}

// Zero means success. The reply text is dropped, so callers learn only the code.
uint32_t frmNew::Send(const std::string& command) {
  std::string reply;
  reply.reserve(1024);
  return app_.platform.audio.sendString(command, reply);
}

void frmNew::CloseSound() { Send("close mysound"); }

void frmNew::RecordSound() {
  // An earlier recording may still hold the alias, and opening it again would then fail.
  CloseSound();
  uint32_t error = Send("open new type waveaudio alias mysound");
  // The millisecond format must be set before recording, as it makes the 60000 below one minute.
  // Each command runs only if the one before succeeded, so the message tells of the first failure.
  if (!error) error = Send("set mysound time format ms bitspersample 8 samplespersec 11025");
  if (!error) error = Send("record mysound to 60000");
  if (error)
    toolkit().messageBox(app_.platform.audio.errorString(error), platform::kMsgOkOnly, "Error");
}

void frmNew::PlayRecSound() {
  // Ends a recording still in progress, so that what was recorded so far can be played.
  Send("stop mysound");
  if (uint32_t error = Send("play mysound from 1 wait")) app_.platform.audio.errorString(error);
}

void frmNew::AssistantCommand(const std::string& command) {
  SessionState& state = app_.state;
  const std::string name = LowerCase(command);
  if (name == "rec") {
    CloseSound();
    RecordSound();
  } else if (name == "urec") {
    Send("stop mysound");
  } else if (name == "lisme") {
    PlayRecSound();
  } else if (name == "lishim") {
    if (!state.CurrentSoundFile.empty()) app_.window<Form1>().mp1.open(state.CurrentSoundFile);
  } else if (name == "sho") {
    if (!state.CurrentWritingText.empty()) pen_.WriteText(state.CurrentWritingText);
  } else if (name == "usho") {
    pen_.TogglePause();
  } else if (name == "clo") {
    // The unloading is left to a later timer tick, so the movie's player is not destroyed while
    // its own command handler is still running.
    Timer1.setOn(true);
  } else {
    toolkit().messageBox("The FsCommand from Zader is : " + command);
  }
}

void Startrek(VeloraApp& app, frmNew& window) {
  window.closing_ = true;
  // This copy of the pointer outlives the window, whose destructor sets the flag to false.
  // Comparing addresses alone would not do, since a new window could occupy the old one's address.
  std::shared_ptr<bool> alive = window.alive_;
  // Only an upper bound: from 6225 twips it allows 3112 steps, but the height test below ends the
  // loop far sooner.
  const int steps = window.height() / 2;
  for (int i = 0; i < steps; ++i) {
    window.toolkit().doEvents();
    // Events may have unloaded the window meanwhile; then there is nothing left to close.
    if (!*alive || app.loaded(frmNew::kId) != &window) return;
    int height = window.height() - kCollapseStepTwips;
    int top = (window.toolkit().screen().heightTwips - height) / 2;
    window.move(window.left(), top, window.width(), height);
    if (height <= kCollapsedTwips) break;
  }
  // The window may be destroyed here, so neither this function nor Timer1_Timer touches it
  // afterwards.
  app.unload(frmNew::kId);
}

}  // namespace velora
