#pragma once
// The media of a page command: the translation pop-up Form5, the picture
// pop-up Form6 and the sound played through the main window's mp1, all
// looked up by the command's base name; and the board's replay button.
#include <string>

namespace velora {
class Form1;
}

namespace velora::activities {

class LinkMedia {
 public:
  // Wires the replay button Command4.
  explicit LinkMedia(Form1& form);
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

 private:
  // The cache path of fileName in cacheFolder after fetching it from
  // contentFolder; "" when fileName is not a plain name.
  std::string FetchMedia(const std::string& contentFolder, const std::string& cacheFolder,
                         const std::string& fileName);
  void ShowTranslation(const std::string& fileName);
  void ShowPicture(const std::string& fileName);
  void PlaySound(const std::string& fileName);

  Form1& form_;
};

}  // namespace velora::activities
