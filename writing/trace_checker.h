#pragma once
// The tracing checker: compares the strokes a learner writes with the pen's
// strokes of a text, one stroke at a time, as the pointer is released.
//
// A learner's stroke and a model stroke are resampled to the same number of
// points, evenly spaced along their length. The stroke matches when it starts
// and ends near the model's start and end, is about as long as the model's,
// and keeps close to the model's line (the discrete Frechet distance of the two
// point lists). It runs the wrong way when the reversed line fits clearly
// better, or a loop turns the other way round; a stroke too short to have a
// direction is judged by its ends. Dots
// (and any dot or mark too short for a shape) match when the learner's stroke
// is short and lies near the model's; dots that touch in the font are one
// stroke, written as a dash. All distances scale with the font size.
//
// A hand may write two strokes of a letter that meet in one movement (a waw's
// head and tail; a stroke about as long as one of them is that one alone),
// or lift the pen in the middle of one: the first part of a stroke is
// answered "keep going", and the rest completes it.
//
// Order: the bodies are written in the pen's order. A letter's dots and its
// other small parts may follow in any order once its body is written (also
// after later letters); the vowel marks, which the pen writes after all the
// letters, may follow in any order once every body is written.
#include <optional>
#include <vector>

#include "writing/trace_file.h"

namespace velora::writing {

using Polyline = std::vector<TracePoint>;

enum class StrokeVerdict {
  Accepted,
  WrongPlace,
  WrongDirection,
  WrongOrder,
  ShapeTooFar,
  TooShort,
  TooLong,
  LetterFirst,  // a dot or mark whose letter is not written yet
  KeepGoing,    // the first part of a stroke, the pen lifted: not a miss
};

const char* StrokeVerdictName(StrokeVerdict verdict);

// One stroke of a text, in pixels of the canvas it is written on.
struct ModelStroke {
  StrokeKind kind = StrokeKind::Body;
  int width = 1;
  Polyline points;
  int glyph = 0;              // the glyph's place in writing order
  bool afterLetters = false;  // a vowel mark's stroke (the pen's second pass)
};

// A glyph trace placed on the canvas: its points moved by (dx, dy).
struct PlacedTrace {
  const GlyphTrace* trace = nullptr;  // null: a glyph without strokes
  double dx = 0;
  double dy = 0;
  bool afterLetters = false;
};

// The strokes of the placed glyphs in the pen's order: the letters in the
// order given, then the vowel marks.
std::vector<ModelStroke> ModelStrokesOf(const std::vector<PlacedTrace>& glyphs);

struct TraceTolerances {
  double fontSize = 144;         // points; the distances below are shares of its pixel size
  double endShare = 0.12;        // start and end points
  double shapeShare = 0.12;      // Frechet distance
  double dotShare = 0.16;        // a dot's centre
  double dotLengthShare = 0.12;  // a dot or mark shorter than this is judged as a dot
  double directionShare = 0.19;  // a stroke shorter than this is judged by its ends
  double meetShare = 0.08;       // two strokes written as one meet within this
  double clearlyBetter = 0.6;    // the reversed fit against the forward one, for "wrong direction"
  double stepShare = 0.03;       // lengths are measured over points this far apart
  double shortest = 0.7;         // a stroke's length against the model's
  double longest = 1.6;
  double partShare = 0.25;  // the parts of a stroke that are answered "keep going"
  double partMost = 0.8;
  int samples = 32;

  double pixels(double share) const { return share * fontSize * 96.0 / 72.0; }
};

// Evenly spaced points along a line (count >= 2; a single point is repeated).
Polyline Resample(const Polyline& line, int count);
double LengthOf(const Polyline& line);
// The discrete Frechet distance of two point lists.
double FrechetDistance(const Polyline& a, const Polyline& b);

// One learner stroke against one model stroke, order aside.
StrokeVerdict CompareStroke(const ModelStroke& model, const Polyline& learner,
                            const TraceTolerances& tolerances);

struct StrokeCheck {
  StrokeVerdict verdict = StrokeVerdict::WrongPlace;
  int stroke = -1;        // accepted: the model stroke written; else the one expected
  int joined = -1;        // accepted in one movement with the stroke before: this one
  bool firstTry = false;  // accepted with no miss or hint since the last accepted stroke
  bool hint = false;      // a miss that calls for a hint (every third in a row)
};

// A tracing session over a text's model strokes.
class TraceSession {
 public:
  TraceSession(std::vector<ModelStroke> strokes, TraceTolerances tolerances);

  StrokeCheck Check(const Polyline& learner);
  // The learner asked to see the expected stroke: it is not right at the
  // first try.
  void Hinted() { hinted_ = true; }

  const std::vector<ModelStroke>& strokes() const { return strokes_; }
  bool written(int stroke) const { return written_[stroke]; }
  // The next stroke in the pen's order (-1 when all are written).
  int expected() const;
  bool done() const { return expected() < 0; }
  int score() const { return firstTries_; }
  int misses() const { return misses_; }

 private:
  bool allowed(int stroke) const;
  // The stroke allowed next that the learner wrote (best fit), or -1.
  int acceptedStroke(const Polyline& learner) const;
  // Two model strokes written as one: the first of them, or -1.
  int joinedStrokes(const Polyline& learner) const;
  Polyline joinedLine(int first) const;
  // The allowed stroke whose first part the learner wrote, or -1.
  int startedStroke(const Polyline& learner) const;
  StrokeCheck accept(int stroke, int joined);
  StrokeVerdict refusal(const Polyline& learner) const;

  std::vector<ModelStroke> strokes_;
  TraceTolerances tolerances_;
  std::vector<bool> written_;
  int misses_ = 0;
  bool hinted_ = false;
  int firstTries_ = 0;
  // A stroke begun before the pen was lifted: the model stroke and the points.
  int begun_ = -1;
  Polyline begunPoints_;
};

// A session's model stroke as points, or the other way round (for scripted
// learners); nullopt when the session has no such stroke.
std::optional<Polyline> ModelStrokePoints(const TraceSession& session, int stroke, bool reversed);

}  // namespace velora::writing
