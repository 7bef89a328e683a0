/*
 * Checks the path test against a table of accepted and refused locations, then against folder
 * settings at their extremes: a drive root and a cache folder left unset.
 */
#include "navigation/local_documents.h"

#include <gtest/gtest.h>

namespace velora::navigation {
namespace {

TEST(LocalDocuments, OnlyPathsInsideTheProgramFolderOrTheCache) {
  SessionState state;
  // One folder ends in a separator and the other does not, so both spellings of a setting are
  // exercised.
  state.AppFolder = "Z:\\home\\u\\Velora\\";
  state.CacheRoot = "C:\\~temp\\t~101";
  const struct {
    const char* location;
    bool local;
  } cases[] = {
      {"Z:\\home\\u\\Velora/m1/c.htm", true},
      {"z:\\HOME\\u\\velora\\Data\\01.Dll", true},  // letter case ignored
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
  // The location is streamed so that a failure names its table row.
  for (const auto& c : cases) EXPECT_EQ(IsCourseDocument(state, c.location), c.local) << c.location;
}

TEST(LocalDocuments, AnEmptyCacheRootHoldsNothing) {
  SessionState state;
  // A drive root is reduced to "d:", so the separator expected after it is the one at index 2 of
  // "d:\m1\c.htm".
  state.AppFolder = "D:\\";
  EXPECT_TRUE(IsCourseDocument(state, "D:\\m1\\c.htm"));
  EXPECT_FALSE(IsCourseDocument(state, "C:\\m1\\c.htm"));
}

}  // namespace
}  // namespace velora::navigation
