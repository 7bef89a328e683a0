/*
 * Shows the stored tracing results as a list, a line of texts to practise and a note about a
 * damaged file. Load() does the work: it reads the texts of the current language, then the
 * history, and fills the controls from both, so a new opening picks up a changed language or new
 * results. ReadProgressTexts also serves the letter pop-up, which takes its button's caption from
 * the same section.
 */
#include "writing/progress_window.h"

#include "common/path_helpers.h"
#include "platform/toolkit.h"
#include "shell/language_texts.h"
#include "writing/pen_popup.h"
#include "writing/trace_history.h"
#include "writing/writing_player.h"

namespace velora {

namespace {

using platform::ControlKind;

constexpr int kWidthTwips = 6240;
constexpr int kHeightTwips = 5940;
constexpr size_t kToPractise = 3;

}  // namespace

// The reader gets pointers into a struct that already holds the English defaults, so a text the
// language file does not name keeps its default.
ProgressTexts ReadProgressTexts(const platform::FileSystem& files, const SessionState& state) {
  ProgressTexts texts;
  shell::ReadLanguageTexts(files, state, "Progress",
                           {{"Caption", &texts.Caption},
                            {"Row", &texts.Row},
                            {"NoScore", &texts.NoScore},
                            {"Next", &texts.Next},
                            {"Nothing", &texts.Nothing},
                            {"SetAside", &texts.SetAside},
                            {"Close", &texts.Close},
                            {"Button", &texts.Button}});
  return texts;
}

frmProgress::frmProgress(VeloraApp& app)
    : Window(app.toolkit(), "frmProgress"),
      lstLetters(add<platform::ListControl>(ControlKind::ListBox, "lstLetters")),
      lblNext(add<platform::Control>(ControlKind::Label, "lblNext")),
      lblNote(add<platform::Control>(ControlKind::Label, "lblNote")),
      cmdClose(add<platform::Control>(ControlKind::Button, "cmdClose")),
      app_(app) {
  writing::SetUpPenDialog(*this, kWidthTwips, kHeightTwips, 0x004080);
  writing::PlaceInTwips(lstLetters, nullptr, 120, 120, 5880, 3600);
  // Each label is 600 high: lblNext reaches from 3840 to 4440, and lblNote starts 60 below it at
  // 4500.
  for (auto [label, top] : {std::pair{&lblNext, 3840}, {&lblNote, 4500}}) {
    writing::PlaceInTwips(*label, nullptr, 120, top, 5880, 600);
    label->setTransparent(true);
    label->setForeColour(platform::kWhite);
  }
  writing::PlaceInTwips(cmdClose, nullptr, 5100, 5100, 900, 420);
  cmdClose.Click = [this] { cmdClose_Click(); };
  CloseBox = [this] { cmdClose_Click(); };
}

void frmProgress::Load() {
  const ProgressTexts texts = ReadProgressTexts(app_.platform.files, app_.state);
  setCaption(texts.Caption);
  cmdClose.setCaption(texts.Close);
  const platform::Font font = writing::PopupTextFont(app_.state);
  // The cast gives the list one element type; a ListControl pointer beside Control pointers would
  // not compile here.
  for (platform::Control* control :
       {static_cast<platform::Control*>(&lstLetters), &lblNext, &lblNote, &cmdClose})
    control->setFont(font);
  // With no place for a progress file the history stays empty, and the window opens without rows.
  const auto file = writing::TraceProgressFile(app_.platform.files);
  const writing::TraceHistory history =
      file ? writing::ReadTraceHistory(app_.platform.files, *file) : writing::TraceHistory{};
  lstLetters.clear();
  for (const writing::TracedText& traced : history.texts) {
    const std::string times = std::to_string(traced.times);
    // A text without a best result fills %2 and %3 with blanks, so that the count stays %4 in both
    // patterns and translators can use the same numbers.
    lstLetters.addItem(traced.best
                           ? FilledIn(texts.Row, {traced.text, std::to_string(traced.best->right),
                                                  std::to_string(traced.best->total), times})
                           : FilledIn(texts.NoScore, {traced.text, "", "", times}));
  }
  std::string next;
  for (const writing::TracedText& traced : writing::TextsToPractise(history, kToPractise))
    next += (next.empty() ? "" : "   ") + traced.text;
  // An empty list gets a sentence of its own instead of a heading with nothing after it.
  lblNext.setCaption(next.empty() ? texts.Nothing : FilledIn(texts.Next, {next}));
  lblNote.setCaption(history.setAside ? texts.SetAside : "");
  // The note is already on its label, so the mark can be cleared: the next opening no longer
  // reports the same damage.
  if (history.setAside && file) writing::ForgetSetAside(app_.platform.files, *file);
}

void frmProgress::cmdClose_Click() { app_.unload(kId); }

}  // namespace velora
