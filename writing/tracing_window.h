#pragma once
// frmTrace, the tracing window: the learner writes a letter or word over a
// faint model, stroke by stroke, and each stroke is checked when the pointer
// is released (writing/trace_checker.h). A right stroke snaps to the model's
// line in the writing colour; a wrong one fades with its reason; after three
// misses in a row the expected stroke is shown as a hint. At the end the pen
// writes the text, and the score (strokes right at the first try) and the
// best so far are shown, each on a line of its own.
#include <memory>
#include <optional>
#include <string>

#include "platform/canvas.h"
#include "platform/control.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "shell/velora_app.h"
#include "writing/trace_checker.h"
#include "writing/trace_progress.h"
#include "writing/writing_player.h"

namespace velora {

// The window's texts, from the [Trace] section of the language file; a key
// the file lacks keeps its English text.
struct TraceTexts {
  std::string Caption = "Trace the letters";
  std::string Again = "Again";
  std::string Hint = "Hint";
  std::string Close = "Close";
  std::string WrongPlace = "Wrong place";
  std::string WrongDirection = "Wrong direction";
  std::string WrongOrder = "Wrong order";
  std::string ShapeTooFar = "Shape too far";
  std::string TooShort = "Too short";
  std::string TooLong = "Too long";
  std::string LetterFirst = "Write the letter first";
  std::string KeepGoing = "Keep going";
  std::string Right = "Right";
  std::string RightWithHint = "Right (with a hint)";  // a stroke made after its hint
  std::string Hinted = "%1 with a hint";              // %1 strokes made after their hint
  std::string Score = "%1 of %2 strokes right at the first try";  // %1 right, %2 in all
  std::string Best = "Best: %1 of %2";
  std::string Nothing = "Nothing to trace";
  std::string NotSaved = "The score could not be saved";
  std::string Button = "Trace";  // the letter pop-up's button
};

TraceTexts ReadTraceTexts(const platform::FileSystem& files, const SessionState& state);

class frmTrace : public platform::Window {
 public:
  static constexpr WindowId kId = WindowId::frmTrace;

  explicit frmTrace(VeloraApp& app);
  ~frmTrace() override;

  void Load() override;
  void Unload() override;

  // Starts tracing a text (Windows-1256, as the pens take it).
  void Trace(const std::string& text);

  // The canvas's pointer events; a stroke is checked on release.
  void P2_MouseDown(int button, int shift, double x, double y);
  void P2_MouseMove(int button, int shift, double x, double y);
  void P2_MouseUp(int button, int shift, double x, double y);
  void cmdAgain_Click();
  void cmdHint_Click();
  void cmdClose_Click();  // so does the close box

  const std::string& text() const { return text_; }
  const writing::TraceSession* session() const { return session_.get(); }
  const std::optional<writing::StrokeCheck>& lastCheck() const { return lastCheck_; }
  bool hinting() const { return TmrHint.isEnabled(); }
  writing::WritingPlayer& pen() { return pen_; }

  platform::PictureBox& P5;
  platform::PictureBox& P2;
  platform::PictureBox& P4;
  platform::Timer& Tmr2;
  platform::ListControl& CB4;
  platform::Control& lblReason;
  platform::Control& lblScore;  // the score of the trace just finished
  platform::Control& lblBest;   // the best score of the text so far
  platform::Control& cmdAgain;
  platform::Control& cmdHint;
  platform::Control& cmdClose;
  platform::Timer& TmrFade;
  platform::Timer& TmrHint;

 private:
  void Start();
  void Redraw();
  void DrawStroke(const writing::Polyline& points, int width, platform::Colour colour);
  void StrokeDone();
  void Finish();
  void StartHint();
  void TmrFade_Timer();
  void TmrHint_Timer();
  // The best stored for the text (none: the line is empty).
  void ShowBest();
  void ShowBest(const std::optional<writing::TraceScore>& best);

  VeloraApp& app_;
  writing::WritingPlayer pen_;
  TraceTexts texts_;
  std::string text_;
  std::unique_ptr<writing::TraceSession> session_;
  std::optional<writing::StrokeCheck> lastCheck_;
  std::optional<std::string> progressFile_;
  writing::Polyline stroke_;  // the stroke being written
  bool drawing_ = false;
  writing::Polyline refused_;  // the stroke fading out
  int fadeStep_ = 0;
  int hintStroke_ = -1;
  int hintStep_ = 0;
  bool hintShown_ = false;  // the hint's stroke is on the board
  int hintedStroke_ = -1;   // the stroke the last hint showed
  int hintedCount_ = 0;     // strokes made after their hint
};

}  // namespace velora
