// The tracing checker on learner-like traces of the demo course at 144 points
// (its Write\Trace, built by make course): how often good traces are accepted
// and bad ones refused, each beside its goal, then the time to check a stroke.
//
// Good traces: the model's strokes as a hand writes them, with each kind of
// hand noise alone and all together (wobble, uneven pace, overshoot, a small
// tilt, end hooks); the model's strokes redrawn along another Naskh font's
// skeleton (other hands, build_trace_bench_data.sh; the letters a hand writes
// so differently that most of its traces fail are listed), and along a
// simplified modern design's (shown beside them, with no goal); the dots and marks
// after the letter, two strokes that meet in one movement, a pen lifted
// mid-stroke; the words of the demo course. Bad traces: a good trace with one bad stroke:
// another letter's stroke, a stroke reversed, a dot before its letter, a
// stroke of half the length, a stroke stopped half-way, a scribble.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#include "shaping/glyph_map.h"
#include "writing/trace_checker.h"
#include "writing/writing_player.h"

namespace velora::writing {
namespace {

namespace fs = std::filesystem;

const char* TraceFolder() {
  const char* folder = std::getenv("VELORA_TRACE_DIR");
  return folder ? folder : VELORA_BINARY_DIR "/course/local/Write/Trace";
}

std::map<int, GlyphTrace> ReadTraces(const fs::path& folder) {
  std::map<int, GlyphTrace> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (auto trace = ParseGlyphTrace(text.str()))
      found.emplace(std::stoi(entry.path().filename()), *trace);
  }
  return found;
}

const std::map<int, GlyphTrace>& Glyphs() {
  static const std::map<int, GlyphTrace> glyphs = ReadTraces(TraceFolder());
  return glyphs;
}

// An other hand: a font's traces, and whether that font is a Naskh (the
// goal holds) or a simplified design whose letters differ (shown, no goal).
struct OtherHand {
  std::string name;
  bool naskh = false;
  std::map<int, GlyphTrace> traces;
};

// The hands built, in hand_fonts.tsv's order (hands.txt: "NAME KIND").
const std::vector<OtherHand>& Hands() {
  static const auto hands = [] {
    std::vector<OtherHand> found;
    std::ifstream in(VELORA_TRACE_BENCH_DATA "/hands.txt");
    for (std::string name, kind; in >> name >> kind;)
      found.push_back(
          {name, kind == "naskh", ReadTraces(VELORA_TRACE_BENCH_DATA "/hands/" + name)});
    return found;
  }();
  return hands;
}

std::vector<std::vector<int>> Words() {
  std::vector<std::vector<int>> words;
  std::ifstream in(VELORA_TRACE_BENCH_DATA "/words.txt");
  for (std::string line; std::getline(in, line);) {
    std::istringstream codes(line);
    std::vector<int> word;
    for (int code; codes >> code;) word.push_back(code);
    if (!word.empty()) words.push_back(word);
  }
  return words;
}

std::map<int, double> Advances() {
  std::map<int, double> advances;
  std::ifstream in(VELORA_TRACE_BENCH_DATA "/advances.txt");
  int code;
  double pixels;
  while (in >> code >> pixels) advances[code] = pixels;
  return advances;
}

bool IsLetter(int code) {
  static const auto letters = [] {
    std::vector<bool> found(256, false);
    for (const auto& entry : shaping::GlyphMap())
      found[entry.glyph] =
          entry.kind == shaping::GlyphKind::Letter || entry.kind == shaping::GlyphKind::Ligature;
    return found;
  }();
  return code >= 0 && code < 256 && letters[size_t(code)];
}

const TraceTolerances& At144() {
  static const TraceTolerances tolerances;
  return tolerances;
}

std::vector<ModelStroke> ModelOf(const GlyphTrace& trace, int code) {
  return ModelStrokesOf({{&trace, 0, 0, IsSecondPassCode(code)}});
}
std::vector<ModelStroke> ModelOf(int code) { return ModelOf(Glyphs().at(code), code); }

// A word laid out as the pen lays it out: glyph codes left to right, the
// rightmost written first, each at the width of the glyphs left of it.
std::vector<ModelStroke> WordModel(const std::vector<int>& codes,
                                   const std::map<int, double>& advances) {
  std::vector<PlacedTrace> placed;
  for (size_t i = codes.size(); i-- > 0;) {
    double offset = 0;
    for (size_t j = 0; j < i; ++j) offset += advances.count(codes[j]) ? advances.at(codes[j]) : 0;
    const auto trace = Glyphs().find(codes[i]);
    placed.push_back({trace == Glyphs().end() ? nullptr : &trace->second, offset, 0,
                      IsSecondPassCode(codes[i])});
  }
  return ModelStrokesOf(placed);
}

bool IsDotLike(const ModelStroke& stroke) {
  return stroke.kind == StrokeKind::Dot ||
         LengthOf(stroke.points) < At144().pixels(At144().dotLengthShare);
}
bool HasDirection(const ModelStroke& stroke) {
  return stroke.kind != StrokeKind::Dot &&
         LengthOf(stroke.points) >= At144().pixels(At144().directionShare);
}

TracePoint CentreOf(const std::vector<ModelStroke>& strokes) {
  double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
  for (const auto& stroke : strokes)
    for (TracePoint p : stroke.points) {
      left = std::min(left, p.x), right = std::max(right, p.x);
      top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
  return {(left + right) / 2, (top + bottom) / 2};
}

// The kinds of hand noise, each on or off.
struct Noise {
  bool place = false;      // the glyph scaled by up to 10% and shifted by up to 4 pixels
  bool jitter = false;     // each point off by up to 3 pixels
  bool wobble = false;     // a slow sway across the line, 2 to 4 pixels
  bool pace = false;       // points 1 to 10 pixels apart, with pauses
  bool overshoot = false;  // on past the end by 3 to 8 pixels (not a dot)
  bool tilt = false;       // the glyph turned by up to 8 degrees
  bool hooks = false;      // a hook of 3 to 6 pixels at the end (not a dot)
};
constexpr Noise kAllNoise{true, true, true, true, true, true, true};

// A hand's version of the glyph: one transform for all its strokes.
class Hand {
 public:
  Hand(const std::vector<ModelStroke>& model, Noise noise, std::mt19937& random)
      : random_(random), noise_(noise), centre_(CentreOf(model)) {
    if (noise.place) scale_ = Uniform(0.9, 1.1), shift_ = {Uniform(-4, 4), Uniform(-4, 4)};
    if (noise.tilt) turn_ = Uniform(-8, 8) * M_PI / 180;
  }

  // The stroke as this hand writes it.
  Polyline Write(const Polyline& line) {
    Polyline dense = Resample(line, std::max(2, int(LengthOf(line))));
    const bool dot = LengthOf(line) < At144().pixels(At144().dotLengthShare);
    if (!dot && noise_.overshoot) Extend(dense, Uniform(3, 8));
    if (!dot && noise_.hooks) Hook(dense, Uniform(3, 6));
    const double swayPhase = Uniform(0, 2 * M_PI), sway = Uniform(2, 4),
                 swayLength = Uniform(30, 60);
    Polyline out;
    for (double at = 0; at < double(dense.size());
         at += noise_.pace ? (Uniform(0, 1) < 0.1 ? 0.0 : Uniform(1, 10)) : 2.0) {
      const size_t i = size_t(at);
      TracePoint p = dense[i];
      if (noise_.wobble && dense.size() > 2) {
        const TracePoint a = dense[i == 0 ? 0 : i - 1],
                         b = dense[std::min(i + 1, dense.size() - 1)];
        const double dx = b.x - a.x, dy = b.y - a.y, length = std::max(1e-9, std::hypot(dx, dy));
        const double side = sway * std::sin(swayPhase + 2 * M_PI * at / swayLength);
        p = {p.x - dy / length * side, p.y + dx / length * side};
      }
      out.push_back(Moved(p));
      if (out.size() > 4000) break;
    }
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
    const double x = (p.x - centre_.x) * scale_, y = (p.y - centre_.y) * scale_;
    const double c = std::cos(turn_), s = std::sin(turn_);
    const double jx = noise_.jitter ? Uniform(-3, 3) : 0, jy = noise_.jitter ? Uniform(-3, 3) : 0;
    return {centre_.x + x * c - y * s + shift_.x + jx, centre_.y + x * s + y * c + shift_.y + jy};
  }
  // On along the last direction.
  static void Extend(Polyline& line, double by) {
    const TracePoint a = line[line.size() - std::min<size_t>(line.size(), 6)], b = line.back();
    const double length = std::max(1e-9, std::hypot(b.x - a.x, b.y - a.y));
    for (double t = 1; t <= by; ++t)
      line.push_back({b.x + (b.x - a.x) / length * t, b.y + (b.y - a.y) / length * t});
  }
  // A turn to one side at the end, as a pen flicks when it lifts.
  void Hook(Polyline& line, double by) {
    const TracePoint a = line[line.size() - std::min<size_t>(line.size(), 6)], b = line.back();
    const double length = std::max(1e-9, std::hypot(b.x - a.x, b.y - a.y));
    const double side = Uniform(0, 1) < 0.5 ? 1 : -1;
    const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
    for (double t = 1; t <= by; ++t)
      line.push_back({b.x + ux * t * 0.3 - uy * side * t, b.y + uy * t * 0.3 + ux * side * t});
  }

  std::mt19937& random_;
  Noise noise_;
  TracePoint centre_;
  double scale_ = 1;
  double turn_ = 0;
  TracePoint shift_;
};

// The model's strokes redrawn along another font's skeleton: the other glyph
// stretched onto the model's ink box, each model point moved towards the
// nearest point of the other glyph's strokes of the same role (letter or
// dots). The moves are evened out along the stroke (over 12 pixels each way,
// less than any feature of a letter): a point moved on its own jumps from
// one branch of the other skeleton to the next where the two fonts join
// their strokes differently, a zigzag no hand draws.
std::vector<Polyline> RedrawnAlong(const std::vector<ModelStroke>& model,
                                   const std::vector<ModelStroke>& other) {
  auto box = [](const std::vector<ModelStroke>& strokes) {
    std::array<double, 4> b{1e9, 1e9, -1e9, -1e9};
    for (const auto& stroke : strokes)
      for (TracePoint p : stroke.points)
        b = {std::min(b[0], p.x), std::min(b[1], p.y), std::max(b[2], p.x), std::max(b[3], p.y)};
    return b;
  };
  const auto from = box(other), to = box(model);
  auto fit = [](double v, double a0, double a1, double b0, double b1) {
    return a1 - a0 < 1 ? (b0 + b1) / 2 : b0 + (v - a0) * (b1 - b0) / (a1 - a0);
  };
  constexpr size_t kEven = 6;  // points, 2 pixels apart
  std::vector<Polyline> lines;
  for (const ModelStroke& stroke : model) {
    const bool body = stroke.kind == StrokeKind::Body;
    Polyline skeleton;
    for (int pass = 0; pass < 2 && skeleton.empty(); ++pass)
      for (const ModelStroke& o : other)
        if (pass == 1 || (o.kind == StrokeKind::Body) == body)
          for (TracePoint p : Resample(o.points, std::max(2, int(LengthOf(o.points)))))
            skeleton.push_back({fit(p.x, from[0], from[2], to[0], to[2]),
                                fit(p.y, from[1], from[3], to[1], to[3])});
    const Polyline along = Resample(stroke.points, std::max(2, int(LengthOf(stroke.points) / 2)));
    Polyline moves;
    for (TracePoint p : along) {
      TracePoint best = p;
      double nearest = INFINITY;
      for (TracePoint q : skeleton)
        if (const double d = std::hypot(p.x - q.x, p.y - q.y); d < nearest) nearest = d, best = q;
      moves.push_back({best.x - p.x, best.y - p.y});
    }
    Polyline line;
    for (size_t i = 0; i < along.size(); ++i) {
      const size_t first = i >= kEven ? i - kEven : 0, last = std::min(along.size() - 1, i + kEven);
      TracePoint move;
      for (size_t j = first; j <= last; ++j) move.x += moves[j].x, move.y += moves[j].y;
      const double count = double(last - first + 1);
      line.push_back({along[i].x + move.x / count, along[i].y + move.y / count});
    }
    lines.push_back(line);
  }
  return lines;
}

struct Tally {
  int tried = 0;
  int accepted = 0;
  std::map<std::string, int> refusals;  // good traces: the first refusal's reason
  // By glyph code (other hands): traces, refusals and their most common reason.
  std::map<int, std::map<std::string, int>> letterRefusals;
  std::map<int, int> letterTries;
  void count(bool ok) { ++tried, accepted += ok; }
  void count(StrokeVerdict verdict) {
    count(verdict == StrokeVerdict::Accepted);
    if (verdict != StrokeVerdict::Accepted) ++refusals[StrokeVerdictName(verdict)];
  }
  void count(StrokeVerdict verdict, int code) {
    count(verdict);
    ++letterTries[code];
    if (verdict != StrokeVerdict::Accepted) ++letterRefusals[code][StrokeVerdictName(verdict)];
  }
  double percent() const { return tried ? 100.0 * accepted / tried : 0; }
};

// Writes the strokes in order, as a learner who sees what is written: a
// model stroke taken with the one before it (one movement) is not written
// again. Accepted when every one is, else the first refusal.
StrokeVerdict AllAccepted(const std::vector<ModelStroke>& model,
                          const std::vector<Polyline>& strokes) {
  TraceSession session(model, At144());
  std::vector<bool> joined(strokes.size(), false);
  for (size_t i = 0; i < strokes.size(); ++i) {
    if (joined[i]) continue;
    const StrokeCheck check = session.Check(strokes[i]);
    if (check.verdict != StrokeVerdict::Accepted) return check.verdict;
    if (strokes.size() == model.size() && check.joined >= 0) joined[size_t(check.joined)] = true;
  }
  return session.done() ? StrokeVerdict::Accepted : StrokeVerdict::WrongOrder;
}

// Writes strokes 0..bad-1 of the model well, then the bad stroke: true when
// the bad stroke is taken for a model stroke.
bool BadAccepted(const std::vector<ModelStroke>& model, size_t bad, const Polyline& stroke,
                 Hand& hand) {
  TraceSession session(model, At144());
  for (size_t i = 0; i < bad; ++i) session.Check(hand.Write(model[i].points));
  return session.Check(stroke).verdict == StrokeVerdict::Accepted;
}

// The same stroke written for two glyphs (such as the body the initial ba,
// ta and nun share, told apart only by their dots).
bool SameStroke(const Polyline& a, const Polyline& b) {
  const Polyline ra = Resample(a, 32), rb = Resample(b, 32);
  for (size_t i = 0; i < ra.size(); ++i)
    if (std::hypot(ra[i].x - rb[i].x, ra[i].y - rb[i].y) > 12) return false;
  return true;
}

Polyline Half(const Polyline& line, bool shrunk) {
  const Polyline even = Resample(line, 33);
  if (!shrunk) return Polyline(even.begin(), even.begin() + 17);
  TracePoint centre{};
  for (TracePoint p : even) centre.x += p.x / 33, centre.y += p.y / 33;
  Polyline out;
  for (TracePoint p : even)
    out.push_back({centre.x + (p.x - centre.x) / 2, centre.y + (p.y - centre.y) / 2});
  return out;
}

struct Row {
  std::string name;
  Tally tally;
  bool good = true;
  // good: least share accepted; bad: most share accepted; none: shown only
  std::optional<double> goal;
  bool met() const {
    return tally.tried > 0 && goal && (good ? tally.percent() >= *goal : tally.percent() <= *goal);
  }
};

void PrintRow(const Row& row) {
  if (row.goal)
    std::printf("%-44s %7.2f%% of %5d   goal %s %5.1f%%   %s\n", row.name.c_str(),
                row.tally.percent(), row.tally.tried, row.good ? ">=" : "<=", *row.goal,
                row.met() ? "met" : "NOT MET");
  else
    std::printf("%-44s %7.2f%% of %5d   no goal (not a Naskh)\n", row.name.c_str(),
                row.tally.percent(), row.tally.tried);
  // The letters a hand writes so differently that most of its traces fail.
  for (const auto& [code, reasons] : row.tally.letterRefusals) {
    int refused = 0;
    std::pair<std::string, int> most{"", 0};
    for (const auto& [reason, count] : reasons) {
      refused += count;
      if (count > most.second) most = {reason, count};
    }
    if (2 * refused > row.tally.letterTries.at(code))
      std::printf("    mostly refused: glyph %d (%d of %d, mostly %s)\n", code, refused,
                  row.tally.letterTries.at(code), most.first.c_str());
  }
  if (row.met()) return;
  for (const auto& [reason, count] : row.tally.refusals)
    std::printf("    refused: %s %d\n", reason.c_str(), count);
}

constexpr int kHands = 20;

// Each glyph's strokes in the hand's noise, checked in a fresh session: the
// mean time of one check (hits, misses and everything between).
void PrintTimePerStroke(std::mt19937& random) {
  std::vector<std::pair<std::vector<ModelStroke>, std::vector<Polyline>>> cases;
  size_t strokes = 0;
  for (const auto& [code, trace] : Glyphs()) {
    const auto model = ModelOf(code);
    Hand hand(model, kAllNoise, random);
    std::vector<Polyline> written;
    for (const auto& stroke : model) written.push_back(hand.Write(stroke.points));
    strokes += written.size();
    cases.push_back({model, written});
  }
  constexpr int kRounds = 20;
  const auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < kRounds; ++round)
    for (const auto& [model, written] : cases) {
      TraceSession session(model, At144());
      for (const Polyline& stroke : written) benchmark::DoNotOptimize(session.Check(stroke));
    }
  const double micros =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
      double(strokes * kRounds);
  std::printf("%-44s %7.2f us per stroke      goal <  50.0 us   %s\n", "time to check a stroke",
              micros, micros < 50 ? "met" : "NOT MET");
}

void PrintAccuracy() {
  const auto& glyphs = Glyphs();
  std::printf("trace files: %zu in %s\n", glyphs.size(), TraceFolder());
  if (glyphs.empty()) return;
  std::mt19937 random(23);
  std::vector<int> codes;
  for (const auto& [code, trace] : glyphs) codes.push_back(code);
  std::deque<Row> rows;
  auto row = [&](const std::string& name, bool good, std::optional<double> goal) -> Tally& {
    rows.push_back({name, {}, good, goal});
    return rows.back().tally;
  };

  // Each kind of hand noise alone, then all together.
  const std::pair<const char*, Noise> noises[] = {
      {"the model, placed and jittered", {true, true}},
      {"wobble", {.wobble = true}},
      {"uneven pace", {.pace = true}},
      {"overshoot", {.overshoot = true}},
      {"tilt", {.tilt = true}},
      {"end hooks", {.hooks = true}},
      {"all noise together", kAllNoise},
  };
  for (const auto& [name, noise] : noises) {
    Tally& tally = row(std::string("good: ") + name, true, 97);
    for (int code : codes) {
      const auto model = ModelOf(code);
      for (int h = 0; h < kHands; ++h) {
        Hand hand(model, noise, random);
        std::vector<Polyline> strokes;
        for (const auto& stroke : model) strokes.push_back(hand.Write(stroke.points));
        tally.count(AllAccepted(model, strokes));
      }
    }
  }
  // Other hands: the letters after other fonts' shapes, with all the noise;
  // each hand's noise drawn from its own name, so that a hand added or left
  // out changes no other row.
  for (const OtherHand& otherHand : Hands()) {
    std::seed_seq seed(otherHand.name.begin(), otherHand.name.end());
    std::mt19937 handRandom(seed);
    Tally& tally = otherHand.naskh
                       ? row("good: other hand, " + otherHand.name, true, 97)
                       : row("good: simplified hand, " + otherHand.name, true, std::nullopt);
    for (const auto& [code, other] : otherHand.traces) {
      if (!glyphs.count(code) || !IsLetter(code)) continue;
      const auto model = ModelOf(code);
      const auto redrawn = RedrawnAlong(model, ModelOf(other, code));
      for (int h = 0; h < kHands; ++h) {
        Noise noise = kAllNoise;
        noise.place = false;  // the other font's shape is the hand's own
        Hand hand(model, noise, handRandom);
        std::vector<Polyline> strokes;
        for (const auto& line : redrawn) strokes.push_back(hand.Write(line));
        tally.count(AllAccepted(model, strokes), code);
      }
    }
  }
  // The letters whose dots, hamza or madda follow the letter, written so.
  Tally& natural = row("good: dots and marks after the letter", true, 100);
  Tally& oneMovement = row("good: two strokes that meet, in one movement", true, 100);
  Tally& penLift = row("good: a pen lifted mid-stroke", true, 97);
  for (int code : codes) {
    const auto model = ModelOf(code);
    if (!IsLetter(code)) continue;
    std::vector<Polyline> bodies, rest;
    for (const auto& stroke : model)
      (stroke.kind == StrokeKind::Body ? bodies : rest).push_back(stroke.points);
    if (!rest.empty()) {
      bodies.insert(bodies.end(), rest.begin(), rest.end());
      natural.count(AllAccepted(model, bodies));
    }
    for (size_t i = 0; i + 1 < model.size(); ++i) {
      const double meet = At144().pixels(At144().meetShare);
      const Polyline &a = model[i].points, &b = model[i + 1].points;
      if (IsDotLike(model[i]) || IsDotLike(model[i + 1]) ||
          std::hypot(a.back().x - b.front().x, a.back().y - b.front().y) > meet)
        continue;
      std::vector<Polyline> strokes;
      for (size_t j = 0; j < model.size(); ++j)
        if (j == i) {
          Polyline both = a;
          both.insert(both.end(), b.begin(), b.end());
          strokes.push_back(both);
        } else if (j != i + 1) {
          strokes.push_back(model[j].points);
        }
      oneMovement.count(AllAccepted(model, strokes));
    }
    for (size_t i = 0; i < model.size(); ++i) {
      if (!HasDirection(model[i])) continue;
      for (int h = 0; h < kHands / 4; ++h) {
        Noise noise = kAllNoise;
        noise.overshoot = noise.hooks = false;  // a lift is no end of a stroke
        Hand hand(model, noise, random);
        TraceSession session(model, At144());
        bool ok = true;
        for (size_t j = 0; j < model.size() && ok; ++j)
          if (j != i) {
            ok = session.Check(hand.Write(model[j].points)).verdict == StrokeVerdict::Accepted;
          } else {
            const Polyline even = Resample(model[j].points, 33);
            const Polyline opening(even.begin(), even.begin() + 17),
                closing(even.begin() + 16, even.end());
            ok = session.Check(hand.Write(opening)).verdict == StrokeVerdict::KeepGoing &&
                 session.Check(hand.Write(closing)).verdict == StrokeVerdict::Accepted;
          }
        penLift.count(ok && session.done());
      }
    }
  }
  // The words of the demo course, with all the noise.
  Tally& words = row("good: the demo course's words", true, 97);
  const auto advances = Advances();
  for (const auto& word : Words()) {
    const auto model = WordModel(word, advances);
    if (model.empty()) continue;
    for (int h = 0; h < kHands; ++h) {
      // The learner goes letter by letter over the model: a hand for each.
      std::map<int, Hand> hands;
      std::vector<Polyline> strokes;
      for (const auto& stroke : model) {
        if (!hands.count(stroke.glyph)) {
          std::vector<ModelStroke> letter;
          for (const auto& s : model)
            if (s.glyph == stroke.glyph) letter.push_back(s);
          hands.emplace(stroke.glyph, Hand(letter, kAllNoise, random));
        }
        strokes.push_back(hands.at(stroke.glyph).Write(stroke.points));
      }
      words.count(AllAccepted(model, strokes));
    }
  }

  // Bad traces, written with all the noise.
  Tally& otherLetter = row("bad: another letter's stroke", false, 2);
  Tally& reversed = row("bad: a stroke reversed", false, 2);
  Tally& dotFirst = row("bad: a dot before its letter", false, 2);
  Tally& halfLength = row("bad: a stroke of half the length", false, 5);
  Tally& halfWay = row("bad: a stroke stopped half-way", false, 5);
  Tally& scribble = row("bad: a scribble through the shape", false, 2);
  // A stroke of half the length or stopped half-way, as the hand writes it
  // but for the overshoot and the hook, which would make it longer.
  Noise shortNoise = kAllNoise;
  shortNoise.overshoot = shortNoise.hooks = false;
  for (int code : codes) {
    const auto model = ModelOf(code);
    for (int h = 0; h < kHands; ++h) {
      Hand hand(model, kAllNoise, random);
      Hand shortHand(model, shortNoise, random);
      for (size_t i = 0; i < model.size(); ++i) {
        if (!HasDirection(model[i])) continue;
        Polyline back = hand.Write(model[i].points);
        std::reverse(back.begin(), back.end());
        reversed.count(BadAccepted(model, i, back, hand));
        halfLength.count(BadAccepted(model, i, shortHand.Write(Half(model[i].points, true)), hand));
        scribble.count(BadAccepted(model, i, hand.Scribble(model[i].points), hand));
        // Half of the stroke, then on to the strokes after it.
        TraceSession session(model, At144());
        for (size_t j = 0; j < i; ++j) session.Check(hand.Write(model[j].points));
        session.Check(shortHand.Write(Half(model[i].points, false)));
        for (size_t j = i + 1; j < model.size(); ++j) session.Check(hand.Write(model[j].points));
        halfWay.count(session.written(int(i)));
        break;
      }
      const auto dot = std::find_if(model.begin(), model.end(), [](const ModelStroke& s) {
        return s.kind != StrokeKind::Body;
      });
      if (dot != model.end() && model.front().kind == StrokeKind::Body &&
          !model.front().afterLetters)
        dotFirst.count(BadAccepted(model, 0, hand.Write(dot->points), hand));
      for (int tries = 0; tries < 50; ++tries) {
        const int other = codes[random() % codes.size()];
        const auto otherModel = ModelOf(other);
        if (other == code || SameStroke(otherModel.front().points, model.front().points)) continue;
        otherLetter.count(BadAccepted(model, 0, hand.Write(otherModel.front().points), hand));
        break;
      }
    }
  }
  std::printf("%-44s %8s %8s   %s\n", "traces", "accepted", "of", "goal");
  for (const Row& r : rows) PrintRow(r);
  const auto naskhHands = std::count_if(Hands().begin(), Hands().end(),
                                        [](const OtherHand& hand) { return hand.naskh; });
  if (naskhHands < 3)
    std::printf("NOT MET: %td other Naskh hands in %s (3 wanted)\n", naskhHands,
                VELORA_TRACE_BENCH_DATA "/hands.txt");
  PrintTimePerStroke(random);
}

// A glyph's learner strokes checked in a fresh session (all the noise).
void BM_CheckAGlyphsStrokes(benchmark::State& state) {
  if (Glyphs().empty()) return state.SkipWithError("no trace files: run make course");
  std::mt19937 random(1);
  std::vector<std::pair<std::vector<ModelStroke>, std::vector<Polyline>>> cases;
  for (const auto& [code, trace] : Glyphs()) {
    auto model = ModelOf(code);
    Hand hand(model, kAllNoise, random);
    std::vector<Polyline> strokes;
    for (const auto& stroke : model) strokes.push_back(hand.Write(stroke.points));
    cases.push_back({model, strokes});
  }
  size_t i = 0;
  for (auto _ : state) {
    auto& [model, strokes] = cases[i++ % cases.size()];
    TraceSession session(model, At144());
    for (const Polyline& stroke : strokes) benchmark::DoNotOptimize(session.Check(stroke));
  }
}
BENCHMARK(BM_CheckAGlyphsStrokes)->Unit(benchmark::kMicrosecond);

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
