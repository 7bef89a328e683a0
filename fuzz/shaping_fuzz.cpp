// Shaping for the display fonts. Rules: "" gives ""; the same text always
// shapes alike (the working table is reused); Windows-1256 text shapes as its
// keyboard codes do.
#include "fuzz/fuzz_support.h"
#include "shaping/shaping.h"

using namespace velora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size).substr(0, 4096);
  const std::string shaped = shaping::ShapeForFont(text);
  VELORA_FUZZ_CHECK(!text.empty() || shaped.empty());
  VELORA_FUZZ_CHECK(shaping::ShapeForFont(text) == shaped);
  std::string keyboard;
  for (char c : text)
    keyboard += static_cast<char>(shaping::KeyboardCodeOf(static_cast<unsigned char>(c)));
  VELORA_FUZZ_CHECK(shaping::ShapeCodePageText(text) == shaping::ShapeForFont(keyboard));
  return 0;
}
