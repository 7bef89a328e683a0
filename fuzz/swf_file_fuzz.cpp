// Movie files. Rules: a file taken as a playable SWF movie is one by its
// signature and holds its whole header; whatever the bytes, the checks end.
#include "fuzz/fuzz_support.h"
#include "platform/formats/movie_file.h"

using namespace velora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file = fuzz::Text(data, size);
  const platform::MovieKind kind = platform::MovieKindOf(file);
  if (platform::SwfProblem(file).empty())
    VELORA_FUZZ_CHECK(kind == platform::MovieKind::Swf && size >= 9);
  return 0;
}
