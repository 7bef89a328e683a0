// The voice recorder's command strings, one a line. Rules: every result is 0
// or a designed error code with a text; the device is open exactly between a
// successful open and a successful close.
#include <set>

#include "fuzz/fuzz_support.h"
#include "platform/formats/audio_command_interpreter.h"
#include "platform/headless/headless_audio.h"

using namespace velora;

// Feeds the input line by line to one interpreter over a virtual recorder, so that each command
// meets the state left by those before it. After every command the code, its text and the open
// state are checked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::set<uint32_t> codes = {0,
                                           platform::kAudioErrorUnknownKeyword,
                                           platform::kAudioErrorUnknownCommand,
                                           platform::kAudioErrorHardware,
                                           platform::kAudioErrorNotOpen,
                                           platform::kAudioErrorBadNumber,
                                           platform::kAudioErrorOutOfRange,
                                           platform::kAudioErrorAliasInUse,
                                           platform::kAudioErrorNoInput};
  // The recorder reads this variable through its lambda, so time passes only when the loop adds to
  // it.
  int64_t now = 0;
  platform::headless::VirtualRecorder recorder([&now] { return now; });
  platform::AudioCommandInterpreter interpreter(recorder);
  std::string_view text = fuzz::Text(data, size);
  for (int lines = 0; !text.empty() && lines < 64; ++lines) {
    const size_t end = text.find('\n');
    const std::string command(text.substr(0, end));
    // Takes the line break along: "ab\ncd" loses 3 characters and leaves "cd". The last line has
    // no break, so exactly the rest is removed.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const bool wasOpen = interpreter.isOpen();
    std::string reply;
    const uint32_t code = interpreter.sendString(command, reply);
    VELORA_FUZZ_CHECK(codes.count(code) == 1);
    if (code != 0) VELORA_FUZZ_CHECK(!interpreter.errorString(code).empty());
    // A failed command must leave the device as open or closed as it was.
    if (code != 0) VELORA_FUZZ_CHECK(interpreter.isOpen() == wasOpen);
    now += 100;
  }
  return 0;
}
