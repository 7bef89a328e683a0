#include "writing/trace_checker.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace velora::writing {
namespace {

double Distance(TracePoint a, TracePoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The plain mean of the points, so a place where points crowd weighs more. The line must not be
// empty, as its size is the divisor; CompareStroke turns empty lines away first.
TracePoint Centre(const Polyline& line) {
  TracePoint sum;
  for (TracePoint p : line) sum.x += p.x, sum.y += p.y;
  return {sum.x / double(line.size()), sum.y / double(line.size())};
}

// Dots, and dots or marks too short for a shape, are judged by their centre.
bool IsDotLike(const ModelStroke& model, const TraceTolerances& tolerances) {
  return model.kind == StrokeKind::Dot ||
         (model.kind == StrokeKind::Mark &&
          LengthOf(model.points) < tolerances.pixels(tolerances.dotLengthShare));
}

bool IsLetterBody(const ModelStroke& stroke) {
  return stroke.kind == StrokeKind::Body && !stroke.afterLetters;
}

// How close a refusal came: a reason nearer the mark tells the learner more.
int Closeness(StrokeVerdict verdict) {
  switch (verdict) {
    case StrokeVerdict::Accepted:
    case StrokeVerdict::KeepGoing:
      return 4;
    case StrokeVerdict::WrongDirection:
      return 3;
    case StrokeVerdict::TooShort:
    case StrokeVerdict::TooLong:
      return 2;
    case StrokeVerdict::ShapeTooFar:
      return 1;
    case StrokeVerdict::WrongOrder:
    case StrokeVerdict::LetterFirst:
    case StrokeVerdict::WrongPlace:
      return 0;
  }
  return 0;
}

// A stroke's length with a hand's tremor smoothed out: over points half a
// step apart, each the mean of its neighbours, then a step apart (at most
// `samples` of them).
double SteadyLength(const Polyline& line, double step, int samples) {
  const Polyline fine =
      Resample(line, std::clamp(int(2 * LengthOf(line) / step) + 1, 2, 4 * samples));
  Polyline smooth = fine;
  for (size_t i = 1; i + 1 < fine.size(); ++i)
    smooth[i] = {(fine[i - 1].x + fine[i].x + fine[i + 1].x) / 3,
                 (fine[i - 1].y + fine[i].y + fine[i + 1].y) / 3};
  return LengthOf(Resample(smooth, std::clamp(int(LengthOf(smooth) / step) + 1, 2, samples)));
}

// How far a learner's stroke's length is from a model line's, as a share of
// the longer.
double LengthMismatch(const Polyline& model, const Polyline& learner,
                      const TraceTolerances& tolerances) {
  const double step = tolerances.pixels(tolerances.stepShare);
  const double a = SteadyLength(model, step, tolerances.samples),
               b = SteadyLength(learner, step, tolerances.samples);
  return std::abs(a - b) / std::max({a, b, 1.0});
}

// Twice the area a line encloses with the chord back to its start, signed:
// positive when it turns one way round, negative the other.
double TurnArea(const Polyline& line) {
  double area = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const TracePoint p = line[i], q = line[(i + 1) % line.size()];
    area += p.x * q.y - q.x * p.y;
  }
  return area;
}

// A loop (a stroke that encloses a good share of its length squared)
// written the other way round.
bool TurnsTheOtherWay(const Polyline& model, const Polyline& learner) {
  const double least = 0.04 * LengthOf(model) * LengthOf(model);
  const double a = TurnArea(model), b = TurnArea(learner);
  return std::abs(a) >= least && std::abs(b) >= least / 2 && (a > 0) != (b > 0);
}

// Whether every point of a lies within reach of a point of b.
bool Within(const Polyline& a, const Polyline& b, double reach) {
  for (TracePoint p : a)
    if (std::none_of(b.begin(), b.end(), [&](TracePoint q) { return Distance(p, q) <= reach; }))
      return false;
  return true;
}

// The model's line from its start for the given length.
Polyline Opening(const Polyline& line, double length) {
  Polyline out{line.front()};
  double covered = 0;
  for (size_t i = 1; i < line.size(); ++i) {
    const double piece = Distance(line[i - 1], line[i]);
    if (covered + piece >= length) {
      const double t = piece > 0 ? (length - covered) / piece : 0;
      out.push_back({line[i - 1].x + (line[i].x - line[i - 1].x) * t,
                     line[i - 1].y + (line[i].y - line[i - 1].y) * t});
      return out;
    }
    covered += piece;
    out.push_back(line[i]);
  }
  return out;
}

}  // namespace

