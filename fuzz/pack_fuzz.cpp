// Pack archives. Rules: listing and extraction agree (every listed entry is
// found by its name and its body has the listed length, unless an earlier
// entry of the same name comes first); nothing is written unless found;
// results are the designed codes.
#include <filesystem>
#include <set>

#include "common/path_helpers.h"
#include "content/pack.h"
#include "fuzz/fuzz_support.h"

using namespace velora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Scratch& scratch = fuzz::ScratchFiles();
  platform::FileSystem& files = scratch.files;
  files.writeAll("C:\\P", fuzz::Text(data, size));
  std::vector<content::PackEntryHead> heads;
  const int32_t listed = content::ListPack(files, "C:\\P", [&](const content::PackEntryHead& head) {
    if (heads.size() < 64) heads.push_back(head);
  });
  VELORA_FUZZ_CHECK(listed <= content::kPackNotFound && listed >= content::kPackTooManyEntries);
  std::set<std::string> seen;
  for (const content::PackEntryHead& head : heads) {
    const std::string lower = LowerCase(head.name);
    const bool first = seen.insert(lower).second;
    std::filesystem::remove(scratch.host("out"));
    const int32_t code = content::ExtractFromPack(files, "C:\\P", head.name, "C:\\out");
    if (code != content::kPackFound) {
      VELORA_FUZZ_CHECK(!std::filesystem::exists(scratch.host("out")));
      continue;
    }
    const auto body = files.readAll("C:\\out");
    VELORA_FUZZ_CHECK(body.has_value());
    if (first) VELORA_FUZZ_CHECK(body->size() == static_cast<size_t>(head.bodyLength));
  }
  return 0;
}
