/*
 * Runs PrepareContentPaths on a temporary folder that stands for drive C:, and checks the paths it
 * sets in the state and the folders it makes. One test takes the pack route, one sets
 * RealModeFlag, and one makes the cache folder impossible to create.
 */
#include <gtest/gtest.h>

#include "content/content_store.h"
#include "testing/temp_folder.h"

namespace velora::content {
namespace {

using testing::TempFolder;
using testing::TestFileSystem;

TEST(PrepareContentPaths, PackRouteUsesTheHiddenCacheFolder) {
  TempFolder temp;
  platform::FileSystem files = TestFileSystem(temp);
  SessionState state;
  state.AppFolder = "C:\\app\\";
  state.ContentRoot = "C:\\app";
  state.ContentSeparator = "\\";
  state.LanguageFolder = "Eng";
  PrepareContentPaths(state, files);

  EXPECT_EQ(state.PictureExtension, ".jpg");
  EXPECT_EQ(state.SoundExtension, ".wav");
  EXPECT_EQ(state.ExplanationExtension, "");
  // The length of "C:\app", without the separator that follows it in the content paths.
  EXPECT_EQ(state.ContentRootLength, 6);
  EXPECT_EQ(state.ContentImagesPath, "C:\\app\\Images");
  EXPECT_EQ(state.ContentSoundsPath, "C:\\app\\Sounds");
  EXPECT_EQ(state.ContentExpPath, "C:\\app\\Exp");
  EXPECT_EQ(state.CacheRoot, "c:\\~temp\\t~101");
  EXPECT_EQ(state.CacheImagesPath, "c:\\~temp\\t~101\\Images");
  EXPECT_EQ(state.CacheSoundsPath, "c:\\~temp\\t~101\\Sounds");
  EXPECT_EQ(state.CacheExpPath, "c:\\~temp\\t~101\\Exp");
  EXPECT_EQ(state.CacheExcPath, "c:\\~temp\\t~101\\Exc");
  EXPECT_EQ(state.CacheM1Path, "c:\\~temp\\t~101\\M1");
  EXPECT_EQ(state.CacheLanguagePath, "c:\\~temp\\t~101\\Eng");
  for (const char* folder : {"Images", "Sounds", "Exp", "Exc", "Eng", "M1"})
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "c/~temp/t~101" / folder)) << folder;
  // Of the numbered folders only M1 is made in advance.
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "c/~temp/t~101/M2"));
  // Hidden where the host keeps the attribute; never anything else.
  EXPECT_EQ(*files.getAttributes(state.CacheRoot) & ~platform::kAttributeHidden,
            platform::kAttributeDirectory);

  // A second run reuses what is there.
  ASSERT_TRUE(files.writeAll("c:\\~temp\\t~101\\Images\\a.jpg", "x"));
  // Creating folders that already exist must not empty them, or a second call in the same run
  // would lose the cached files.
  PrepareContentPaths(state, files);
  EXPECT_TRUE(files.exists("c:\\~temp\\t~101\\Images\\a.jpg"));
}

TEST(PrepareContentPaths, RealModeCachesInTheProgramFolder) {
  TempFolder temp;
  platform::FileSystem files = TestFileSystem(temp);
  temp.folder("c/app");
  SessionState state;
  // The closing backslash is cut off to give the cache root "C:\app".
  state.AppFolder = "C:\\app\\";
  state.RealModeFlag = true;
  state.ContentRoot = "http://host/course";
  // Used for the content paths alone; the cache paths are joined with a backslash in both modes.
  state.ContentSeparator = "/";
  PrepareContentPaths(state, files);
  EXPECT_EQ(state.ContentImagesPath, "http://host/course/Images");
  EXPECT_EQ(state.ContentRootLength, 18);
  EXPECT_EQ(state.CacheRoot, "C:\\app");
  EXPECT_EQ(state.CacheLanguagePath, "C:\\app\\");  // no language chosen
  for (const char* folder : {"Images", "Sounds", "Exp", "Exc", "M1"})
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "c/app" / folder)) << folder;
  // The pack route's folders are not created when RealModeFlag is set.
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "c/~temp"));
}

TEST(PrepareContentPaths, AnUncreatableCacheIsIgnored) {
  TempFolder temp;
  platform::FileSystem files = TestFileSystem(temp);
  // A file that already has the folder's name blocks the creation of the parent and of everything
  // below it.
  temp.write("c/~temp", "a file where the folder should be");
  SessionState state;
  state.ContentRoot = "C:\\app";
  state.ContentSeparator = "\\";
  PrepareContentPaths(state, files);
  // The paths are set all the same, so they do not tell a caller whether the cache exists.
  EXPECT_EQ(state.CacheRoot, "c:\\~temp\\t~101");
  EXPECT_FALSE(files.folderExists(state.CacheImagesPath));
}

}  // namespace
}  // namespace velora::content