const char* StrokeVerdictName(StrokeVerdict verdict) {
  switch (verdict) {
    case StrokeVerdict::Accepted:
      return "accepted";
    case StrokeVerdict::WrongPlace:
      return "wrong place";
    case StrokeVerdict::WrongDirection:
      return "wrong direction";
    case StrokeVerdict::WrongOrder:
      return "wrong order";
    case StrokeVerdict::ShapeTooFar:
      return "shape too far";
    case StrokeVerdict::TooShort:
      return "too short";
    case StrokeVerdict::TooLong:
      return "too long";
    case StrokeVerdict::LetterFirst:
      return "write the letter first";
    case StrokeVerdict::KeepGoing:
      return "keep going";
  }
  return "";
}

std::vector<ModelStroke> ModelStrokesOf(const std::vector<PlacedTrace>& glyphs) {
  std::vector<ModelStroke> strokes;
  // Two passes put the marks last, yet glyph keeps the index in the list given: a mark at index 0
  // follows a letter at index 2 and still says 0.
  for (bool marks : {false, true})
    for (size_t g = 0; g < glyphs.size(); ++g) {
      const PlacedTrace& placed = glyphs[g];
      if (!placed.trace || placed.afterLetters != marks) continue;
      for (const TraceStroke& stroke : placed.trace->strokes) {
        ModelStroke model{stroke.kind, stroke.width, {}, int(g), marks};
        for (TracePoint p : stroke.points)
          model.points.push_back({p.x + placed.dx, p.y + placed.dy});
        strokes.push_back(std::move(model));
      }
    }
  return strokes;
}

double LengthOf(const Polyline& line) {
  double length = 0;
  for (size_t i = 1; i < line.size(); ++i) length += Distance(line[i - 1], line[i]);
  return length;
}

Polyline Resample(const Polyline& line, int count) {
  count = std::max(count, 2);
  if (line.empty()) return {};
  const double total = LengthOf(line);
  if (total <= 0) return Polyline(size_t(count), line.front());
  Polyline out;
  out.reserve(size_t(count));
  out.push_back(line.front());
  const double spacing = total / (count - 1);
  double covered = 0;  // length up to line[i]
  size_t i = 0;
  // Targets only grow, so the line is walked once. For x = 0, 1, 2, 3, 4, 100 and count 5 the
  // spacing is 25: the first target stops at i = 4 with covered = 4, and t = 21 / 96 gives x = 25.
  for (int k = 1; k < count - 1; ++k) {
    const double target = spacing * k;
    while (i + 1 < line.size() && covered + Distance(line[i], line[i + 1]) < target) {
      covered += Distance(line[i], line[i + 1]);
      ++i;
    }
    if (i + 1 >= line.size()) {
      out.push_back(line.back());
      continue;
    }
    const double piece = Distance(line[i], line[i + 1]);
    const double t = piece > 0 ? (target - covered) / piece : 0;
    out.push_back(
        {line[i].x + (line[i + 1].x - line[i].x) * t, line[i].y + (line[i + 1].y - line[i].y) * t});
  }
  out.push_back(line.back());
  return out;
}

