// The tracing checker on generated traces of every glyph of the demo course at
// 144 points (its Write\Trace, built by make course): how often good traces
// are accepted and bad ones refused, then the time to check one stroke.
//
// Good traces: the model's strokes scaled by up to 10% about the glyph's
// centre, shifted by up to 4 pixels, written at an uneven pace (points 1 to 8
// pixels apart) with a jitter of up to 3 pixels. Bad traces: a good trace with
// one bad stroke: a stroke reversed, a dot before the body, another glyph's
// first stroke instead of this one's, a scribble through the shape (the
// stroke's ends, a zigzag between them).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "writing/trace_checker.h"
#include "writing/writing_player.h"

namespace velora::writing {
namespace {

const char* TraceFolder() {
  const char* folder = std::getenv("VELORA_TRACE_DIR");
  return folder ? folder : VELORA_BINARY_DIR "/course/local/Write/Trace";
}

const std::map<int, GlyphTrace>& Glyphs() {
  static const std::map<int, GlyphTrace> glyphs = [] {
    std::map<int, GlyphTrace> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(TraceFolder(), error)) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      if (auto trace = ParseGlyphTrace(text.str()))
        found.emplace(std::stoi(entry.path().filename()), *trace);
    }
    return found;
  }();
  return glyphs;
}

std::vector<ModelStroke> ModelOf(int code) {
  return ModelStrokesOf({{&Glyphs().at(code), 0, 0, IsSecondPassCode(code)}});
}

TraceTolerances At144() { return TraceTolerances{}; }

bool IsDotLike(const ModelStroke& stroke) {
  const TraceTolerances tolerances = At144();
  return stroke.kind == StrokeKind::Dot ||
         LengthOf(stroke.points) < tolerances.pixels(tolerances.dotLengthShare);
}

// A hand's version of the glyph: one transform for all its strokes.
class Hand {
 public:
  Hand(const std::vector<ModelStroke>& model, std::mt19937& random) : random_(random) {
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    for (const auto& stroke : model)
      for (TracePoint p : stroke.points) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
      }
    centre_ = {(left + right) / 2, (top + bottom) / 2};
    scale_ = Uniform(0.9, 1.1);
    shift_ = {Uniform(-4, 4), Uniform(-4, 4)};
  }

  // The stroke as this hand writes it.
  Polyline Write(const Polyline& line) {
    Polyline out;
    const Polyline dense = Resample(line, std::max(2, int(LengthOf(line))));
    for (double at = 0; at < double(dense.size()); at += Uniform(1, 8))
      out.push_back(Moved(dense[size_t(at)]));
    out.push_back(Moved(dense.back()));
    return out;
  }
  // A zigzag between the stroke's ends, far off its line.
  Polyline Scribble(const Polyline& line) {
    const Polyline along = Resample(line, 12);
    const double reach = At144().pixels(Uniform(0.25, 0.4));
    Polyline out{Moved(along.front())};
    for (size_t i = 1; i + 1 < along.size(); ++i) {
      const double dx = along[i + 1].x - along[i - 1].x, dy = along[i + 1].y - along[i - 1].y;
      const double length = std::max(1e-9, std::hypot(dx, dy));
      const double side = i % 2 ? reach : -reach;
      out.push_back(Moved({along[i].x - dy / length * side, along[i].y + dx / length * side}));
    }
    out.push_back(Moved(along.back()));
    return out;
  }

 private:
  double Uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
  }
  TracePoint Moved(TracePoint p) {
    return {centre_.x + (p.x - centre_.x) * scale_ + shift_.x + Uniform(-3, 3),
            centre_.y + (p.y - centre_.y) * scale_ + shift_.y + Uniform(-3, 3)};
  }

  std::mt19937& random_;
  TracePoint centre_;
  double scale_ = 1;
  TracePoint shift_;
};

struct Tally {
  int tried = 0;
  int hit = 0;  // good: accepted; bad: refused
  void count(bool ok) { ++tried, hit += ok; }
  double percent() const { return tried ? 100.0 * hit / tried : 0; }
};

// Writes strokes 0..bad-1 of the glyph well, then the bad stroke: true when it is refused.
bool Refused(int code, size_t bad, const Polyline& stroke, Hand& hand) {
  TraceSession session(ModelOf(code), At144());
  for (size_t i = 0; i < bad; ++i)
    if (session.Check(hand.Write(session.strokes()[i].points)).verdict != StrokeVerdict::Accepted)
      return false;
  return session.Check(stroke).verdict != StrokeVerdict::Accepted;
}

// The same stroke written for two glyphs (such as the body the initial ba,
// ta and nun share, told apart only by their dots).
bool SameStroke(const Polyline& a, const Polyline& b) {
  const Polyline ra = Resample(a, 32), rb = Resample(b, 32);
  for (size_t i = 0; i < ra.size(); ++i)
    if (std::hypot(ra[i].x - rb[i].x, ra[i].y - rb[i].y) > 6) return false;
  return true;
}

