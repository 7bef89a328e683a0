// libFuzzer target: the movie file checks on any bytes. A file taken as a
// playable SWF movie must be one by its signature and hold its header.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/movie_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velora::platform;
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const MovieKind kind = MovieKindOf(file);
  if (SwfProblem(file).empty() && (kind != MovieKind::Swf || size < 9)) std::abort();
  return 0;
}
