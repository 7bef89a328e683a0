/*
 * Checks which cache files and folders ClearFile deletes and which it leaves, by looking at a
 * temporary folder that stands for drive C:. The fixture prepares a cache for the language folder
 * "Eng" and puts files with different attributes in it. The tests then add folders or change the
 * language, call ClearFile and look at what remains.
 */
#include <gtest/gtest.h>

#include "content/content_store.h"
#include "testing/content_store_fixture.h"

namespace velora::content {
namespace {

class ClearFileTest : public testing::ContentStoreFixture {
 protected:
  ClearFileTest() {
    state_.ContentRoot = "C:\\app";
    state_.ContentSeparator = "\\";
    state_.LanguageFolder = "Eng";
    // Must follow the settings above, which it reads. It creates the cache folders and records
    // "Eng" in CacheLanguageFolders.
    PrepareContentPaths(state_, files_);
    // Hidden, read-only and system files have to go too: ClearFile sets each file to normal before
    // removing it.
    Put("Images\\a.jpg", platform::kAttributeHidden);
    Put("Images\\b.jpg", platform::kAttributeReadOnly);
    Put("Sounds\\s.wav", platform::kAttributeSystem | platform::kAttributeReadOnly);
    Put("M1\\p.s", platform::kAttributeNormal);
    Put("Eng\\word", platform::kAttributeNormal);
  }
  void Put(const std::string& relative, uint32_t attributes) {
    std::string path = std::string(kPackCacheRoot) + "\\" + relative;
    // The attributes come after the write, as a file that is already read-only could not be
    // written.
    ASSERT_TRUE(files_.writeAll(path, "x"));
    ASSERT_TRUE(files_.setAttributes(path, attributes));
  }
  bool HostExists(const std::string& relative) {
    return std::filesystem::exists(temp_.path() / "c" / relative);
  }
};

// "~temp" can go only once the root inside it has gone, so its absence shows that every folder
// below was removed.
TEST_F(ClearFileTest, RemoveAllLeavesNoCache) {
  ClearFile(store_, true);
  EXPECT_EQ(host_.soundStops, 1);
  EXPECT_FALSE(HostExists("~temp"));
}

TEST_F(ClearFileTest, TheFoldersOfEarlierLanguagesOfTheRunGoToo) {
  // Fra, then Deu, then back to fra (the same folder in another case): the
  // cache was prepared for Eng, Fra and Deu.
  for (const char* language : {"Fra", "Deu", "fra"}) {
    state_.LanguageFolder = language;
    PrepareContentPaths(state_, files_);
  }
  EXPECT_EQ(state_.CacheLanguageFolders, (std::vector<std::string>{"Eng", "Fra", "Deu"}));
  Put("Fra\\word", platform::kAttributeHidden);
  Put("Deu\\word", platform::kAttributeNormal);
  // The current language is "fra" by now, so the Deu folder can be found only through
  // CacheLanguageFolders.
  ClearFile(store_, false);
  for (const char* folder : {"Fra", "Deu"})
    EXPECT_TRUE(files_.listFiles(std::string(kPackCacheRoot) + "\\" + folder).empty()) << folder;
  ClearFile(store_, true);
  EXPECT_FALSE(HostExists("~temp"));
}

// Without removeAll, ClearFile returns before it stops the player or removes a folder.
TEST_F(ClearFileTest, WithoutRemoveAllOnlyTheFilesGo) {
  ClearFile(store_, false);
  EXPECT_EQ(host_.soundStops, 0);
  for (const char* folder : {"Images", "Sounds", "Exp", "Exc", "Eng", "M1"}) {
    EXPECT_TRUE(files_.folderExists(std::string(kPackCacheRoot) + "\\" + folder)) << folder;
    EXPECT_TRUE(files_.listFiles(std::string(kPackCacheRoot) + "\\" + folder).empty()) << folder;
  }
}

TEST_F(ClearFileTest, MoreLessonFoldersAreClearedWhereTheyExist) {
  // PrepareContentPaths makes only M1 of the numbered folders. M3 is made here; left behind, it
  // would keep the root.
  ASSERT_TRUE(files_.createFolder("c:\\~temp\\t~101\\M3"));
  Put("M3\\q.s", platform::kAttributeHidden);
  ClearFile(store_, true);
  EXPECT_FALSE(HostExists("~temp"));
}

TEST_F(ClearFileTest, AFileInTheRootKeepsRootAndParent) {
  // ClearFile empties the listed subfolders, not the root itself, so this file keeps the root and
  // thereby the parent.
  Put("stray.txt", platform::kAttributeNormal);
  ClearFile(store_, true);
  EXPECT_TRUE(HostExists("~temp/t~101/stray.txt"));
  EXPECT_FALSE(HostExists("~temp/t~101/Images"));
  EXPECT_TRUE(HostExists("~temp"));
}

TEST_F(ClearFileTest, AForeignFolderKeepsOnlyTheParent) {
  // The cache root empties and goes, but "other" lies beside it and keeps "~temp" from being
  // empty.
  ASSERT_TRUE(files_.createFolder("c:\\~temp\\other"));
  ClearFile(store_, true);
  EXPECT_FALSE(HostExists("~temp/t~101"));
  EXPECT_TRUE(HostExists("~temp/other"));
}

TEST_F(ClearFileTest, FilesInOtherFoldersAreKept) {
  // "Fr" is neither the current language nor an earlier one of the run, so ClearFile does not list
  // it.
  ASSERT_TRUE(files_.createFolder("c:\\~temp\\t~101\\Fr"));
  Put("Fr\\word", platform::kAttributeNormal);
  ClearFile(store_, true);
  EXPECT_TRUE(HostExists("~temp/t~101/Fr/word"));
  EXPECT_FALSE(HostExists("~temp/t~101/Images"));
}

TEST_F(ClearFileTest, ALanguageFolderOutsideTheCacheRootIsLeftAlone) {
  // "..\..\Pelmaro" from the settings names the install folder C:\Pelmaro.
  temp_.write("c/Pelmaro/Data/Vek.ini", "settings");
  temp_.write("c/~temp/keep.txt", "beside the cache root");
  for (std::string_view language :
       {"..\\..\\Pelmaro", "..\\..\\Pelmaro\\Data", "C:\\Pelmaro\\Data", "..", "..\\keep.txt"}) {
    state_.LanguageFolder = std::string(language);
    ClearFile(store_, false);
    ClearFile(store_, true);
    EXPECT_EQ(testing::HostText(temp_.path() / "c/Pelmaro/Data/Vek.ini"), "settings") << language;
    EXPECT_EQ(testing::HostText(temp_.path() / "c/~temp/keep.txt"), "beside the cache root")
        << language;
  }
}

}  // namespace
}  // namespace velora::content
