// The drive map file. Rules: every drive is one upper-case letter with a
// folder that is not empty and has no blanks around it; a line read alone
// maps what it maps within the whole file unless a later line replaces it;
// a mapped folder maps Windows paths below it.
#include <cctype>

#include "fuzz/fuzz_support.h"
#include "platform/host/drive_map.h"

using namespace velora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::DriveMap map;
  map.addFromText(fuzz::Text(data, size));
  for (const auto& [letter, folder] : map.letters()) {
    VELORA_FUZZ_CHECK(letter >= 'A' && letter <= 'Z');
    const std::string text = folder.string();
    VELORA_FUZZ_CHECK(!text.empty());
    VELORA_FUZZ_CHECK(!std::isspace(static_cast<unsigned char>(text.front())) &&
                      !std::isspace(static_cast<unsigned char>(text.back())));
    VELORA_FUZZ_CHECK(map.folderOf(static_cast<char>(std::tolower(letter))) == folder);
    platform::FileSystem files(map);
    const auto host = files.toHost(std::string(1, letter) + ":\\..\\a\\..\\..\\b");
    VELORA_FUZZ_CHECK(host && *host == folder / "b");
  }
  return 0;
}
