// Page commands: WB1's navigations become commands for fNameFactory, which
// writes the link's word, opens an exercise card or shows the link's media;
// and SetFramePic, the three widths of the exercise panel.
#include <algorithm>

#include "activities/main_window_activities.h"
#include "activities/page_commands.h"
#include "common/path_helpers.h"
#include "navigation/link_list.h"
#include "navigation/local_documents.h"
#include "navigation/main_window.h"
#include "navigation/shutdown.h"
#include "platform/canvas.h"
#include "platform/media_player.h"
#include "platform/movie_player.h"
#include "shell/velora_app.h"

namespace velora::activities {

namespace {

// Horizontal measures only; the tops and heights are the same for every layout and are set in
// SetFramePic.
struct PanelLayout {
  int panelLeft;  // kKeepLeft: unchanged
  int panelWidth, boardWidth, blackboardWidth, keyLeft, blackboardLabelLeft, eraserLeft, closeLeft;
};

constexpr int kKeepLeft = -1;
// Full heights, from which SetFramePic takes off whatever reaches into the lesson bar.
constexpr int kPanelHeight = 388;
constexpr int kBlackboardHeight = 185;
constexpr int kBottomButtonsTop = 360;  // the eraser and the close button
constexpr int kGapAboveLessonBar = 4;
// Indexed by SetFramePic's id, so a new row also needs the range check there widened.
constexpr PanelLayout kPanelLayouts[] = {
    {kKeepLeft, 178, 153, 169, 128, 120, 40, 96},
    {376, 405, 385, 401, 360, 344, 152, 256},
    {5, 779, 759, 775, 730, 726, 300, 480},
};

// How far the panel reaches down into the row of the lesson bar's page
// numbers, with a small gap above them (0 where it does not reach them).
int ReachIntoLessonBar(const Form1& form, const platform::PixelRect& panel) {
  int reach = 0;
  for (int i = 1; i <= Form1::kLessonBarSize; ++i) {
    platform::PixelRect number = form.lblLesson[i]->place();
    // Raising the top and adding the same amount to the height leaves the number's bottom edge
    // where it was.
    number.top -= kGapAboveLessonBar;
    number.height += kGapAboveLessonBar;
    // Only numbers the panel really overlaps count, so one to its left or right does not shorten
    // it; the highest overlapped number gives the largest reach.
    if (panel.intersects(number)) reach = std::max(reach, panel.bottom() - number.top);
  }
  return reach;
}

}  // namespace

// Decides through cancel whether WB1 really navigates. A clicked link is always cancelled here and
// run as a command instead; navigation started by the program, or to a target containing ".dll",
// goes ahead only for a course document.
void MainWindowActivities::WB1_BeforeNavigate(const std::string& target, bool& cancel) {
  SessionState& state = app_.state;
  if (state.DownloadBusy) {
    cancel = true;
    return;
  }
  if (LowerCase(target).find(".dll") != std::string::npos) {
    cancel = !navigation::IsCourseDocument(state, app_.platform.files, target);
    return;
  }
  const std::string name = FileNameOf(target);
  // The caption is more than display: RenameSound builds its suggested file name from it.
  dispatch_.linkNameLabel.setCaption(name);
  if (!state.ProgramNavigation) {
    cancel = true;
    // The next link closes the pop-ups of the last; those of its own open
    // beside it.
    navigation::CloseLinkPopups(app_);
    // The followed link is held only while the command runs, so that the media can refer to it,
    // and is dropped straight afterwards.
    media_.FollowedLink = form_.WB1.followedLink();
    fNameFactory(name);
    media_.FollowedLink.reset();
  } else {
    cancel = !navigation::IsCourseDocument(state, app_.platform.files, target);
  }
  // The flag vouches for a single navigation; the next one counts as a link click unless the
  // program sets it again.
  state.ProgramNavigation = false;
}

// Clears what the last link left behind, then lets the name choose. On an unmarked page a name
// without a leading "_" shows its media and has its word written; a "_" name shows media only; a
// "+" or "-" name runs its table row; any other name just shows media.
void MainWindowActivities::fNameFactory(const std::string& FName) {
  // While a sound is opening, the request goes straight to the media and the resets below are
  // skipped, including the stop of the player.
  if (media_.SoundOpening) {
    media_.ShowLinkMedia(FName);
    return;
  }
  SessionState& state = app_.state;
  media_.PictureCornerFlag = 0;
  dispatch_.soundPlayer.stop();
  panel_.GapWordValue = "";
  exercise_.keyButton.setVisible(false);
  exercise_.replayButton.setVisible(false);
  exercise_.movieCard.setVisible(false);

  const int i = navigation::FindLinkByHref(dispatch_.links, FName);
  const bool mediaName = FName.starts_with('_');
  // Tested before the signs, so on an unmarked page even "+ka1" has its link text written and
  // opens no card.
  if (!mediaName && state.UnmarkedPage) {
    media_.ShowLinkMedia(FName);
    // Kept in the state because the page panel's "sho" and "trace" commands use this word later.
    state.CurrentWritingText = dispatch_.links.Entries[i].LinkText;
    pen_.WriteText(state.CurrentWritingText);
    return;
  }
  if (mediaName) {
    media_.ShowLinkMedia(FName);
    return;
  }
  // Reached only by names without "_" on marked pages; the branches above leave an open panel as
  // it is.
  exercise_.panel.setVisible(false);
  if (!IsSignCommand(FName)) {
    media_.ShowLinkMedia(FName);
    return;
  }
  RunSignCommand(FName, i);
}

// FName must begin with "+" or "-", since the row is dereferenced unchecked. IsSignCommand also
// accepts "_", but fNameFactory has returned for those names by then.
void MainWindowActivities::RunSignCommand(const std::string& FName, int linkIndex) {
  const SignCommand& row = *FindSignCommand(FName);
  const navigation::LinkEntry& link = dispatch_.links.Entries[linkIndex];
  if (row.opensPanel) {
    // Has to be set before ShowLinkMedia runs at the end; fNameFactory clears it again for the
    // next link.
    if (row.card == CardAction::TextCardOfLinkText) media_.PictureCornerFlag = 1;
    // The layout changes while the panel is still hidden by fNameFactory, so the learner does not
    // see it shift.
    if (row.layout != kNoLayout) SetFramePic(row.layout);
    exercise_.panel.setVisible(true);
    // The pen and the exercise controls share P2, so writing ends before a card is put up.
    StopWriting();
    switch (row.card) {
      case CardAction::None:
        break;
      case CardAction::MovieCard:
        panel_.ShowMovieCard(link.IlyText);
        break;
      case CardAction::SpokenAnswerCard:
        panel_.ShowSpokenAnswerCard(link.IlyText);
        break;
      case CardAction::HiddenAnswerCard:
        panel_.ShowHiddenAnswerCard(link.IlyText);
        break;
      case CardAction::UnderlineCard:
        panel_.ShowUnderlineCard(link.LinkText, link.IlyText);
        break;
      case CardAction::TextCardOfValue:
        panel_.ShowTextCard(link.IlyText);
        break;
      case CardAction::TextCardOfLinkText:
        panel_.ShowTextCard(link.LinkText);
        break;
      case CardAction::SplitCard:
        // Without a closing quote there is no value: the panel stays open but no split card is
        // shown.
        if (auto value = ElementIlyText(link.ElementText)) panel_.ShowSplitCard(*value);
        break;
      case CardAction::GapWord:
        panel_.GapWordValue = link.IlyText;
        panel_.ShowGapWord(link.IlyText);
        break;
      case CardAction::QuestionCard:
        panel_.ShowQuestionCard(link.LinkText, link.IlyText);
        break;
    }
  }
  if (row.showsMedia) media_.ShowLinkMedia(FName);
}

// Ids 0 to 2 choose a row of widths and left positions; any other id keeps the present ones. The
// tops and the heights are set again in either case.
void MainWindowActivities::SetFramePic(int id) {
  exercise_.board.setHeight(161);
  exercise_.board.setTop(8);
  exercise_.blackboard.setTop(176);
  exercise_.keyButton.setTop(144);
  if (id >= 0 && id <= 2) {
    const PanelLayout& layout = kPanelLayouts[id];
    if (layout.panelLeft != kKeepLeft) exercise_.panel.setLeft(layout.panelLeft);
    exercise_.panel.setWidth(layout.panelWidth);
    exercise_.board.setWidth(layout.boardWidth);
    exercise_.blackboard.setWidth(layout.blackboardWidth);
    exercise_.keyButton.setLeft(layout.keyLeft);
    exercise_.blackboardLabel.setLeft(layout.blackboardLabelLeft);
    exercise_.eraserButton.setLeft(layout.eraserLeft);
    exercise_.closeButton.setLeft(layout.closeLeft);
  }
  // A wide panel beside the page would cover the page numbers: it ends above
  // them, its blackboard as much shorter.
  platform::PixelRect panel = exercise_.panel.place();
  // Measured at full height rather than the present one, so repeated calls do not shorten the
  // panel further each time.
  panel.height = kPanelHeight;
  // For example, a panel at top 100 would end at 488. If it overlaps a number at top 470, raised
  // to 466 by the gap, it loses 22: the panel becomes 366 high, the blackboard 163, and the
  // buttons move up to 338.
  const int shorter = ReachIntoLessonBar(form_, panel);
  exercise_.panel.setHeight(kPanelHeight - shorter);
  exercise_.blackboard.setHeight(kBlackboardHeight - shorter);
  exercise_.eraserButton.setTop(kBottomButtonsTop - shorter);
  exercise_.closeButton.setTop(kBottomButtonsTop - shorter);
}

}  // namespace velora::activities
