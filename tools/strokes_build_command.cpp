// velora-tool strokes build FONT POINTS OUTDIR [--trace TRACEDIR]
//   One stroke file per glyph code of FONT (33 to 255, codes without ink
//   skipped), for the glyph as the player prints it at POINTS; prints
//   "CODE POINTCOUNT" a line. With --trace, also the glyph's trace file (the
//   strokes a learner writes) into TRACEDIR, and "CODE POINTCOUNT STROKES".
// velora-tool strokes coverage FONT POINTS DIR
//   For each glyph code with ink, the share of its pixels the player uncovers
//   with DIR's stroke file ("CODE PERCENT INK UNCOVERED POINTCOUNT", the worst
//   skip phase), then "total PERCENT" and "lowest PERCENT CODE". Exit status 1
//   when a file is missing or unreadable or a glyph stays under 99.5%.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include "common/session_state.h"
#include "platform/host/host_files.h"
#include "platform/message_box.h"
#include "tools/course/course_font_metrics.h"
#include "tools/course/course_glyph_ink.h"
#include "tools/course/course_pen_coverage.h"
#include "tools/course/course_pen_pace.h"
#include "tools/course/course_pen_path.h"
#include "tools/course/course_trace_strokes.h"
#include "tools/host_file_system.h"
#include "tools/last_message_box.h"
#include "tools/strokes_command.h"
#include "writing/stroke_file.h"
#include "writing/trace_file.h"
#include "writing/writing_player.h"

namespace velora::tools {
namespace {

// The loops count in int and cast each code to uint8_t for RenderGlyph. An 8-bit counter would
// wrap from 255 to 0 and never end the loop.
constexpr int kFirstCode = 33;
constexpr int kLastCode = 255;
// Compared with the unrounded share: 0.99496 prints as 99.50 and still fails.
constexpr double kCoverageGoal = 0.995;
constexpr int kMaxCoordinate = 32767;

struct GlyphSetup {
  std::string family;
  double points = 0;
  double baselineY = 0;  // the canvas row of the font's baseline
};

// Shared start of both subcommands. Each failure prints its own message under the name in command
// and gives nullopt, which the callers turn into exit status 2.
std::optional<GlyphSetup> Setup(const std::string& fontFile, const std::string& pointsText,
                                const char* command) {
  GlyphSetup setup;
  auto [end, error] =
      std::from_chars(pointsText.data(), pointsText.data() + pointsText.size(), setup.points);
  // The whole text must be the number: "48pt" parses as 48 but leaves end at the p, so it is
  // refused. Empty text is refused through error.
  if (error != std::errc() || end != pointsText.data() + pointsText.size() || setup.points <= 0 ||
      setup.points > 1000) {
    std::cerr << "strokes " << command << ": POINTS must be a size in points, such as 48\n";
    return std::nullopt;
  }
  auto family = LoadFontFile(fontFile);
  if (!family) {
    std::cerr << "strokes " << command << ": no font in " << fontFile
              << " (or velora-tool was built without the Qt canvas)\n";
    return std::nullopt;
  }
  setup.family = *family;
  const auto bytes = platform::ReadHostFile(fontFile);
  // An unreadable file and one without usable tables both end as empty metrics and share the
  // message below.
  const auto metrics = bytes ? ReadFontMetrics(*bytes) : std::nullopt;
  if (!metrics) {
    std::cerr << "strokes " << command << ": " << fontFile << " has no font tables to read\n";
    return std::nullopt;
  }
  setup.baselineY = BaselineRow(*metrics, setup.points);
  return setup;
}

// Layout: the magic, two zero bytes, five bytes a point, two zero bytes. A point is a byte 3, then
// x and y, low byte first: (300, 5) becomes 03 2C 01 05 00. Only the low 16 bits of a coordinate
// are kept, so RunBuild checks the range before calling this.
std::string StrokeFileBytes(const std::vector<PenPoint>& points) {
  std::string bytes(writing::kStrokeFileMagic);
  bytes.append(2, '\0');
  for (auto [x, y] : points) {
    bytes.push_back(3);
    for (int value : {x, y}) {
      bytes.push_back(char(value & 0xFF));
      bytes.push_back(char((value >> 8) & 0xFF));
    }
  }
  bytes.append(2, '\0');
  return bytes;
}

// The trace file's text, or a message when the glyph's strokes do not fit one.
std::optional<std::string> TraceFileText(const InkMask& ink, const GlyphSetup& setup, int code) {
  const writing::GlyphTrace trace =
      TraceOfGlyph(ink, setup.points, setup.baselineY, SmallPartsOf(code));
  const std::string text = writing::FormatGlyphTrace(trace);
  std::string fault;
  // The text is parsed back only to learn whether the reader accepts it; the parsed trace is
  // dropped and fault goes into the message.
  if (!writing::ParseGlyphTrace(text, &fault)) {
    std::cerr << "strokes build: glyph " << code << " has strokes no trace file holds (" << fault
              << ")\n";
    return std::nullopt;
  }
  return text;
}

// The file name is the bare decimal code, such as "65" with no extension. RunCoverage builds the
// same name, so the two must change together.
bool WriteInto(const std::string& folder, int code, const std::string& bytes) {
  if (platform::WriteHostFileAtomically(std::filesystem::path(folder) / std::to_string(code),
                                        bytes))
    return true;
  std::cerr << "strokes build: cannot write into " << folder << "\n";
  return false;
}

int RunBuild(const std::vector<std::string>& args) {
  const bool withTrace = args.size() == 5 && args[3] == "--trace";
  if (args.size() != 3 && !withTrace) {
    return UsageError(StrokesSubcommands(), "build");
  }
  auto setup = Setup(args[0], args[1], "build");
  if (!setup) return 2;
  // These overloads report through error instead of throwing. The code is not looked at here; a
  // folder that cannot be written to is reported by WriteInto.
  std::error_code error;
  std::filesystem::create_directories(args[2], error);
  if (withTrace) std::filesystem::create_directories(args[4], error);
  const int halfSide = PenHalfSide(setup->points);
  const PenPace pace = PenPaceAt(setup->points);
  int written = 0;
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    auto canvas = RenderGlyph(setup->family, setup->points, uint8_t(code));
    const InkMask ink = InkOf(*canvas);
    const std::vector<PenPoint> path =
        PacedPenPath(ink, halfSide, pace, writing::IsSecondPassCode(code));
    // A glyph without a path gets neither a file nor an output line, and a file already in OUTDIR
    // under that code is left as it was.
    if (path.empty()) continue;
    // Checked before anything of this glyph is written, as StrokeFileBytes would silently cut a
    // larger value. Files of earlier codes stay in place when this returns.
    for (auto [x, y] : path)
      if (x < 0 || y < 0 || x > kMaxCoordinate || y > kMaxCoordinate) {
        std::cerr << "strokes build: glyph " << code << " has a point outside 0..32767\n";
        return 1;
      }
    if (path.size() > size_t(kMaxStrokePoints)) {
      std::cerr << "strokes build: glyph " << code << " needs " << path.size()
                << " points, more than a stroke file holds\n";
      return 1;
    }
    if (!WriteInto(args[2], code, StrokeFileBytes(path))) return 1;
    std::cout << code << ' ' << path.size();
    if (withTrace) {
      const auto trace = TraceFileText(ink, *setup, code);
      if (!trace || !WriteInto(args[4], code, *trace)) return 1;
      // STROKES is the number of newlines less one: a trace text of four lines prints 3.
      std::cout << ' ' << std::count(trace->begin(), trace->end(), '\n') - 1;
    }
    std::cout << '\n';
    ++written;
  }
  std::cout << "files " << written << '\n';
  return 0;
}

std::string Percent(double share) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", share * 100.0);
  return text;
}