// After step i, row[j] is the smallest longest gap with which a up to i and b up to j can be
// walked together, neither turning back. The last cell has used up both lines. An empty line gives
// infinity, beyond any finite tolerance.
double FrechetDistance(const Polyline& a, const Polyline& b) {
  if (a.empty() || b.empty()) return INFINITY;
  // One row of the coupling table at a time.
  std::vector<double> row(b.size()), next(b.size());
  for (size_t j = 0; j < b.size(); ++j)
    row[j] = std::max(j ? row[j - 1] : 0.0, Distance(a[0], b[j]));
  for (size_t i = 1; i < a.size(); ++i) {
    next[0] = std::max(row[0], Distance(a[i], b[0]));
    for (size_t j = 1; j < b.size(); ++j)
      next[j] = std::max(std::min({row[j], row[j - 1], next[j - 1]}), Distance(a[i], b[j]));
    std::swap(row, next);
  }
  return row.back();
}

StrokeVerdict CompareStroke(const ModelStroke& model, const Polyline& learner,
                            const TraceTolerances& tolerances) {
  if (learner.empty() || model.points.empty()) return StrokeVerdict::WrongPlace;
  const double modelLength = LengthOf(model.points);
  const double dotLength = tolerances.pixels(tolerances.dotLengthShare);
  if (IsDotLike(model, tolerances)) {
    const bool near =
        Distance(Centre(learner), Centre(model.points)) <= tolerances.pixels(tolerances.dotShare);
    if (!near) return StrokeVerdict::WrongPlace;
    return SteadyLength(learner, tolerances.pixels(tolerances.stepShare), tolerances.samples) <=
                   modelLength + dotLength
               ? StrokeVerdict::Accepted
               : StrokeVerdict::TooLong;
  }
  const Polyline a = Resample(learner, tolerances.samples);
  const Polyline b = Resample(model.points, tolerances.samples);
  const double reach = tolerances.pixels(tolerances.endShare);
  const double forwardEnds = std::max(Distance(a.front(), b.front()), Distance(a.back(), b.back()));
  const double backwardEnds =
      std::max(Distance(a.front(), b.back()), Distance(a.back(), b.front()));
  const bool forward = forwardEnds <= reach, backward = backwardEnds <= reach;
  const double step = tolerances.pixels(tolerances.stepShare);
  const double length = SteadyLength(learner, step, tolerances.samples);
  const double ratio = length / std::max(SteadyLength(model.points, step, tolerances.samples), 1.0);
  const bool measured = modelLength >= dotLength;
  const bool tooShort = measured && ratio < tolerances.shortest;
  const bool tooLong =
      length > std::max(tolerances.longest * modelLength, modelLength + 2 * dotLength);
  const double shapeReach = tolerances.pixels(tolerances.shapeShare);
  if (!forward && !backward) {
    // Along the model's line, stopped short or gone on past its end.
    if (tooShort && Within(a, b, shapeReach)) return StrokeVerdict::TooShort;
    if (tooLong && Within(b, a, shapeReach)) return StrokeVerdict::TooLong;
    return StrokeVerdict::WrongPlace;
  }
  if (tooShort) return StrokeVerdict::TooShort;
  const double along = FrechetDistance(a, b);
  const double against = FrechetDistance(Polyline(a.rbegin(), a.rend()), b);
  // A stroke too short to have a direction goes the way its ends say; a
  // longer one is reversed only when that way round fits clearly better, or
  // fits better and turns the other way round (a loop's ends meet, so only
  // the fit tells its way; the way a damma's loop and tail turn together
  // flips when its tail is flicked on, so the turn alone says nothing).
  const bool reversed = modelLength < tolerances.pixels(tolerances.directionShare)
                            ? !forward || backwardEnds < forwardEnds
                            : !forward || against < tolerances.clearlyBetter * along ||
                                  (backward && against < along && TurnsTheOtherWay(b, a));
  if (reversed)
    return backward && against <= shapeReach ? StrokeVerdict::WrongDirection
                                             : StrokeVerdict::ShapeTooFar;
  if (along > shapeReach) return StrokeVerdict::ShapeTooFar;
  return tooLong ? StrokeVerdict::TooLong : StrokeVerdict::Accepted;
}

