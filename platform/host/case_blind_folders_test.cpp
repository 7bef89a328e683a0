/*
 * Drives one lookup object against a real temporary folder while entries are added, removed and
 * made again, and checks the answer after each step.
 */
#include "platform/host/case_blind_folders.h"

#include <gtest/gtest.h>

#include <thread>

#include "testing/temp_folder.h"

namespace velora::platform {
namespace {

// A folder's listing, once kept, follows every change made to the folder
// afterwards, those made at once one after another included.
TEST(CaseBlindFolders, KeptListingsFollowTheFolder) {
  testing::TempFolder temp;
  temp.write("Sounds/sound.wav", "a");
  temp.write("Sounds/Sound.WAV", "b");
  const std::string folder = (temp.path() / "Sounds").string();
  constexpr auto kSettled = std::chrono::milliseconds(20);
  CaseBlindFolders folders(kSettled);
  // By now the folder's times lie further back than kSettled, so the first lookup keeps its
  // listing and the Picture.PNG step has to notice that it is out of date.
  std::this_thread::sleep_for(kSettled * 2);
  EXPECT_EQ(folders.find(folder, "SOUND.wav"), "Sound.WAV");
  EXPECT_EQ(folders.find(folder, "picture.png"), std::nullopt);
  temp.write("Sounds/Picture.PNG", "c");
  EXPECT_EQ(folders.find(folder, "picture.png"), "Picture.PNG");
  std::filesystem::remove(temp.path() / "Sounds/Sound.WAV");
  EXPECT_EQ(folders.find(folder, "SOUND.wav"), "sound.wav");
  std::filesystem::remove(temp.path() / "Sounds/sound.wav");
  EXPECT_EQ(folders.find(folder, "SOUND.wav"), std::nullopt);
  // The same path now leads to a new folder, for which an earlier listing must not answer.
  std::filesystem::remove_all(temp.path() / "Sounds");
  temp.write("Sounds/SOUND.wav", "d");
  EXPECT_EQ(folders.find(folder, "sound.WAV"), "SOUND.wav");
  EXPECT_EQ(folders.find((temp.path() / "none").string(), "x"), std::nullopt);
}

}  // namespace
}  // namespace velora::platform
