#pragma once
// The learner's tracing across lessons, from the progress file that keeps the
// best scores (writing/trace_progress.h): each text traced with its best score,
// how often it was traced to the end and when last, in sections [Times]
// (key: the text in hex, value: the count) and [Last] (the value of
// [Order] Next when it was last traced; Next counts the traces up).
//
// A file that is no INI text (bytes that are no text, lines that are neither
// sections nor keys) is damaged: it is set aside as tracing.ini.damaged and a
// fresh one is started that says so ([Order] SetAside=1) until the progress
// view has told the learner.
#include <optional>
#include <string>
#include <vector>

#include "platform/host/file_system.h"
#include "writing/trace_progress.h"

namespace velora::writing {

struct TracedText {
  std::string text;  // Windows-1256
  std::optional<TraceScore> best;
  int times = 0;
  long long last = 0;  // higher: traced later
  bool operator==(const TracedText&) const = default;
};

struct TraceHistory {
  std::vector<TracedText> texts;  // in the file's order
  bool setAside = false;          // a damaged file was set aside since the learner was told
};

// Reads the progress file; a damaged one is set aside first.
TraceHistory ReadTraceHistory(platform::FileSystem& files, const std::string& progressFile);

// Counts one trace of the text to its end (a damaged file is set aside first).
// False when the file could not be written.
bool CountTrace(platform::FileSystem& files, const std::string& progressFile,
                const std::string& text);

// The learner has been told that the file was set aside.
void ForgetSetAside(platform::FileSystem& files, const std::string& progressFile);

// The texts to practise next, at most count: the lowest share right first,
// on a tie the one traced longest ago.
std::vector<TracedText> TextsToPractise(const TraceHistory& history, size_t count);

}  // namespace velora::writing