// written_ takes its size from strokes_, since the parameter has been moved from by then; this
// needs strokes_ declared before written_.
TraceSession::TraceSession(std::vector<ModelStroke> strokes, TraceTolerances tolerances)
    : strokes_(std::move(strokes)), tolerances_(tolerances), written_(strokes_.size(), false) {}

int TraceSession::expected() const {
  for (size_t i = 0; i < strokes_.size(); ++i)
    if (!written_[i]) return int(i);
  return -1;
}

bool TraceSession::allowed(int stroke) const {
  if (written_[size_t(stroke)]) return false;
  const ModelStroke& s = strokes_[size_t(stroke)];
  for (size_t i = 0; i < size_t(stroke); ++i) {
    const ModelStroke& before = strokes_[i];
    if (written_[i] || !IsLetterBody(before)) continue;
    // Bodies go in the pen's order, a letter's small parts after its body,
    // the vowel marks after every body.
    if (IsLetterBody(s) || s.afterLetters || before.glyph == s.glyph) return false;
  }
  return true;
}

int TraceSession::acceptedStroke(const Polyline& learner) const {
  int best = -1;
  double bestDistance = INFINITY;
  for (size_t i = 0; i < strokes_.size(); ++i) {
    if (!allowed(int(i)) ||
        CompareStroke(strokes_[i], learner, tolerances_) != StrokeVerdict::Accepted)
      continue;
    const double distance = Distance(Centre(learner), Centre(strokes_[i].points));
    if (distance < bestDistance) bestDistance = distance, best = int(i);
  }
  return best;
}

int TraceSession::joinedStrokes(const Polyline& learner) const {
  const double meet = tolerances_.pixels(tolerances_.meetShare);
  for (size_t i = 0; i + 1 < strokes_.size(); ++i) {
    const ModelStroke& first = strokes_[i];
    const ModelStroke& second = strokes_[i + 1];
    if (!allowed(int(i)) || written_[i + 1] || first.glyph != second.glyph ||
        IsDotLike(first, tolerances_) || IsDotLike(second, tolerances_) ||
        Distance(first.points.back(), second.points.front()) > meet)
      continue;
    ModelStroke both = first;
    both.points = joinedLine(int(i));
    // A stroke about as long as one of the two is that one alone (a waw's
    // tail without its head, which lies within the tolerances of its start).
    const double mismatch = LengthMismatch(both.points, learner, tolerances_);
    if (mismatch >= LengthMismatch(first.points, learner, tolerances_) ||
        mismatch >= LengthMismatch(second.points, learner, tolerances_))
      continue;
    if (CompareStroke(both, learner, tolerances_) == StrokeVerdict::Accepted) return int(i);
  }
  return -1;
}

Polyline TraceSession::joinedLine(int first) const {
  Polyline line = strokes_[size_t(first)].points;
  const Polyline& second = strokes_[size_t(first) + 1].points;
  line.insert(line.end(), second.begin(), second.end());
  return line;
}

int TraceSession::startedStroke(const Polyline& learner) const {
  const double reach = tolerances_.pixels(tolerances_.endShare);
  const double length =
      SteadyLength(learner, tolerances_.pixels(tolerances_.stepShare), tolerances_.samples);
  for (size_t i = 0; i < strokes_.size(); ++i) {
    const ModelStroke& model = strokes_[i];
    const double modelLength = LengthOf(model.points);
    if (!allowed(int(i)) || IsDotLike(model, tolerances_) ||
        modelLength < tolerances_.pixels(tolerances_.directionShare) ||
        length < tolerances_.partShare * modelLength ||
        length > tolerances_.partMost * modelLength ||
        Distance(learner.front(), model.points.front()) > reach)
      continue;
    ModelStroke opening = model;
    opening.points = Opening(model.points, length);
    if (CompareStroke(opening, learner, tolerances_) == StrokeVerdict::Accepted) return int(i);
  }
  return -1;
}

