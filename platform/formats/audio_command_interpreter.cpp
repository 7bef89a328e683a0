/*
 * Turns recorder command strings into calls on an AudioRecorder. sendString splits a command into
 * lower-case words, checks the verb, then the alias, then the verb's own parameters, and returns
 * an error code before the recorder is started or played with bad input. An open device is
 * represented by a non-empty alias_, which open sets and close clears; the other verbs need it.
 * The format gathered by set is handed over when record starts a capture.
 */
#include "platform/formats/audio_command_interpreter.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>
#include <vector>

namespace velora::platform {

namespace {

std::vector<std::string> LowerWords(const std::string& command) {
  std::string lower = command;
  // Taking the character as unsigned char matters: std::tolower is undefined for negative values,
  // which bytes above 127 would give where char is signed.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::istringstream in(lower);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool ReadNumber(const std::string& text, int& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole word must be a number: "60s" stops at the "s" and fails, and "-5" parses but is
  // refused as negative. Zero passes, so a caller that can't take it checks for itself.
  return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

// Keyword-value pairs after the alias: "to 60000", "from 1"; flags: "wait".
struct Options {
  // Holds only the keywords that were given, so callers can tell a missing "to" from "to 0". A
  // repeated keyword keeps its last value.
  std::map<std::string, int> values;
  bool wait = false;
};

uint32_t ReadOptions(const std::vector<std::string>& words, size_t first,
                     const std::vector<std::string>& valueKeys, Options& options) {
  for (size_t i = first; i < words.size(); ++i) {
    if (words[i] == "wait") {
      options.wait = true;
    } else if (std::find(valueKeys.begin(), valueKeys.end(), words[i]) != valueKeys.end()) {
      int value = 0;
      if (i + 1 >= words.size() || !ReadNumber(words[i + 1], value)) return kAudioErrorBadNumber;
      options.values[words[i]] = value;
      // Steps over the number just read, which would otherwise be taken for an unknown keyword on
      // the next round.
      ++i;
    } else {
      return kAudioErrorUnknownKeyword;
    }
  }
  return 0;
}

}  // namespace

uint32_t AudioCommandInterpreter::sendString(const std::string& command, std::string& reply) {
  // No command writes a reply, so the caller gets an empty one whatever the result.
  reply.clear();
  auto words = LowerWords(command);
  if (words.empty()) return kAudioErrorUnknownCommand;
  const std::string& verb = words[0];

  if (verb == "open") {
    if (words.size() != 6 || words[1] != "new" || words[2] != "type" || words[3] != "waveaudio" ||
        words[4] != "alias")
      return kAudioErrorUnknownKeyword;
    // Any open device blocks a second open, even under another alias, since there is room for one
    // alias only. The wording is checked earlier, so a malformed open reports the unknown keyword
    // instead.
    if (isOpen()) return kAudioErrorAliasInUse;
    if (!recorder_.available()) return kAudioErrorHardware;
    alias_ = words[5];
    // Settings made for an earlier device don't carry over: a new one starts at 8 bits, 11025
    // samples per second and one channel.
    format_ = AudioFormat{};
    return 0;
  }

  static const std::vector<std::string> kVerbs = {"set", "record", "stop", "play", "close"};
  // Comes before the alias check, so with nothing open an unknown verb gives
  // kAudioErrorUnknownCommand while "play x" gives kAudioErrorNotOpen.
  if (std::find(kVerbs.begin(), kVerbs.end(), verb) == kVerbs.end())
    return kAudioErrorUnknownCommand;
  if (words.size() < 2 || !isOpen() || words[1] != alias_) return kAudioErrorNotOpen;

  if (verb == "set") {
    // Changes gather in a copy that replaces format_ only once every word was accepted: "set a
    // channels 2 bitspersample x" fails on the "x" and leaves channels at 1.
    AudioFormat format = format_;
    for (size_t i = 2; i < words.size(); ++i) {
      if (words[i] == "time" && i + 2 < words.size() && words[i + 1] == "format" &&
          words[i + 2] == "ms") {
        // Skips "format" and "ms"; the loop's own step passes "time". The setting changes nothing,
        // as times are in milliseconds throughout.
        i += 2;
        continue;
      }
      int* field = words[i] == "bitspersample"   ? &format.bitsPerSample
                   : words[i] == "samplespersec" ? &format.samplesPerSecond
                   : words[i] == "channels"      ? &format.channels
                                                 : nullptr;
      if (!field) return kAudioErrorUnknownKeyword;
      if (i + 1 >= words.size() || !ReadNumber(words[i + 1], *field) || *field == 0)
        return kAudioErrorBadNumber;
      ++i;
    }
    format_ = format;
    return 0;
  }
  if (verb == "record") {
    Options options;
    if (uint32_t error = ReadOptions(words, 2, {"to"}, options)) return error;
    int limit = options.values.count("to") ? options.values["to"] : AudioRecorder::kUnlimitedMs;
    // Ends a capture that may still be running before the new one starts.
    recorder_.stopRecording();
    return recorder_.startRecording(format_, limit) ? 0 : kAudioErrorNoInput;
  }
  if (verb == "stop") {
    if (words.size() != 2) return kAudioErrorUnknownKeyword;
    recorder_.stopRecording();
    return 0;
  }
  if (verb == "play") {
    Options options;
    if (uint32_t error = ReadOptions(words, 2, {"from", "to"}, options)) return error;
    int length = recorder_.recordedMs();
    int from = options.values.count("from") ? options.values["from"] : 0;
    int to = options.values.count("to") ? options.values["to"] : length;
    // With 5000 ms recorded, "to 5000" is accepted, but "from 5000" and "from 2000 to 1000" are
    // out of range. An empty recording fails too, because from 0 is not below length 0. Equal
    // bounds inside the recording pass.
    if (from >= length || to > length || to < from) return kAudioErrorOutOfRange;
    recorder_.play(from, to, options.wait);
    return 0;
  }
  // close
  if (words.size() != 2) return kAudioErrorUnknownKeyword;
  // Capture ends before its data is discarded. Clearing the alias afterwards is what makes
  // isOpen() false and lets the next open through.
  recorder_.stopRecording();
  recorder_.discard();
  alias_.clear();
  return 0;
}

std::string AudioCommandInterpreter::errorString(uint32_t code) {
  static const std::map<uint32_t, std::string> kTexts = {
      {0, "The specified command was carried out."},
      {kAudioErrorUnknownKeyword, "The driver cannot recognize the specified command parameter."},
      {kAudioErrorUnknownCommand, "The specified command is not recognized."},
      {kAudioErrorHardware,
       "There is a problem with your media device. Make sure it is working "
       "correctly or contact the device manufacturer."},
      {kAudioErrorNotOpen, "The specified device is not open or is not recognized."},
      {kAudioErrorBadNumber, "An integer in the command was invalid or missing."},
      {kAudioErrorOutOfRange, "The specified parameter is out of range for the specified command."},
      {kAudioErrorAliasInUse,
       "The specified alias is already being used in this application. "
       "Use a unique alias."},
      {kAudioErrorNoInput,
       "There is no recording device available to use. Make sure a "
       "microphone is connected and not in use by another program."},
  };
  auto found = kTexts.find(code);
  // A code without a text still gives a readable message: 7 becomes "Unknown error 7."
  return found != kTexts.end() ? found->second : "Unknown error " + std::to_string(code) + ".";
}

}  // namespace velora::platform
