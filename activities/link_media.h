#pragma once
// The media of a page command: the translation pop-up Form5, the picture
// pop-up Form6 and the sound played through the main window's mp1, all
// looked up by the command's base name; and the board's replay button.
#include <optional>
#include <string>

#include "activities/popup_place.h"
#include "platform/browser.h"

namespace velora {
class VeloraApp;
}
namespace velora::content {
class ContentHost;
struct ContentSession;
struct ContentStore;
}  // namespace velora::content
namespace velora::platform {
class Control;
class MediaPlayer;
class Window;
}  // namespace velora::platform

namespace velora::activities {

// The main window's controls the media work on.
struct LinkMediaControls {
  platform::MediaPlayer& soundPlayer;  // mp1
  platform::Control& replayButton;     // Command4
};

class LinkMedia {
 public:
  // Wires the replay button. Downloads report to host (the main window's
  // status line and event pump); the pop-ups are the app's Form5 and Form6.
  LinkMedia(LinkMediaControls controls, VeloraApp& app, content::ContentHost& host,
            content::ContentSession& session);
  LinkMedia(const LinkMedia&) = delete;
  LinkMedia& operator=(const LinkMedia&) = delete;

  // Shows what exists for the name and closes what an earlier name opened.
  void ShowLinkMedia(const std::string& name);
  // Replays LastSoundPath; commands arriving meanwhile only look up media.
  void Command4_Click();

  bool SoundOpening = false;
  // The last sound any lookup found (a lookup that finds none keeps it).
  std::string LastSoundPath;
  // 1: the picture pop-up goes to its fixed place (set by the "+-" command).
  int PictureCornerFlag = 0;
  // The link whose command runs the lookup, where WB1 tells its place: the
  // pop-ups open beside it (at their design places without it).
  std::optional<platform::LinkPlaces> FollowedLink;

 private:
  // The cache path of fileName in cacheFolder after fetching it from
  // contentFolder; "" when fileName is not a plain name.
  std::string FetchMedia(const std::string& contentFolder, const std::string& cacheFolder,
                         const std::string& fileName);
  // Each loads its pop-up for the name (true: to be shown) or closes it.
  bool ShowTranslation(const std::string& fileName);
  bool ShowPicture(const std::string& fileName);
  void PlaySound(const std::string& fileName);

  content::ContentStore contentStore();
  // Moves the pop-up beside FollowedLink, leaving free the page's links, the
  // exercise panel, the toolbar, the page panel, the page numbers and the
  // other pop-up placed before it (when there is one); false without a
  // followed link.
  bool PlaceBesideFollowedLink(platform::Window& popup, const platform::Window* other);
  PopupSurroundings Surroundings(const platform::LinkPlaces& followed,
                                 const platform::Window* other);

  LinkMediaControls controls_;
  VeloraApp& app_;
  content::ContentHost& host_;
  content::ContentSession& session_;
};

}  // namespace velora::activities
