/*
 * Judges a learner's stroke against a text's model strokes and keeps a session's score.
 * ModelStrokesOf puts the strokes in one list, and the session's indices, its expected stroke and
 * its rules of order all rest on positions in that list. Check runs CompareStroke on the strokes
 * open at that moment; unless the model counts as a dot, both lines are resampled before ends,
 * shape and direction are measured. An accepted stroke opens the way for others, while a refusal
 * only adds a miss.
 */
#include "writing/trace_checker.h"

#include <algorithm>
#include <cmath>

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

// The mean cosine between the directions of matching pieces (an eighth of the
// line each) of two resampled lines of the same length.
double DirectionAgreement(const Polyline& a, const Polyline& b) {
  // With 32 samples the step is 4 and pieces start at points 0, 4 and so on up to 24. Under 8
  // points the division gives 0, and a step of 0 would never end the loop.
  const size_t step = std::max<size_t>(1, a.size() / 8);
  double sum = 0;
  int pieces = 0;
  for (size_t i = 0; i + step < a.size(); i += step) {
    const double ax = a[i + step].x - a[i].x, ay = a[i + step].y - a[i].y;
    const double bx = b[i + step].x - b[i].x, by = b[i + step].y - b[i].y;
    const double lengths = std::hypot(ax, ay) * std::hypot(bx, by);
    // A piece that goes nowhere has no direction, and its cosine would divide by zero.
    if (lengths <= 0) continue;
    sum += (ax * bx + ay * by) / lengths;
    ++pieces;
  }
  return pieces == 0 ? 1.0 : sum / pieces;
}

// At 144 points the limit is 0.12 * 192 = 23.04 pixels, so a body stroke 20 pixels long is judged
// as a dot too.
bool IsDot(const ModelStroke& model, const TraceTolerances& tolerances) {
  return model.kind == StrokeKind::Dot ||
         LengthOf(model.points) < tolerances.pixels(tolerances.dotLengthShare);
}

// How close a refusal came: a reason nearer the mark tells the learner more.
int Closeness(StrokeVerdict verdict) {
  switch (verdict) {
    case StrokeVerdict::Accepted:
      return 3;
    case StrokeVerdict::WrongDirection:
      return 2;
    case StrokeVerdict::ShapeTooFar:
      return 1;
    case StrokeVerdict::WrongOrder:
    case StrokeVerdict::WrongPlace:
      return 0;
  }
  return 0;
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
  if (IsDot(model, tolerances)) {
    const bool near =
        Distance(Centre(learner), Centre(model.points)) <= tolerances.pixels(tolerances.dotShare);
    if (!near) return StrokeVerdict::WrongPlace;
    // A model dot 4 pixels long at 144 points lets the learner write up to about 27 pixels.
    const double longest = LengthOf(model.points) + tolerances.pixels(tolerances.dotLengthShare);
    return LengthOf(learner) <= longest ? StrokeVerdict::Accepted : StrokeVerdict::ShapeTooFar;
  }
  const Polyline a = Resample(learner, tolerances.samples);
  const Polyline b = Resample(model.points, tolerances.samples);
  const double reach = tolerances.pixels(tolerances.endShare);
  const bool forward =
      Distance(a.front(), b.front()) <= reach && Distance(a.back(), b.back()) <= reach;
  const bool backward =
      Distance(a.front(), b.back()) <= reach && Distance(a.back(), b.front()) <= reach;
  if (!forward && !backward) return StrokeVerdict::WrongPlace;
  const double shapeReach = tolerances.pixels(tolerances.shapeShare);
  const double along = FrechetDistance(a, b);
  // Turning the learner's line tests the other way of writing. On equal fits against < along is
  // false, so only the piece directions can still call a loop reversed.
  const double against = FrechetDistance(Polyline(a.rbegin(), a.rend()), b);
  // A stroke that ends near where it starts (a loop, a hairpin) fits either
  // way round: the way that fits better is the way it was written.
  const bool reversed = !forward || (backward && against < along) ||
                        DirectionAgreement(a, b) < tolerances.leastAgreement;
  if (reversed)
    return against <= shapeReach ? StrokeVerdict::WrongDirection : StrokeVerdict::ShapeTooFar;
  return along <= shapeReach ? StrokeVerdict::Accepted : StrokeVerdict::ShapeTooFar;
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

// Takes a valid index. Only unwritten bodies earlier in the list can hold a stroke back; a skipped
// dot or mark blocks nothing.
bool TraceSession::allowed(int stroke) const {
  if (written_[size_t(stroke)]) return false;
  const ModelStroke& s = strokes_[size_t(stroke)];
  auto isBody = [](const ModelStroke& m) { return m.kind == StrokeKind::Body && !m.afterLetters; };
  for (size_t i = 0; i < size_t(stroke); ++i) {
    const ModelStroke& before = strokes_[i];
    if (written_[i] || !isBody(before)) continue;
    // Bodies go in the pen's order, a letter's small parts after its body,
    // the vowel marks after every body.
    if (isBody(s) || s.afterLetters || before.glyph == s.glyph) return false;
  }
  return true;
}

StrokeCheck TraceSession::Check(const Polyline& learner) {
  StrokeCheck check;
  check.stroke = expected();
  // With every stroke written the default result goes back, and no miss is counted.
  if (check.stroke < 0) return check;
  int best = -1;
  StrokeVerdict closest = StrokeVerdict::WrongPlace;
  double bestDistance = INFINITY;
  for (size_t i = 0; i < strokes_.size(); ++i) {
    if (!allowed(int(i))) continue;
    const StrokeVerdict verdict = CompareStroke(strokes_[i], learner, tolerances_);
    if (verdict == StrokeVerdict::Accepted) {
      // Several open strokes may accept the same line, such as two neighbouring dots; the nearest
      // centre wins, and the earlier stroke on a tie.
      const double distance = Distance(Centre(learner), Centre(strokes_[i].points));
      if (distance < bestDistance) bestDistance = distance, best = int(i);
    } else if (Closeness(verdict) > Closeness(closest)) {
      closest = verdict;
    }
  }
  if (best >= 0) {
    written_[size_t(best)] = true;
    check.verdict = StrokeVerdict::Accepted;
    check.stroke = best;
    // Must be read before the two resets below, which start the count afresh for the next stroke.
    check.firstTry = misses_ == 0 && !hinted_;
    if (check.firstTry) ++firstTries_;
    misses_ = 0;
    hinted_ = false;
    return check;
  }
  // A stroke the pen writes later, written too soon.
  for (size_t i = 0; i < strokes_.size(); ++i)
    if (!written_[i] && !allowed(int(i)) &&
        CompareStroke(strokes_[i], learner, tolerances_) == StrokeVerdict::Accepted) {
      // Replaces any reason found above, since a full match with a stroke still held back explains
      // more than a near miss.
      closest = StrokeVerdict::WrongOrder;
      break;
    }
  check.verdict = closest;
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
