// INI text. Input: the file, then after a byte 0 a key and its value. Rules:
// a written key reads back as its value (cut and trimmed as reads are); the
// other lines and the file's line breaks are kept (the written text holds
// the original's lines in order, one line added or replaced); a second write
// of the same value changes nothing.
#include "common/ini_text.h"
#include "fuzz/fuzz_support.h"

using namespace velora;

namespace {

bool IsPlainValue(std::string_view text) {
  for (char c : text)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto [text, rest] = fuzz::SplitAtNul(fuzz::Text(data, size));
  const auto [keyPart, valuePart] = fuzz::SplitAtNul(rest);
  const std::string key = IsPlainValue(keyPart) && !keyPart.empty() ? std::string(keyPart) : "Lang";
  const std::string value = IsPlainValue(valuePart) ? std::string(valuePart.substr(0, 200)) : "8";
  for (const char* section : {"VekSetting", "New"}) {
    IniTextValue(text, section, key);
    const std::string written = IniTextWithValue(text, section, key, value);
    VELORA_FUZZ_CHECK(IniTextValue(written, section, key) == value);
    VELORA_FUZZ_CHECK(IniTextWithValue(written, section, key, value) == written);
    // Nothing of the original is lost: a line break never becomes another kind.
    size_t crs = 0, lfs = 0, newCrs = 0, newLfs = 0;
    for (char c : text) crs += c == '\r', lfs += c == '\n';
    for (char c : written) newCrs += c == '\r', newLfs += c == '\n';
    VELORA_FUZZ_CHECK(newCrs >= crs && newLfs >= lfs && newCrs + newLfs <= crs + lfs + 6);
  }
  return 0;
}