void PrintAccuracy() {
  const auto& glyphs = Glyphs();
  std::printf("trace files: %zu in %s\n", glyphs.size(), TraceFolder());
  if (glyphs.empty()) return;
  std::mt19937 random(16);
  constexpr int kHands = 20;
  Tally good, goodStrokes, reversed, dotsFirst, otherGlyph, scribble;
  std::map<int, int> goodMisses;
  std::vector<int> codes;
  for (const auto& [code, trace] : glyphs) codes.push_back(code);
  for (int code : codes) {
    const std::vector<ModelStroke> model = ModelOf(code);
    for (int h = 0; h < kHands; ++h) {
      Hand hand(model, random);
      TraceSession session(model, At144());
      bool all = true;
      for (const ModelStroke& stroke : model) {
        const bool accepted =
            session.Check(hand.Write(stroke.points)).verdict == StrokeVerdict::Accepted;
        goodStrokes.count(accepted);
        all = all && accepted;
      }
      good.count(all);
      if (!all) ++goodMisses[code];

      // The first stroke with a direction, reversed.
      for (size_t i = 0; i < model.size(); ++i)
        if (!IsDotLike(model[i])) {
          Polyline back = hand.Write(model[i].points);
          std::reverse(back.begin(), back.end());
          reversed.count(Refused(code, i, back, hand));
          scribble.count(Refused(code, i, hand.Scribble(model[i].points), hand));
          break;
        }
      // A dot before the body it belongs to.
      const auto dot = std::find_if(model.begin(), model.end(),
                                    [](const ModelStroke& s) { return s.kind == StrokeKind::Dot; });
      if (dot != model.end() && model.front().kind == StrokeKind::Body &&
          !model.front().afterLetters)
        dotsFirst.count(Refused(code, 0, hand.Write(dot->points), hand));
      // Another glyph's first stroke where this one's goes.
      for (int tries = 0; tries < 50; ++tries) {
        const int other = codes[random() % codes.size()];
        const auto otherModel = ModelOf(other);
        if (other == code || SameStroke(otherModel.front().points, model.front().points)) continue;
        otherGlyph.count(Refused(code, 0, hand.Write(otherModel.front().points), hand));
        break;
      }
    }
  }
  std::printf("good traces accepted: %.2f%% of %d (strokes: %.2f%% of %d)\n", good.percent(),
              good.tried, goodStrokes.percent(), goodStrokes.tried);
  for (auto [code, misses] : goodMisses)
    std::printf("  glyph %d: %d of %d good traces refused\n", code, misses, kHands);
  Tally bad;
  for (auto [name, tally] : {std::pair{"a stroke reversed", &reversed},
                             {"a dot before the body", &dotsFirst},
                             {"another glyph's stroke", &otherGlyph},
                             {"a scribble through the shape", &scribble}}) {
    std::printf("bad traces refused, %s: %.2f%% of %d\n", name, tally->percent(), tally->tried);
    bad.tried += tally->tried, bad.hit += tally->hit;
  }
  std::printf("bad traces refused, all: %.2f%% of %d\n", bad.percent(), bad.tried);
}

// One stroke checked against a glyph's strokes (with making the session).
void BM_CheckStrokeOfAGlyph(benchmark::State& state) {
  if (Glyphs().empty()) return state.SkipWithError("no trace files: run make course");
  std::mt19937 random(1);
  std::vector<std::pair<std::vector<ModelStroke>, Polyline>> cases;
  for (const auto& [code, trace] : Glyphs()) {
    auto model = ModelOf(code);
    Hand hand(model, random);
    cases.push_back({model, hand.Write(model.front().points)});
  }
  size_t i = 0;
  for (auto _ : state) {
    auto& [model, stroke] = cases[i++ % cases.size()];
    TraceSession session(model, At144());
    benchmark::DoNotOptimize(session.Check(stroke));
  }
}
BENCHMARK(BM_CheckStrokeOfAGlyph)->Unit(benchmark::kMicrosecond);

// One stroke checked at the start of a ten-glyph text: a miss, so it is
// compared with every stroke still to write.
void BM_CheckMissInATenGlyphText(benchmark::State& state) {
  if (Glyphs().size() < 10) return state.SkipWithError("no trace files: run make course");
  std::vector<PlacedTrace> placed;
  for (const auto& [code, trace] : Glyphs()) {
    placed.push_back({&trace, 150.0 * double(10 - placed.size()), 0, false});
    if (placed.size() == 10) break;
  }
  const std::vector<ModelStroke> model = ModelStrokesOf(placed);
  Polyline scribble;
  for (int k = 0; k < 40; ++k) scribble.push_back({1500.0 - k * 30, 100.0 + (k % 2) * 60});
  TraceSession session(model, At144());
  for (auto _ : state) benchmark::DoNotOptimize(session.Check(scribble));
  state.counters["strokes"] = double(model.size());
}
BENCHMARK(BM_CheckMissInATenGlyphText)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velora::writing

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  velora::writing::PrintAccuracy();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
