#include "activities/link_media.h"

#include "activities/page_commands.h"
#include "activities/picture_popup.h"
#include "activities/translation_popup.h"
#include "common/content_names.h"
#include "common/path_helpers.h"
#include "content/content_store.h"
#include "platform/media_player.h"
#include "shell/velora_app.h"

namespace velora::activities {

namespace {
// The picture pop-up's fixed place, in twips of the screen.
constexpr int kPictureCornerTop = 6000;
constexpr int kPictureCornerLeft = 7500;
}  // namespace

LinkMedia::LinkMedia(LinkMediaControls controls, VeloraApp& app, content::ContentHost& host,
                     content::ContentSession& session)
    : controls_(controls), app_(app), host_(host), session_(session) {
  controls_.replayButton.Click = [this] { Command4_Click(); };
}

content::ContentStore LinkMedia::contentStore() {
  return content::ContentStore{app_.state, app_.platform.files, app_.platform.http, host_,
                               session_};
}

void LinkMedia::ShowLinkMedia(const std::string& name) {
  const SessionState& state = app_.state;
  const std::string base = MediaBaseName(name);
  const bool translation = ShowTranslation(base + state.ExplanationExtension);
  const bool picture = ShowPicture(base + state.PictureExtension);
  // Both are placed before they show, the text first as in the design: the
  // picture, the larger, takes the first place beside the link, the text the
  // next. (A fetch may have let events run that closed one: they are looked
  // up again.)
  platform::Window* shownPicture = picture ? app_.loaded(WindowId::Form6) : nullptr;
  platform::Window* shownText = translation ? app_.loaded(WindowId::Form5) : nullptr;
  if (shownPicture && !PlaceBesideFollowedLink(*shownPicture, nullptr) && PictureCornerFlag == 1)
    shownPicture->move(kPictureCornerLeft, kPictureCornerTop, shownPicture->width(),
                       shownPicture->height());
  if (shownText) {
    PlaceBesideFollowedLink(*shownText, shownPicture);
    shownText->show();
  }
  if (shownPicture) shownPicture->show();
  PlaySound(base + state.SoundExtension);
}

std::string LinkMedia::FetchMedia(const std::string& contentFolder, const std::string& cacheFolder,
                                  const std::string& fileName) {
  const std::optional<std::string> cached = ChildPath(cacheFolder, fileName);
  if (!cached) return "";  // a name that leaves its folder names no media
  content::ContentStore store = contentStore();
  content::FetchContentFile(store, contentFolder + app_.state.ContentSeparator + fileName);
  return *cached;
}

bool LinkMedia::ShowTranslation(const std::string& fileName) {
  VeloraApp& app = app_;
  SessionState& state = app.state;
  const std::string cached = FetchMedia(state.ContentExpPath, state.CacheExpPath, fileName);
  if (!cached.empty() && app.platform.files.exists(cached)) {
    std::string text = app.platform.files.readAll(cached).value_or("");
    if (text.empty()) return false;  // an empty file neither opens nor closes the pop-up
    app.window<Form5>().SetTranslation(text);
    return true;
  }
  if (state.TranslationPopupOpen) {
    app.unload(WindowId::Form5);
    state.TranslationPopupOpen = false;
  }
  return false;
}

bool LinkMedia::ShowPicture(const std::string& fileName) {
  VeloraApp& app = app_;
  SessionState& state = app.state;
  const std::string cached = FetchMedia(state.ContentImagesPath, state.CacheImagesPath, fileName);
  if (!cached.empty() && app.platform.files.exists(cached)) {
    Form6& popup = app.window<Form6>();
    popup.Image1.setPicture("");
    popup.Image1.setPicture(cached);
    return true;
  }
  if (state.PicturePopupOpen) {
    app.unload(WindowId::Form6);
    state.PicturePopupOpen = false;
  }
  return false;
}

void LinkMedia::PlaySound(const std::string& fileName) {
  VeloraApp& app = app_;
  SessionState& state = app.state;
  controls_.soundPlayer.stop();
  controls_.soundPlayer.open("");
  state.CurrentSoundFile = "";
  if (!IsPlainName(fileName)) return;  // names nothing inside the Sounds folder
  const std::string path =
      ReplaceAll(state.ContentSoundsPath + state.ContentSeparator + fileName, "\\\\", "\\");
  content::ContentStore store = contentStore();
  const std::string cached = content::FetchContentFile(store, path);
  // On the download route the sound plays from the copy the program's own
  // fetch put in the cache: the player is never handed a course URL, which
  // its own network client would fetch again with none of the download's
  // limits. Every other root (a drive, a network path) is tested like a
  // local one.
  const std::string sound = IsUrl(state.ContentRoot) ? cached : path;
  if (!sound.empty() && app.platform.files.exists(sound)) {
    controls_.soundPlayer.open(sound);
    state.CurrentSoundFile = sound;
    LastSoundPath = sound;
  }
}

void LinkMedia::Command4_Click() {
  SoundOpening = true;
  controls_.soundPlayer.open(LastSoundPath);
  SoundOpening = false;
}

}  // namespace velora::activities
