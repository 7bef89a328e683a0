/*
 * These tests hold the trace text format from both sides. One writes a trace and reads it back
 * unchanged, one reads loosely spaced Windows text, and one runs a table of malformed texts
 * through the parser. Fault messages are compared whole, line number included, so rewording one in
 * the parser means changing the table too.
 */
#include "writing/trace_file.h"

#include <gtest/gtest.h>

#include <string>

namespace velora::writing {
namespace {

TEST(TraceFile, WrittenTextReadsBackAsTheSameStrokes) {
  // The strokes cover the edges of the format: a dot with a single point, and a mark that runs
  // from the lowest to the highest coordinate, 0 to 32767.
  GlyphTrace trace{144,
                   {{StrokeKind::Body, 14, {{210, 40}, {180, 44}, {120, 90}}},
                    {StrokeKind::Dot, 11, {{150, 120}}},
                    {StrokeKind::Mark, 6, {{0, 0}, {32767, 32767}}}}};
  const std::string text = FormatGlyphTrace(trace);
  EXPECT_EQ(text,
            "VeloraTrace 1 144\n"
            "body 14 210,40 180,44 120,90\n"
            "dot 11 150,120\n"
            "mark 6 0,0 32767,32767\n");
  std::string fault;
  auto back = ParseGlyphTrace(text, &fault);
  ASSERT_TRUE(back) << fault;
  EXPECT_EQ(*back, trace);
}

TEST(TraceFile, WindowsLineEndsAndRepeatedSpacesAreRead) {
  auto trace = ParseGlyphTrace("VeloraTrace 1 48\r\ndot  3   5,6\r\n");
  ASSERT_TRUE(trace);
  EXPECT_EQ(trace->fontSize, 48);
  ASSERT_EQ(trace->strokes.size(), 1u);
  EXPECT_EQ(trace->strokes[0], (TraceStroke{StrokeKind::Dot, 3, {{5, 6}}}));
}

TEST(TraceFile, AnythingElseIsRefusedWithItsLine) {
  std::string manyStrokes = "VeloraTrace 1 144\n";
  for (int i = 0; i <= kMaxTraceStrokes; ++i) manyStrokes += "dot 2 1,1\n";
  std::string manyPoints = "VeloraTrace 1 144\nbody 2";
  for (int i = 0; i <= kMaxTraceStrokePoints; ++i) manyPoints += " 1,1";
  const struct {
    std::string text;
    std::string fault;
  } cases[] = {
      {"", "line 1: not a trace file"},
      {"Vek_Art\x03\x01", "line 1: not a trace file"},
      {"VeloraTrace 2 144\ndot 2 1,1\n", "line 1: unknown version 2"},
      {"VeloraTrace 1 0\ndot 2 1,1\n", "line 1: bad font size 0"},
      {"VeloraTrace 1 144 extra\ndot 2 1,1\n", "line 1: not a trace file"},
      {"VeloraTrace 1 144\n", "line 2: no strokes"},
      {"VeloraTrace 1 144\narc 2 1,1\n", "line 2: unknown kind arc"},
      {"VeloraTrace 1 144\nbody 0 1,1\n", "line 2: bad width"},
      {"VeloraTrace 1 144\nbody 256 1,1\n", "line 2: bad width"},
      {"VeloraTrace 1 144\nbody 2\n", "line 2: no points"},
      {"VeloraTrace 1 144\nbody 2 1,1\n\n", "line 3: empty line"},
      {"VeloraTrace 1 144\nbody 2 1;1\n", "line 2: bad point 1;1"},
      {"VeloraTrace 1 144\nbody 2 -1,1\n", "line 2: bad point -1,1"},
      {"VeloraTrace 1 144\nbody 2 1,32768\n", "line 2: bad point 1,32768"},
      {"VeloraTrace 1 144\nbody 2 1,1x\n", "line 2: bad point 1,1x"},
      {"VeloraTrace 1 144\nbody 2 99999999999,1\n", "line 2: bad point 99999999999,1"},
      {manyStrokes, "line " + std::to_string(kMaxTraceStrokes + 2) + ": too many strokes"},
      {manyPoints, "line 2: too many points"},
  };
  for (const auto& c : cases) {
    // A fresh string for each case keeps one case's fault from passing for the next one's. The
    // messages show 40 characters at most, as two of the texts are very long.
    std::string fault;
    EXPECT_FALSE(ParseGlyphTrace(c.text, &fault)) << c.text.substr(0, 40);
    EXPECT_EQ(fault, c.fault) << c.text.substr(0, 40);
  }
}

}  // namespace
}  // namespace velora::writing
