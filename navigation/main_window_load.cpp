// Form1's load and unload steps, its content-store host side and ClearFile.
#include "content/container.h"
#include "navigation/failure_page.h"
#include "navigation/main_window.h"
#include "navigation/shutdown.h"
#include "platform/toolkit.h"
#include "shell/program_movies.h"

namespace velora {

void Form1::Load() {
  app_.state.WindowLoaded[1] = true;
  const std::string program = app_.ProgramPath();
  F1.setBackgroundColour(12635595);
  F1.setMovie(movies::MovieFile(program, movies::kToolbar));
  F1.play();
  Flash1.setMovie(movies::MovieFile(program, movies::kPagePanel));
  Flash1.play();
  // The window's pictures: page frames, the product icon and the board buttons.
  Image2.setPicture(program + "\\Data\\frame_panel.png");
  Image3.setPicture(program + "\\Data\\frame_wide.png");
  Image4.setPicture(program + "\\Data\\icon.png");
  setIcon(program + "\\Data\\icon.png");
  Command1.setPicture(program + "\\Data\\eraser.png");
  Command4.setPicture(program + "\\Data\\replay.png");
  for (int code = 33; code <= 255; ++code) CB4.addItem(std::to_string(code));
  CB4.setListIndex(0);
}

void Form1::Unload() { app_.state.WindowLoaded[1] = false; }

// Closing the window closes the program, as the toolbar's close does.
void Form1::Form_QueryUnload() { navigation::HideAllWindows(app_); }

void Form1::Timer1_Timer() {
  Timer1.setOn(false);
  navigation::ExitProgram(app_);
}

void Form1::Timer3_Timer() {
  Timer3.setOn(false);
  // The pop-up's load step closes it again when it has no page to show.
  platform::Window* letters = app_.load(WindowId::Form2);
  if (letters && app_.isLoaded(WindowId::Form2)) letters->showModal();
}

void Form1::Timer5_Timer() { Timer5.setOn(false); }

void Form1::ClearFile(bool removeAll) {
  content::ContentStore store = contentStore();
  content::ClearFile(store, removeAll);
}

content::ContentStore Form1::contentStore() {
  VeloraApp& app = app_;
  return content::ContentStore{app.state, app.platform.files, app.platform.http, *this,
                               contentSession_};
}

void Form1::UnpackIntoWorkingFile(const std::string& packedName) {
  content::ContentStore store = contentStore();
  lastFailure_.reset();
  const std::string local = content::FetchContentFile(store, packedName);
  // The working file is unpacked again for every page shown: it need not
  // wait for the disk.
  const content::ContainerFault fault = content::UnpackContainer(
      app_.platform.files, local, app_.state.WorkingPagePath, platform::Durability::Unsynced);
  if (fault == content::ContainerFault::None) return;
  // Nothing there because the retrieval failed: that failure is the story.
  if (lastFailure_ && fault == content::ContainerFault::Missing) {
    navigation::ShowFailurePage(app_, lastFailure_->file,
                                navigation::ReasonText(retrievalTexts(), *lastFailure_),
                                lastFailure_->line);
    return;
  }
  const std::string& file = local.empty() ? packedName : local;
  navigation::ShowFailurePage(
      app_, file, navigation::ReasonText(retrievalTexts(), fault),
      "damaged content: " + file + ": " + std::string(content::ContainerFaultText(fault)),
      navigation::FailureKind::Damaged);
}

void Form1::setStatus(const std::string& caption) {
  lblStatus.setCaption(caption);
  // A text is drawn at once, before the work it announces blocks; the label
  // emptied is drawn with the next repaint (each fetch empties it).
  if (caption.empty()) toolkit().showProgress("");
  else lblStatus.refresh();
}

void Form1::retrievalFailed(const content::RetrievalFailure& failure) { lastFailure_ = failure; }

void Form1::downloadProgress(const std::string& file, std::uint64_t received,
                             std::optional<std::uint64_t> total) {
  toolkit().showProgress(navigation::ProgressText(retrievalTexts(), file, received, total));
}

const navigation::RetrievalTexts& Form1::retrievalTexts() {
  if (!retrievalTexts_ || retrievalTextsLanguage_ != app_.state.LanguageFolder) {
    retrievalTexts_ = navigation::ReadRetrievalTexts(app_.platform.files, app_.state);
    retrievalTextsLanguage_ = app_.state.LanguageFolder;
  }
  return *retrievalTexts_;
}

void Form1::pumpEvents() { toolkit().doEvents(); }

void Form1::stopSoundPlayer() { mp1.stop(); }

void Form1::setActivities(std::unique_ptr<Form1Activities> activities) {
  activities_ = std::move(activities);
}

void Form1::fNameFactory(const std::string& name) {
  if (activities_) activities_->fNameFactory(name);
}

void Form1::SetFramePic(int id) {
  if (activities_) activities_->SetFramePic(id);
}

void Form1::StopWriting() {
  if (activities_) activities_->StopWriting();
}

void Form1::ShowLinkMedia(const std::string& name) {
  if (activities_) activities_->ShowLinkMedia(name);
}

}  // namespace velora
