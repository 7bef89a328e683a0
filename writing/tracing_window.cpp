/*
 * Runs a tracing exercise: draws a faint model of a text, collects pointer strokes and has the
 * session judge them. Trace builds the session and calls Start, which clears what the last round
 * left. The pointer events fill stroke_, and StrokeDone turns the verdict into a redraw, a fade or
 * a hint. When no stroke is left, Finish counts and scores the trace and lets the pen write the
 * text. Redraw rebuilds the board from the session, so temporary ink vanishes with the next call.
 * Load must run before Trace, because it finds the progress file.
 */
#include "writing/tracing_window.h"

#include <cmath>
#include <map>
#include <tuple>

#include "common/path_helpers.h"
#include "platform/host/file_system.h"
#include "platform/toolkit.h"
#include "shell/language_texts.h"
#include "shell/window_keys.h"
#include "writing/pen_popup.h"
#include "writing/trace_history.h"

namespace velora {

namespace {

using platform::Colour;
using platform::ControlKind;

// At 96 dpi a pixel is 15 twips, so the dialog is 494 by 415 pixels.
constexpr int kWidthTwips = 7410;
constexpr int kHeightTwips = 6225;
constexpr Colour kModel = 0x6A6A30;    // the faint model on the board
constexpr Colour kInk = 0xFFFFFF;      // the stroke being written
constexpr Colour kRefused = 0x6060FF;  // a wrong stroke, before it fades
constexpr Colour kHintInk = 0x00FFFF;
constexpr Colour kStartMark = 0x40FF40;
constexpr int kInkWidth = 3;
constexpr size_t kMostStrokePoints = 20000;  // a stroke dragged on and on keeps its start
// Three ticks draw the stroke ever paler and the fourth leaves it out; at 80 ms a tick the fade
// takes about a third of a second.
constexpr int kFadeSteps = 4;
constexpr int kHintPointsPerTick = 2;

// Blends each 8-bit channel by itself, so no channel carries into its neighbour. A quarter of the
// way from 0x000000 to 0xFFFFFF, each channel is 63.75, rounded to 64, which gives 0x404040.
Colour Mix(Colour from, Colour to, double share) {
  auto channel = [&](int shift) {
    const double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
    return Colour(std::lround(a + (b - a) * share)) << shift;
  };
  return channel(0) | channel(8) | channel(16);
}

}  // namespace

TraceTexts ReadTraceTexts(const platform::FileSystem& files, const SessionState& state) {
  TraceTexts texts;
  // Each key is tied to the field it fills. A text added to TraceTexts needs a pair here as well,
  // or it stays English in every language.
  shell::ReadLanguageTexts(files, state, "Trace",
                           {{"Caption", &texts.Caption},
                            {"Again", &texts.Again},
                            {"Hint", &texts.Hint},
                            {"Close", &texts.Close},
                            {"WrongPlace", &texts.WrongPlace},
                            {"WrongDirection", &texts.WrongDirection},
                            {"WrongOrder", &texts.WrongOrder},
                            {"ShapeTooFar", &texts.ShapeTooFar},
                            {"TooShort", &texts.TooShort},
                            {"TooLong", &texts.TooLong},
                            {"LetterFirst", &texts.LetterFirst},
                            {"KeepGoing", &texts.KeepGoing},
                            {"Right", &texts.Right},
                            {"RightWithHint", &texts.RightWithHint},
                            {"Hinted", &texts.Hinted},
                            {"Score", &texts.Score},
                            {"Best", &texts.Best},
                            {"Nothing", &texts.Nothing},
                            {"NotSaved", &texts.NotSaved},
                            {"Button", &texts.Button}});
  return texts;
}

// The pen is handed references to the board, its timer and its list, so those members must be
// declared before pen_ in the class: members are initialised in the order of declaration, not in
// the order written here.
frmTrace::frmTrace(VeloraApp& app)
    : Window(app.toolkit(), "frmTrace"),
      P5(add<platform::PictureBox>("P5")),
      P2(add<platform::PictureBox>("P2")),
      P4(add<platform::PictureBox>("P4")),
      Tmr2(add<platform::Timer>("Tmr2", writing::kTracingPen.tickIntervalMs, false)),
      CB4(add<platform::ListControl>(ControlKind::ComboBox, "CB4")),
      lblReason(add<platform::Control>(ControlKind::Label, "lblReason")),
      lblScore(add<platform::Control>(ControlKind::Label, "lblScore")),
      lblBest(add<platform::Control>(ControlKind::Label, "lblBest")),
      cmdAgain(add<platform::Control>(ControlKind::Button, "cmdAgain")),
      cmdHint(add<platform::Control>(ControlKind::Button, "cmdHint")),
      cmdClose(add<platform::Control>(ControlKind::Button, "cmdClose")),
      TmrFade(add<platform::Timer>("TmrFade", 80, false)),
      TmrHint(add<platform::Timer>("TmrHint", 30, false)),
      app_(app),
      pen_(writing::kTracingPen, writing::WritingControls{P2, P4, Tmr2, CB4},
           writing::PopupPenServices(app)) {
  // Names for assistive technology where no caption says it.
  setAccessibleName("Tracing practice");
  P5.setAccessibleName("Model");
  P2.setAccessibleName("Tracing board");
  writing::SetUpPenDialog(*this, kWidthTwips, kHeightTwips, 0x004080);
  writing::SetUpPenBoard(P5, {120, 120, 7125, 4680}, 0x80C0FF, P2, {120, 120, 6885, 4440}, P4, CB4);
  // The best beside the buttons; the reason and the score below them, the
  // window's whole width each.
  for (auto [label, top, width] :
       {std::tuple{&lblBest, 4920, 4140}, {&lblReason, 5400, 7170}, {&lblScore, 5760, 7170}}) {
    writing::PlaceInTwips(*label, nullptr, 120, top, width, 360);
    label->setTransparent(true);
    label->setForeColour(platform::kWhite);
  }
  // The buttons start at 4380, 5340 and 6300 twips and the last ends at 7200, inside the width of
  // 7410. The best score's label ends at 4260, just before the first.
  int left = 4380;
  for (platform::Control* button : {&cmdAgain, &cmdHint, &cmdClose}) {
    writing::PlaceInTwips(*button, nullptr, left, 4920, 900, 420);
    left += 960;
  }

  P2.MouseDown = [this](int button, int shift, double x, double y) {
    P2_MouseDown(button, shift, x, y);
  };
  P2.MouseMove = [this](int button, int shift, double x, double y) {
    P2_MouseMove(button, shift, x, y);
  };
  P2.MouseUp = [this](int button, int shift, double x, double y) {
    P2_MouseUp(button, shift, x, y);
  };
  cmdAgain.Click = [this] { cmdAgain_Click(); };
  cmdHint.Click = [this] { cmdHint_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  // Escape, the close box and the button share one handler, so there is a single way out to
  // maintain.
  shell::CloseOnEscape(*this, [this] { cmdClose_Click(); });
  CloseBox = [this] { cmdClose_Click(); };
  TmrFade.Tick = [this] { TmrFade_Timer(); };
  TmrHint.Tick = [this] { TmrHint_Timer(); };
}

frmTrace::~frmTrace() = default;

void frmTrace::Load() {
  texts_ = ReadTraceTexts(app_.platform.files, app_.state);
  setCaption(texts_.Caption);
  cmdAgain.setCaption(texts_.Again);
  cmdHint.setCaption(texts_.Hint);
  cmdClose.setCaption(texts_.Close);
  const platform::Font font = writing::PopupTextFont(app_.state);
  for (platform::Control* control :
       {&lblReason, &lblScore, &lblBest, &cmdAgain, &cmdHint, &cmdClose})
    control->setFont(font);
  // Looked up once for the life of the window. Without a path tracing still works, but no best is
  // read and nothing is stored.
  progressFile_ = writing::TraceProgressFile(app_.platform.files);
  pen_.FillGlyphList();
}

// Also how a round is repeated: the trace files are read anew and a new session replaces the old
// one, so its misses and score are gone.
void frmTrace::Trace(const std::string& text) {
  text_ = text;
  pen_.LayOut(text);
  // Each glyph's trace file, read once.
  std::map<int, std::optional<writing::GlyphTrace>> traces;
  // Holds pointers into the map's values. They stay valid while more glyphs are added because
  // std::map does not move its elements; a container that does would leave them dangling.
  std::vector<writing::PlacedTrace> placed;
  std::string folder = app_.state.AppFolder;
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  for (int k = 1; k <= pen_.characterCount(); ++k) {
    const int code = pen_.characterCode(k);
    auto found = traces.find(code);
    if (found == traces.end())
      found = traces
                  .emplace(code,
                           writing::ReadTraceFile(folder + "Write\\Trace\\" + std::to_string(code),
                                                  app_.platform.files))
                  .first;
    // A glyph without a usable trace file goes in as a null pointer and adds no strokes. The map
    // remembers that result too, so a repeated glyph is not looked up again: "55" reads one file
    // and places it twice. The offsets match those in Redraw, which keeps the strokes on the
    // printed model.
    placed.push_back({found->second ? &*found->second : nullptr,
                      double(pen_.characterOffset(k) + pen_.centringOffset()),
                      double(writing::kTracingPen.shiftY), writing::IsSecondPassCode(code)});
  }
  writing::TraceTolerances tolerances;
  tolerances.fontSize = writing::kTracingPen.fontSize;
  session_ = std::make_unique<writing::TraceSession>(writing::ModelStrokesOf(placed), tolerances);
  Start();
}

// The timers are stopped here so that no tick works on a window being closed. The pen is stopped
// through its own call, not by switching off Tmr2.
void frmTrace::Unload() {
  TmrFade.setOn(false);
  TmrHint.setOn(false);
  if (Tmr2.isEnabled()) pen_.StopWriting();
}

// The pen and both timers stop before the board is redrawn, or a late tick would draw the last
// round's stroke on the new board.
void frmTrace::Start() {
  if (Tmr2.isEnabled()) pen_.StopWriting();
  TmrFade.setOn(false);
  TmrHint.setOn(false);
  drawing_ = false;
  hintShown_ = false;
  // No stroke has index -1, so nothing counts as hinted until a hint has been shown.
  hintedStroke_ = -1;
  hintedCount_ = 0;
  lastCheck_.reset();
  // A session that is done before the first stroke has no strokes at all, as when none of the
  // glyphs has a trace file.
  lblReason.setCaption(session_ && session_->done() ? texts_.Nothing : "");
  lblScore.setCaption("");
  ShowBest();
  Redraw();
}

// Reads the file again each time; Finish calls the other overload with the result it already has.
void frmTrace::ShowBest() {
  ShowBest(progressFile_ ? writing::BestTraceScore(app_.platform.files, *progressFile_, text_)
                         : std::nullopt);
}

void frmTrace::ShowBest(const std::optional<writing::TraceScore>& best) {
  lblBest.setCaption(
      best ? FilledIn(texts_.Best, {std::to_string(best->right), std::to_string(best->total)})
           : "");
}

void frmTrace::DrawStroke(const writing::Polyline& points, int width, Colour colour) {
  if (points.empty()) return;
  P2.drawWidth = width;
  // A dot's model can be a single point, which the loop below would skip, so it is drawn as a line
  // of no length.
  if (points.size() == 1) P2.Line(points[0].x, points[0].y, points[0].x, points[0].y, colour);
  for (size_t i = 1; i < points.size(); ++i)
    P2.Line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, colour);
}

// Paints from the back to the front: the model glyphs, the strokes already accepted, then the
// start mark. Accepted strokes are drawn from the model's points, not the learner's, which is what
// makes them snap into place.
void frmTrace::Redraw() {
  P2.Cls();
  P2.setForeColour(kModel);
  for (int k = 1; k <= pen_.characterCount(); ++k) {
    P2.currentX = writing::kGlyphOriginX + pen_.characterOffset(k) + pen_.centringOffset();
    P2.currentY = writing::kGlyphOriginY + writing::kTracingPen.shiftY;
    P2.Print(std::string(1, char(pen_.characterCode(k))));
  }
  if (!session_) return;
  const auto& strokes = session_->strokes();
  for (size_t i = 0; i < strokes.size(); ++i)
    if (session_->written(int(i)))
      DrawStroke(strokes[i].points, strokes[i].width,
                 strokes[i].afterLetters ? writing::kTracingPen.pass2Colour
                                         : writing::kTracingPen.pass1Colour);
  // The index is negative when no stroke is expected, so a finished board has no ring.
  if (const int next = session_->expected(); next >= 0) {
    // A ring where the next stroke sets off.
    const writing::TracePoint start = strokes[size_t(next)].points.front();
    // Steps of an eighth of pi: point 16 falls on point 0 again and closes the circle of radius 7.
    writing::Polyline ring;
    for (int k = 0; k <= 16; ++k)
      ring.push_back({start.x + 7 * std::cos(k * M_PI / 8), start.y + 7 * std::sin(k * M_PI / 8)});
    DrawStroke(ring, 2, kStartMark);
  }
}

// Only a press that passes these checks sets drawing_, and without it the move and release
// handlers do nothing. Presses are ignored while the pen is writing.
void frmTrace::P2_MouseDown(int button, int, double x, double y) {
  if (!(button & 1) || !session_ || session_->done() || Tmr2.isEnabled()) return;
  // A hint stays on the board until the learner starts the next stroke.
  if (TmrFade.isEnabled() || hintShown_) {
    TmrFade.setOn(false);
    TmrHint.setOn(false);
    hintShown_ = false;
    Redraw();
  }
  drawing_ = true;
  stroke_ = {{x, y}};
}

// Draws just the newest piece, without a Redraw, so ink from an earlier part of the same stroke
// stays on the board. Repeated positions are dropped.
void frmTrace::P2_MouseMove(int, int, double x, double y) {
  if (!drawing_) return;
  const writing::TracePoint last = stroke_.back();
  if (last == writing::TracePoint{x, y} || stroke_.size() >= kMostStrokePoints) return;
  P2.drawWidth = kInkWidth;
  P2.Line(last.x, last.y, x, y, kInk);
  stroke_.push_back({x, y});
}

void frmTrace::P2_MouseUp(int, int, double x, double y) {
  if (!drawing_) return;
  // The release point may not have come as a move, so it is added first. After a click on the spot
  // it equals the only point, is dropped, and a stroke of one point is checked.
  P2_MouseMove(1, 0, x, y);
  drawing_ = false;
  StrokeDone();
}

void frmTrace::StrokeDone() {
  // Read before Check, because an accepted stroke moves the session on and expected() would then
  // name the next one.
  const int checked = session_->expected();
  const writing::StrokeCheck check = session_->Check(stroke_);
  lastCheck_ = check;
  switch (check.verdict) {
    case writing::StrokeVerdict::Accepted:
      // Counted on acceptance and not when the hint is shown, so several hints for one stroke
      // count once.
      if (checked == hintedStroke_) ++hintedCount_;
      lblReason.setCaption(checked == hintedStroke_ ? texts_.RightWithHint : texts_.Right);
      Redraw();
      if (session_->done()) Finish();
      return;
    case writing::StrokeVerdict::WrongPlace:
      lblReason.setCaption(texts_.WrongPlace);
      break;
    case writing::StrokeVerdict::WrongDirection:
      lblReason.setCaption(texts_.WrongDirection);
      break;
    case writing::StrokeVerdict::WrongOrder:
      lblReason.setCaption(texts_.WrongOrder);
      break;
    case writing::StrokeVerdict::ShapeTooFar:
      lblReason.setCaption(texts_.ShapeTooFar);
      break;
    case writing::StrokeVerdict::TooShort:
      lblReason.setCaption(texts_.TooShort);
      break;
    case writing::StrokeVerdict::TooLong:
      lblReason.setCaption(texts_.TooLong);
      break;
    case writing::StrokeVerdict::LetterFirst:
      lblReason.setCaption(texts_.LetterFirst);
      break;
    case writing::StrokeVerdict::KeepGoing:
      // The part written stays in ink until the rest is checked.
      lblReason.setCaption(texts_.KeepGoing);
      return;
  }
  // A hint takes the place of the fade: its Redraw wipes the refused ink at once. KeepGoing has
  // returned above and gets neither.
  if (check.hint) {
    StartHint();
  } else {
    refused_ = stroke_;
    fadeStep_ = 0;
    TmrFade.setOn(true);
  }
}

// The step is raised before drawing, so the shares towards the board's colour are 1/4, 1/2 and
// 3/4. The fourth tick only redraws, leaving no trace of the stroke, and stops the timer.
void frmTrace::TmrFade_Timer() {
  ++fadeStep_;
  Redraw();
  if (fadeStep_ < kFadeSteps)
    DrawStroke(refused_, kInkWidth,
               Mix(kRefused, writing::kPenBoard, double(fadeStep_) / kFadeSteps));
  else TmrFade.setOn(false);
}

// Starts from the first point even if a hint is already running. With no stroke expected the timer
// stays off, which keeps the tick handler from indexing with -1.
void frmTrace::StartHint() {
  TmrFade.setOn(false);
  hintStroke_ = session_->expected();
  hintedStroke_ = hintStroke_;
  hintShown_ = hintStroke_ >= 0;
  hintStep_ = 0;
  Redraw();
  TmrHint.setOn(hintStroke_ >= 0);
}

// Each tick starts one point back so the pieces join. For a stroke of 5 points the ticks draw
// points 0 to 2, 1 to 4 and 3 to 4, and the fourth tick stops the timer; the drawn hint stays.
void frmTrace::TmrHint_Timer() {
  const writing::ModelStroke& stroke = session_->strokes()[size_t(hintStroke_)];
  const int count = int(stroke.points.size());
  const int from = hintStep_ * kHintPointsPerTick;
  ++hintStep_;
  if (from < count) {
    // The pen goes on along the stroke.
    const int to = std::min(count, from + kHintPointsPerTick + 1);
    DrawStroke(writing::Polyline(stroke.points.begin() + std::max(0, from - 1),
                                 stroke.points.begin() + to),
               stroke.width, kHintInk);
  } else {
    TmrHint.setOn(false);
  }
}

void frmTrace::Finish() {
  const writing::TraceScore score{session_->score(), int(session_->strokes().size())};
  // Counted first: a damaged file is set aside before the score goes in.
  if (progressFile_) writing::CountTrace(app_.platform.files, *progressFile_, text_);
  // Without a progress file the new score stands as the best and counts as saved, so no failure is
  // reported.
  const writing::KeptTraceScore kept =
      progressFile_ ? writing::KeepTraceScore(app_.platform.files, *progressFile_, text_, score)
                    : writing::KeptTraceScore{score, true};
  const std::string hinted =
      hintedCount_ > 0 ? ", " + FilledIn(texts_.Hinted, {std::to_string(hintedCount_)}) : "";
  lblScore.setCaption(
      FilledIn(texts_.Score, {std::to_string(score.right), std::to_string(score.total)}) + hinted);
  ShowBest(kept.best);
  // Replaces the praise for the last stroke, which StrokeDone has just put in this label.
  if (!kept.saved) lblReason.setCaption(texts_.NotSaved);
  // Leaves Tmr2 running, which is how Start and Unload know that there is a pen to stop.
  pen_.WriteText(text_);
}

void frmTrace::cmdAgain_Click() {
  // Passes the member itself, so Trace assigns text_ to itself, which std::string allows.
  if (session_) Trace(text_);
}

void frmTrace::cmdClose_Click() { app_.unload(kId); }

void frmTrace::cmdHint_Click() {
  if (!session_ || session_->done() || Tmr2.isEnabled()) return;
  // The session is told before the drawing starts, so that it knows of the help when the stroke is
  // made.
  session_->Hinted();
  StartHint();
}

}  // namespace velora
