#pragma once
// The learner's best tracing score for each text, in an INI file of the
// user's data folder ($XDG_DATA_HOME/velora/tracing.ini): section [Best], one
// key a text (its bytes in hex, so any text is a safe key), the value
// "RIGHT/TOTAL". The file is replaced whole on each write.
#include <optional>
#include <string>

#include "platform/host/file_system.h"

namespace velora::writing {

struct TraceScore {
  int right = 0;  // strokes right at the first try
  int total = 0;
  bool operator==(const TraceScore&) const = default;
};

// A text's key in the progress file: its bytes in hex.
std::string TraceTextKey(const std::string& text);

// The progress file as a Windows path; nullopt when no drive holds the
// user's data folder.
std::optional<std::string> TraceProgressFile(const platform::FileSystem& files);

std::optional<TraceScore> BestTraceScore(const platform::FileSystem& files,
                                         const std::string& progressFile, const std::string& text);
// A stored score ("RIGHT/TOTAL"); nullopt when it is none.
std::optional<TraceScore> ParseTraceScore(std::string_view value);

struct KeptTraceScore {
  std::optional<TraceScore> best;  // the best stored for the text
  bool saved = true;               // false when a better score could not be written
};

// Keeps the score when it beats the best so far for the text (a larger share
// right; on a tie the larger count) and returns the best that is stored.
KeptTraceScore KeepTraceScore(platform::FileSystem& files, const std::string& progressFile,
                              const std::string& text, TraceScore score);

}  // namespace velora::writing
