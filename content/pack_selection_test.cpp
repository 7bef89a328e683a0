/*
 * Checks the choice of pack for full content names under one root folder, each table row giving a
 * name and the pack expected. Several rows stand on either side of a change of pack, such as du1_4
 * (S1) and du1_5 (S2), so a shifted limit shows as a failed row.
 */
#include "content/pack_selection.h"

#include <gtest/gtest.h>

namespace velora::content {
namespace {

// Letter case must not matter, and a ".." is not resolved first: m1\..\sounds\a.wav still gives M.
// The number alone does not decide: du1_1_a.wav gives S1, but du1_1.wav gives Sw.
TEST(PackSelection, Table) {
  const std::string root = "Z:\\home\\u\\app";
  struct Case {
    std::string name, pack;
  } cases[] = {
      {root + "\\m1\\p3.s", "M"},
      {root + "\\M1\\index.s", "M"},
      {root + "\\Images\\a.jpg", "I"},
      {root + "\\Exp\\word", "E"},
      {root + "\\sounds\\du1_1_a.wav", "S1"},
      {root + "\\sounds\\du1_4_x.wav", "S1"},
      {root + "\\sounds\\du1_5_x.wav", "S2"},
      {root + "\\sounds\\du1_8_x.wav", "S2"},
      {root + "\\sounds\\du1_9_x.wav", "S3"},
      {root + "\\sounds\\du1_10a.wav", "S3"},
      {root + "\\Sounds\\DU1_12b.WAV", "S3"},
      {root + "\\sounds\\du1_13.wav", "S4"},
      {root + "\\sounds\\du1_19.wav", "S5"},
      {root + "\\sounds\\du1_23z.wav", "S6"},
      {root + "\\sounds\\du1_24.wav", "Sw"},
      {root + "\\sounds\\mim.wav", "Sw"},
      {root + "\\sounds\\Alif.wav", "Sw"},
      {root + "\\sounds\\nun.wav", "Sw"},
      {root + "\\sounds\\qaf.wav", "Sw2"},
      {root + "\\sounds\\9.wav", "Sw2"},
      {root + "\\sounds\\du1_1.wav", "Sw"},
      {root + "\\Data\\x.dll", ""},
      {root + "\\m1\\..\\sounds\\a.wav", "M"},
      {"http://host/m1/p.s", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PackNameFor(c.name), c.pack) << c.name;
}

TEST(PackSelection, PackNamesAreTheElevenPacksOfTheDataFolder) {
  EXPECT_EQ(PackNames(), (std::vector<std::string>{"M", "I", "E", "S1", "S2", "S3", "S4", "S5",
                                                   "S6", "Sw", "Sw2"}));
}

}  // namespace
}  // namespace velora::content