int RunCoverage(const std::vector<std::string>& args) {
  if (args.size() != 3) {
    return UsageError(StrokesSubcommands(), "coverage");
  }
  auto setup = Setup(args[0], args[1], "coverage");
  if (!setup) return 2;
  const platform::FileSystem files = HostRootFileSystem();
  const int halfSide = PenHalfSide(setup->points);
  // One state is reused for all codes, so its point table is read only after a Loaded outcome for
  // the current file.
  auto state = std::make_unique<SessionState>();
  PenCoverage total;
  double lowest = 1.0;
  int lowestCode = 0;
  bool failed = false;
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    auto hidden = RenderGlyph(setup->family, setup->points, uint8_t(code));
    const InkMask ink = InkOf(*hidden);
    // Blank glyphs are passed over before the file lookup, so having no stroke file for them is no
    // failure.
    if (std::find(ink.lit.begin(), ink.lit.end(), 1) == ink.lit.end()) continue;
    // A new box for each code, so that the text printed for a rejected file comes from that file.
    LastMessageBox boxes;
    const auto path =
        WindowsPathOf(files, (std::filesystem::path(args[2]) / std::to_string(code)).string());
    const auto outcome = path ? writing::ReadStrokeFile(*path, files, boxes, *state)
                              : writing::StrokeFileOutcome::Missing;
    if (outcome != writing::StrokeFileOutcome::Loaded) {
      std::cout << code
                << (outcome == writing::StrokeFileOutcome::Missing
                        ? " missing\n"
                        : " rejected: " + boxes.text + "\n");
      failed = true;
      // The run goes on to report the other glyphs. This one enters neither total nor lowest, so
      // "total 100.00" can come with exit status 1.
      continue;
    }
    // The table's points start at index 1, hence the inclusive upper bound.
    std::vector<PenPoint> points;
    for (int32_t i = 1; i <= state->StrokePointCount; ++i)
      points.push_back({state->StrokePoints[i].X, state->StrokePoints[i].Y});
    // Each glyph starts from a blank canvas of its own; pixels uncovered for one code must not
    // count for the next.
    auto visible = BlankLike(*hidden);
    const PenCoverage coverage = PlayPenPath(*hidden, points, halfSide, *visible);
    std::cout << code << ' ' << Percent(coverage.share()) << ' ' << coverage.ink << ' '
              << coverage.uncovered << ' ' << points.size() << '\n';
    // Pixels are summed, not percentages, so glyphs with much ink weigh more: 90 of 100 and 900 of
    // 900 total 99.00, not 95.00.
    total.ink += coverage.ink;
    total.uncovered += coverage.uncovered;
    // Code 0 lies outside the range and means none measured yet, which lets a first glyph with
    // full coverage in. On a tie the smaller code stays.
    if (coverage.share() < lowest || lowestCode == 0) {
      lowest = coverage.share();
      lowestCode = code;
    }
    if (coverage.share() < kCoverageGoal) failed = true;
  }
  std::cout << "total " << Percent(total.share()) << '\n';
  std::cout << "lowest " << Percent(lowest) << ' ' << lowestCode << '\n';
  return failed ? 1 : 0;
}

// Registration happens during static initialization. The table is a local static of
// StrokesSubcommands(), so it exists whichever file registers first.
ToolCommandRegistration build(StrokesSubcommands(), "build",
                              "FONT POINTS OUTDIR [--trace TRACEDIR]", RunBuild);
ToolCommandRegistration coverage(StrokesSubcommands(), "coverage", "FONT POINTS DIR", RunCoverage);

}  // namespace
}  // namespace velora::tools
