/*
 * Tests IsCourseDocument in both its stages. The first two tests vary the spelling of locations
 * and folders; the last builds a small tree with symbolic links, where the real path decides.
 */
#include "navigation/local_documents.h"

#include <gtest/gtest.h>

#include "testing/temp_folder.h"

namespace velora::navigation {
namespace {

// No file is written here, yet the first four locations are expected to be local: a document need
// not exist to be accepted.
TEST(LocalDocuments, OnlyPathsInsideTheProgramFolderOrTheCache) {
  velora::testing::TempFolder temp;
  const platform::FileSystem files = velora::testing::TestFileSystem(temp);
  SessionState state;
  state.AppFolder = "Z:\\home\\u\\Velora\\";
  // One folder ends in a separator and the other does not; both forms must work. "t~1010" below
  // begins with this folder's whole name and still lies outside it.
  state.CacheRoot = "C:\\~temp\\t~101";
  const struct {
    const char* location;
    bool local;
  } cases[] = {
      {"Z:\\home\\u\\Velora/m1/c.htm", true},
      {"z:\\HOME\\u\\Velora\\Data\\01.Dll", true},  // letter case ignored
      {"Z:/home/u/Velora//m1/index.htm", true},
      {"C:\\~temp\\t~101\\help\\help.htm", true},
      {"Z:\\home\\u\\Velora", false},  // the folder itself is no document
      {"Z:\\home\\u\\VeloraX\\c.htm", false},
      {"Z:\\home\\u\\Velora\\..\\secret\\c.htm", false},
      {"Z:\\home\\u\\Velora\\m1\\.\\c.htm", false},
      {"Z:\\etc\\x.dll", false},
      {"C:\\~temp\\t~1010\\x.dll", false},
      {"http://127.0.0.1:9/x.dll?d=1", false},
      {"file:///Z:/home/u/Velora/c.htm", false},
      {"mailto:a@example.com?c.htm", false},
      {"\\\\server\\share\\Velora\\c.htm", false},
      {"Z:\\home\\u\\Velora\\m1\\c.htm:stream", false},
      {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsCourseDocument(state, files, c.location), c.local) << c.location;
}

// CacheRoot keeps its empty default. A drive root works as the program folder because "D:\" is
// normalised to "d:", which leaves the separator of "d:\m1\c.htm" right after it.
TEST(LocalDocuments, AnEmptyCacheRootHoldsNothing) {
  velora::testing::TempFolder temp;
  const platform::FileSystem files = velora::testing::TestFileSystem(temp);
  SessionState state;
  state.AppFolder = "D:\\";
  EXPECT_TRUE(IsCourseDocument(state, files, "D:\\m1\\c.htm"));
  EXPECT_FALSE(IsCourseDocument(state, files, "C:\\m1\\c.htm"));
}

// A symbolic link inside the program folder is followed before judging, as
// the page scheme follows it when it serves the document.
TEST(LocalDocuments, SymbolicLinksAreResolvedFirst) {
  velora::testing::TempFolder temp;
  const platform::FileSystem files = velora::testing::TestFileSystem(temp);
  temp.write("app/m1/c.htm", "page");
  temp.write("app/Images/a.htm", "page");
  temp.write("outside/secret.htm", "secret");
  // Through this link every host path can be spelled as if it lay inside the program folder.
  std::filesystem::create_directory_symlink("/", temp.path() / "app" / "Images" / "root");
  std::filesystem::create_directory_symlink(temp.path() / "outside",
                                            temp.path() / "app" / "m1" / "out");
  std::filesystem::create_directory_symlink(temp.path() / "app" / "m1",
                                            temp.path() / "app" / "pages");
  SessionState state;
  state.AppFolder = *files.fromHost(temp.path() / "app") + "\\";
  const std::string app = state.AppFolder;
  // Without its drive letter and colon the path begins with a separator, so it can be appended to
  // the link "root".
  const std::string outside = files.fromHost(temp.path() / "outside" / "secret.htm")->substr(2);
  // All six are spelled inside the program folder without dot steps, so only the real path can
  // turn the last three away.
  const std::pair<std::string, bool> cases[] = {
      {app + "m1\\c.htm", true},
      {app + "IMAGES\\A.HTM", true},  // found as Windows finds it
      {app + "pages\\c.htm", true},   // a link that stays inside
      {app + "Images\\root" + outside, false},
      {app + "Images\\root\\etc\\hostname", false},
      {app + "m1\\out\\secret.htm", false},
  };
  for (const auto& [location, local] : cases)
    EXPECT_EQ(IsCourseDocument(state, files, location), local) << location;
}

}  // namespace
}  // namespace velora::navigation