StrokeCheck TraceSession::accept(int stroke, int joined) {
  written_[size_t(stroke)] = true;
  if (joined >= 0) written_[size_t(joined)] = true;
  StrokeCheck check;
  check.verdict = StrokeVerdict::Accepted;
  check.stroke = stroke;
  check.joined = joined;
  check.firstTry = misses_ == 0 && !hinted_;
  if (check.firstTry) firstTries_ += joined >= 0 ? 2 : 1;
  misses_ = 0;
  hinted_ = false;
  return check;
}

StrokeVerdict TraceSession::refusal(const Polyline& learner) const {
  StrokeVerdict closest = StrokeVerdict::WrongPlace;
  for (size_t i = 0; i < strokes_.size(); ++i) {
    if (!allowed(int(i))) continue;
    const StrokeVerdict verdict = CompareStroke(strokes_[i], learner, tolerances_);
    if (Closeness(verdict) > Closeness(closest)) closest = verdict;
  }
  // A stroke written the wrong way says so; else a stroke the pen writes
  // later, written too soon, says what comes first.
  if (closest == StrokeVerdict::WrongDirection) return closest;
  for (size_t i = 0; i < strokes_.size(); ++i) {
    if (written_[i] || allowed(int(i)) ||
        CompareStroke(strokes_[i], learner, tolerances_) != StrokeVerdict::Accepted)
      continue;
    if (IsLetterBody(strokes_[i])) return StrokeVerdict::WrongOrder;
    // A dot or mark whose letter (every letter, for a vowel mark) is missing.
    for (size_t body = 0; body < strokes_.size(); ++body)
      if (!written_[body] && IsLetterBody(strokes_[body]) &&
          (strokes_[i].afterLetters || strokes_[body].glyph == strokes_[i].glyph))
        return StrokeVerdict::LetterFirst;
    return StrokeVerdict::WrongOrder;
  }
  return closest;
}

StrokeCheck TraceSession::Check(const Polyline& learner) {
  StrokeCheck check;
  check.stroke = expected();
  if (check.stroke < 0 || learner.empty()) return check;
  // The rest of a stroke begun before the pen was lifted, from where it stopped.
  if (const int begun = std::exchange(begun_, -1);
      begun >= 0 &&
      Distance(learner.front(), begunPoints_.back()) <= tolerances_.pixels(tolerances_.meetShare)) {
    Polyline whole = std::move(begunPoints_);
    whole.insert(whole.end(), learner.begin(), learner.end());
    if (allowed(begun) &&
        CompareStroke(strokes_[size_t(begun)], whole, tolerances_) == StrokeVerdict::Accepted)
      return accept(begun, -1);
  }
  // One stroke, or two in one movement; when both fit (a tooth and the next,
  // up and down the same line), the one whose length is nearer the learner's.
  const int stroke = acceptedStroke(learner), first = joinedStrokes(learner);
  if (first >= 0 &&
      (stroke < 0 || LengthMismatch(joinedLine(first), learner, tolerances_) <
                         LengthMismatch(strokes_[size_t(stroke)].points, learner, tolerances_)))
    return accept(first, first + 1);
  if (stroke >= 0) return accept(stroke, -1);
  if (const int started = startedStroke(learner); started >= 0) {
    begun_ = started;
    begunPoints_ = learner;
    check.verdict = StrokeVerdict::KeepGoing;
    check.stroke = started;
    return check;
  }
  check.verdict = refusal(learner);
  ++misses_;
  check.hint = misses_ % 3 == 0;
  return check;
}

std::optional<Polyline> ModelStrokePoints(const TraceSession& session, int stroke, bool reversed) {
  if (stroke < 0 || size_t(stroke) >= session.strokes().size()) return std::nullopt;
  Polyline points = session.strokes()[size_t(stroke)].points;
  if (reversed) std::reverse(points.begin(), points.end());
  return points;
}

}  // namespace velora::writing
