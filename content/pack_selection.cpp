/*
 * Chooses the pack for a content name from its lower-cased text alone, without looking at the
 * disk. Folder rules come first, then the six-character prefixes of sound files, then the first
 * letter of the file name; a name outside the known folders gives an empty string. PackNames reads
 * the same tables, so a new row reaches both functions.
 */
#include "content/pack_selection.h"

#include <array>
#include <initializer_list>

#include "common/path_helpers.h"

namespace velora::content {
namespace {

struct FolderPack {
  std::string_view folder;
  std::string_view pack;
};

// Rows are tried in order and the first folder found anywhere in the name wins. Folders must be
// written in lower case with backslashes.
constexpr std::array<FolderPack, 3> kFolderPacks{{
    {"\\m1\\", "M"},
    {"\\images\\", "I"},
    {"\\exp\\", "E"},
}};

constexpr std::string_view kSoundsFolder = "\\sounds\\";

// Sounds of the lesson units, by the first six characters of the file name.
struct SoundPack {
  std::initializer_list<std::string_view> prefixes;
  std::string_view pack;
};

constexpr std::string_view kFirstWordsPack = "Sw";  // words "a" to "n"
constexpr std::string_view kOtherWordsPack = "Sw2";

// Prefixes are compared with the first six characters as a whole, so the final underscore keeps
// du1_1_ apart from du1_10. A longer prefix would never match.
const SoundPack kSoundPacks[] = {
    {{"du1_1_", "du1_2_", "du1_3_", "du1_4_"}, "S1"},
    {{"du1_5_", "du1_6_", "du1_7_", "du1_8_"}, "S2"},
    {{"du1_9_", "du1_10", "du1_11", "du1_12"}, "S3"},
    {{"du1_13", "du1_14"}, "S4"},
    {{"du1_15", "du1_16", "du1_17", "du1_18", "du1_19"}, "S5"},
    {{"du1_20", "du1_21", "du1_22", "du1_23"}, "S6"},
};

}  // namespace

std::string PackNameFor(std::string_view contentName) {
  const std::string name = LowerCase(contentName);
  for (const FolderPack& rule : kFolderPacks)
    if (name.find(rule.folder) != std::string::npos) return std::string(rule.pack);
  if (name.find(kSoundsFolder) == std::string::npos) return "";

  const std::string fileName = FileNameOf(name);
  const std::string_view start = std::string_view(fileName).substr(0, 6);
  for (const SoundPack& rule : kSoundPacks)
    for (std::string_view prefix : rule.prefixes)
      if (start == prefix) return std::string(rule.pack);
  // Words: "a" to "n" in one pack, everything else in the second.
  if (!fileName.empty() && fileName[0] >= 'a' && fileName[0] <= 'n')
    return std::string(kFirstWordsPack);
  // Words from "o" to "z" end here, as do names that start with a digit.
  return std::string(kOtherWordsPack);
}

std::vector<std::string> PackNames() {
  std::vector<std::string> names;
  for (const FolderPack& rule : kFolderPacks) names.emplace_back(rule.pack);
  for (const SoundPack& rule : kSoundPacks) names.emplace_back(rule.pack);
  names.emplace_back(kFirstWordsPack);
  names.emplace_back(kOtherWordsPack);
  return names;
}

}  // namespace velora::content
