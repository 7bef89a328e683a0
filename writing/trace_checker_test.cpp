#include "writing/trace_checker.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velora::writing {
namespace {

// At 144 points the pixel size is 192, so the default shares allow about 30
// pixels at the ends and along the shape.
TraceTolerances At(double fontSize) {
  TraceTolerances tolerances;
  tolerances.fontSize = fontSize;
  return tolerances;
}

Polyline Line(TracePoint from, TracePoint to, int pieces = 10) {
  Polyline line;
  for (int i = 0; i <= pieces; ++i) {
    const double t = double(i) / pieces;
    line.push_back({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
  }
  return line;
}

Polyline Moved(Polyline line, double dx, double dy) {
  for (TracePoint& p : line) p.x += dx, p.y += dy;
  return line;
}

Polyline Reversed(const Polyline& line) { return {line.rbegin(), line.rend()}; }

// A right-to-left arc below the line between its ends, as a letter's bowl.
Polyline Bowl(TracePoint right, double width, double depth) {
  Polyline line;
  for (int i = 0; i <= 20; ++i) {
    const double t = i / 20.0;
    line.push_back({right.x - width * t, right.y + depth * std::sin(t * M_PI)});
  }
  return line;
}

TEST(TraceGeometry, ResamplingSpacesPointsEvenlyWhateverThePace) {
  // Slow at the start (many points), fast at the end: the same line.
  Polyline uneven{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {100, 0}};
  const Polyline even = Resample(uneven, 5);
  ASSERT_EQ(even.size(), 5u);
  for (int k = 0; k < 5; ++k) {
    EXPECT_NEAR(even[size_t(k)].x, 25.0 * k, 1e-9);
    EXPECT_EQ(even[size_t(k)].y, 0);
  }
  EXPECT_EQ(Resample({{7, 8}}, 3), (Polyline{{7, 8}, {7, 8}, {7, 8}}));
  EXPECT_TRUE(Resample({}, 3).empty());
  EXPECT_DOUBLE_EQ(LengthOf({{0, 0}, {3, 4}, {3, 10}}), 11.0);
}

TEST(TraceGeometry, FrechetDistanceFollowsBothLinesInOrder) {
  const Polyline a = Line({0, 0}, {100, 0});
  EXPECT_DOUBLE_EQ(FrechetDistance(a, a), 0.0);
  EXPECT_NEAR(FrechetDistance(a, Moved(a, 0, 5)), 5.0, 1e-9);
  // The same points the other way round: the ends must be coupled.
  EXPECT_NEAR(FrechetDistance(a, Reversed(a)), 100.0, 1e-9);
  // A detour in the middle counts in full.
  Polyline detour = a;
  detour[5].y = 40;
  EXPECT_NEAR(FrechetDistance(a, detour), 40.0, 1e-9);
}

TEST(TraceCompare, EachFaultHasItsVerdict) {
  const ModelStroke body{StrokeKind::Body, 12, Bowl({200, 60}, 160, 50)};
  const ModelStroke dot{StrokeKind::Dot, 10, {{120, 140}, {124, 141}}};
  // Out and back, the arms closer than the tolerance: only the fit tells the way.
  Polyline hairpin = Line({200, 60}, {60, 60});
  for (TracePoint p : Line({60, 80}, {190, 80})) hairpin.push_back(p);
  const ModelStroke pin{StrokeKind::Body, 10, hairpin};
  Polyline bulged = body.points;
  for (size_t i = 6; i <= 14; ++i) bulged[i].y += 70;
  const struct {
    const char* name;
    const ModelStroke& model;
    Polyline learner;
    StrokeVerdict verdict;
  } cases[] = {
      {"the model itself", body, body.points, StrokeVerdict::Accepted},
      {"shifted a little", body, Moved(body.points, 12, -10), StrokeVerdict::Accepted},
      {"fewer points", body, Resample(body.points, 4), StrokeVerdict::Accepted},
      {"reversed", body, Reversed(body.points), StrokeVerdict::WrongDirection},
      {"shifted far", body, Moved(body.points, 0, 80), StrokeVerdict::WrongPlace},
      {"another stroke far away", body, Line({40, 300}, {10, 310}), StrokeVerdict::WrongPlace},
      {"right ends, bulged", body, bulged, StrokeVerdict::ShapeTooFar},
      {"right ends, straight across", body, Line({200, 60}, {40, 60}), StrokeVerdict::ShapeTooFar},
      {"nothing", body, {}, StrokeVerdict::WrongPlace},
      {"a hairpin", pin, Moved(hairpin, 3, 3), StrokeVerdict::Accepted},
      {"a hairpin reversed", pin, Reversed(hairpin), StrokeVerdict::WrongDirection},
      {"a dot on the dot", dot, {{121, 139}, {119, 143}, {125, 140}}, StrokeVerdict::Accepted},
      {"a tap on the dot", dot, {{130, 150}}, StrokeVerdict::Accepted},
      {"a dot the other way", dot, Reversed(dot.points), StrokeVerdict::Accepted},
      {"a dot above the letter", dot, {{120, 20}, {122, 21}}, StrokeVerdict::WrongPlace},
      {"a long line through the dot", dot, Line({60, 140}, {180, 140}), StrokeVerdict::TooLong},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CompareStroke(c.model, c.learner, At(144)), c.verdict) << c.name;
}

TEST(TraceCompare, TolerancesScaleWithTheFontSize) {
  // The same stroke and the same 20-pixel slip, written large and small.
  const ModelStroke big{StrokeKind::Body, 12, Bowl({200, 60}, 160, 50)};
  EXPECT_EQ(CompareStroke(big, Moved(big.points, 20, 0), At(144)), StrokeVerdict::Accepted);
  EXPECT_EQ(CompareStroke(big, Moved(big.points, 20, 0), At(48)), StrokeVerdict::WrongPlace);
  // At a third of the size, a third of the slip passes again.
  ModelStroke small = big;
  for (TracePoint& p : small.points) p.x /= 3, p.y /= 3;
  EXPECT_EQ(CompareStroke(small, Moved(small.points, 20.0 / 3, 0), At(48)),
            StrokeVerdict::Accepted);
  // A dot at 48 points is smaller than the dot length at 144.
  const ModelStroke dot{StrokeKind::Dot, 4, {{50, 50}, {53, 50}}};
  EXPECT_EQ(CompareStroke(dot, Line({45, 50}, {60, 50}), At(144)), StrokeVerdict::Accepted);
  EXPECT_EQ(CompareStroke(dot, Line({30, 50}, {75, 50}), At(48)), StrokeVerdict::TooLong);
}

// Two letters and a vowel mark: the first letter has a body of two strokes
// and a dot below, the second a body and two dots above; the mark lies over
// the first.
class TraceOrder : public ::testing::Test {
 protected:
  TraceOrder() {
    first.strokes = {{StrokeKind::Body, 12, Line({300, 40}, {300, 120})},
                     {StrokeKind::Body, 12, Bowl({300, 120}, 90, 30)},
                     {StrokeKind::Dot, 10, {{250, 190}, {252, 190}}}};
    second.strokes = {{StrokeKind::Body, 12, Bowl({200, 100}, 150, 30)},
                      {StrokeKind::Dot, 10, {{140, 40}, {142, 40}}},
                      {StrokeKind::Dot, 10, {{100, 40}, {102, 40}}}};
    mark.strokes = {{StrokeKind::Mark, 6, Line({280, 10}, {230, 0})}};
    model = ModelStrokesOf({{&first}, {&second}, {&mark, 0, 0, true}});
  }
  TraceSession Session() const { return TraceSession(model, At(144)); }
  const Polyline& stroke(int index) const { return model[size_t(index)].points; }

  GlyphTrace first{144, {}}, second{144, {}}, mark{144, {}};
  std::vector<ModelStroke> model;
};

TEST_F(TraceOrder, ModelStrokesAreMovedAndTheMarksComeLast) {
  GlyphTrace marked{144, {{StrokeKind::Mark, 5, {{1, 2}}}}};
  GlyphTrace letter{144, {{StrokeKind::Body, 9, {{10, 20}}}, {StrokeKind::Dot, 8, {{30, 40}}}}};
  const auto strokes = ModelStrokesOf({{&marked, 100, 0, true}, {nullptr}, {&letter, 5, 6}});
  ASSERT_EQ(strokes.size(), 3u);
  EXPECT_EQ(strokes[0].points, (Polyline{{15, 26}}));
  EXPECT_EQ(strokes[0].glyph, 2);
  EXPECT_EQ(strokes[1].points, (Polyline{{35, 46}}));
  EXPECT_EQ(strokes[1].kind, StrokeKind::Dot);
  EXPECT_EQ(strokes[2].points, (Polyline{{101, 2}}));
  EXPECT_TRUE(strokes[2].afterLetters);
  EXPECT_EQ(strokes[2].width, 5);
}

TEST_F(TraceOrder, ThePensOrderIsAcceptedAtTheFirstTry) {
  TraceSession session = Session();
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(session.expected(), i);
    const StrokeCheck check = session.Check(stroke(i));
    EXPECT_EQ(check.verdict, StrokeVerdict::Accepted) << i;
    EXPECT_EQ(check.stroke, i);
    EXPECT_TRUE(check.firstTry);
  }
  EXPECT_TRUE(session.done());
  EXPECT_EQ(session.score(), 7);
  EXPECT_EQ(session.Check(stroke(0)).verdict, StrokeVerdict::WrongPlace);  // nothing left
}

TEST_F(TraceOrder, DotsAndMarksWaitForTheirBodiesThenComeInAnyOrder) {
  TraceSession session = Session();
  // A dot and the mark before their letters ask for the letter; the second
  // body stroke and the next letter are the wrong order.
  const std::pair<int, StrokeVerdict> early[] = {{2, StrokeVerdict::LetterFirst},
                                                 {1, StrokeVerdict::WrongOrder},
                                                 {6, StrokeVerdict::LetterFirst},
                                                 {3, StrokeVerdict::WrongOrder}};
  for (auto [stroke, verdict] : early)
    EXPECT_EQ(session.Check(this->stroke(stroke)).verdict, verdict) << stroke;
  EXPECT_EQ(session.Check(stroke(0)).verdict, StrokeVerdict::Accepted);
  EXPECT_EQ(session.Check(stroke(2)).verdict, StrokeVerdict::LetterFirst);
  EXPECT_EQ(session.Check(stroke(1)).verdict, StrokeVerdict::Accepted);
  // The first letter's dot may wait until after the second letter's body;
  // the second letter's dots go in either order.
  EXPECT_EQ(session.Check(stroke(3)).verdict, StrokeVerdict::Accepted);
  EXPECT_EQ(session.Check(stroke(5)).verdict, StrokeVerdict::Accepted);
  EXPECT_EQ(session.expected(), 2);
  EXPECT_EQ(session.Check(stroke(6)).verdict, StrokeVerdict::Accepted);  // the mark
  EXPECT_EQ(session.Check(stroke(2)).verdict, StrokeVerdict::Accepted);
  EXPECT_EQ(session.Check(stroke(4)).verdict, StrokeVerdict::Accepted);
  EXPECT_TRUE(session.done());
  // The first letter's two body strokes came after misses.
  EXPECT_EQ(session.score(), 5);
}

TEST_F(TraceOrder, EveryThirdMissInARowAsksForAHint) {
  TraceSession session = Session();
  const Polyline reversed = Reversed(stroke(0));
  std::vector<bool> hints;
  for (int i = 0; i < 6; ++i) {
    const StrokeCheck check = session.Check(reversed);
    EXPECT_EQ(check.verdict, StrokeVerdict::WrongDirection);
    EXPECT_EQ(check.stroke, 0);
    hints.push_back(check.hint);
  }
  EXPECT_EQ(hints, (std::vector<bool>{false, false, true, false, false, true}));
  const StrokeCheck right = session.Check(stroke(0));
  EXPECT_EQ(right.verdict, StrokeVerdict::Accepted);
  EXPECT_FALSE(right.firstTry);
  EXPECT_EQ(session.misses(), 0);
  EXPECT_EQ(session.score(), 0);
  // A hint asked for also costs the first try, once.
  session.Hinted();
  EXPECT_FALSE(session.Check(stroke(1)).firstTry);
  EXPECT_TRUE(session.Check(stroke(2)).firstTry);
}

}  // namespace
}  // namespace velora::writing

namespace velora::writing {
namespace {

// A loop from its top round anticlockwise, from angle `from` to `to` (radians).
Polyline Arc(TracePoint centre, double radius, double from, double to, int pieces = 24) {
  Polyline line;
  for (int i = 0; i <= pieces; ++i) {
    const double t = from + (to - from) * i / pieces;
    line.push_back({centre.x + radius * std::sin(t), centre.y - radius * std::cos(t)});
  }
  return line;
}

Polyline Joined(Polyline a, const Polyline& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Polyline Scaled(Polyline line, double by) {
  double x = 0, y = 0;
  for (TracePoint p : line) x += p.x, y += p.y;
  x /= double(line.size()), y /= double(line.size());
  for (TracePoint& p : line) p = {x + (p.x - x) * by, y + (p.y - y) * by};
  return line;
}

// Every other point off by a few pixels, as a shaky hand.
Polyline Shaky(Polyline line) {
  for (size_t i = 1; i < line.size(); i += 2) line[i].x += 4, line[i].y -= 4;
  return line;
}

TEST(TraceReasons, EachReasonIsOneTheLearnerCanActOn) {
  const ModelStroke bowl{StrokeKind::Body, 12, Bowl({200, 60}, 160, 50)};
  // A loop (as waw's head or feh's): its ends meet, only the fit tells the way.
  const ModelStroke loop{StrokeKind::Body, 10, Arc({100, 100}, 30, 0, 2 * M_PI)};
  Polyline wobblyLoop = Arc({101, 99}, 33, 0.15, 2 * M_PI + 0.1);
  // A damma: a loop smaller than the tolerances, and its tail.
  Polyline dammaLine = Arc({100, 100}, 7, 0, 2 * M_PI, 12);
  for (TracePoint p : Line({100, 93}, {93, 110}, 4)) dammaLine.push_back(p);
  const ModelStroke damma{StrokeKind::Mark, 5, dammaLine};
  // A tooth 30 pixels long: too short for a direction of its pieces.
  const ModelStroke tooth{StrokeKind::Body, 8, Line({100, 40}, {100, 70})};
  Polyline bentTooth{{101, 41}, {98, 52}, {103, 58}, {99, 70}};
  const struct {
    const char* name;
    const ModelStroke& model;
    Polyline learner;
    StrokeVerdict verdict;
  } cases[] = {
      {"a loop a little off", loop, wobblyLoop, StrokeVerdict::Accepted},
      {"a loop the other way round", loop, Reversed(Arc({100, 100}, 30, 0, 2 * M_PI)),
       StrokeVerdict::WrongDirection},
      {"a damma", damma, Shaky(dammaLine), StrokeVerdict::Accepted},
      {"a damma, its tail flicked on round", damma,
       Joined(Shaky(dammaLine), {{97, 114}, {103, 115}, {109, 114}, {113, 111}}),
       StrokeVerdict::Accepted},
      {"a damma the other way round", damma, Shaky(Reversed(dammaLine)),
       StrokeVerdict::WrongDirection},
      {"a short tooth, bent", tooth, bentTooth, StrokeVerdict::Accepted},
      {"a short tooth, reversed", tooth, Reversed(bentTooth), StrokeVerdict::WrongDirection},
      {"half the bowl's length", bowl, Scaled(bowl.points, 0.5), StrokeVerdict::TooShort},
      {"half the tooth's length", tooth, Scaled(tooth.points, 0.5), StrokeVerdict::TooShort},
      {"the bowl and on past its end", bowl, Joined(bowl.points, Line({40, 60}, {-90, 60})),
       StrokeVerdict::TooLong},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CompareStroke(c.model, c.learner, At(144)), c.verdict) << c.name;
}

// A waw: its head (a loop) and its tail meet where the loop closes.
class TraceMovements : public ::testing::Test {
 protected:
  TraceMovements() {
    waw.strokes = {{StrokeKind::Body, 10, Arc({150, 80}, 25, 0, 2 * M_PI)},
                   {StrokeKind::Body, 10, Bowl({150, 55}, 100, 90)},
                   {StrokeKind::Dot, 10, {{60, 20}, {62, 20}}}};
    model = ModelStrokesOf({{&waw}});
  }
  GlyphTrace waw{144, {}};
  std::vector<ModelStroke> model;
};

TEST_F(TraceMovements, TwoStrokesThatMeetMayBeWrittenInOneMovement) {
  TraceSession session(model, At(144));
  const StrokeCheck check = session.Check(Joined(model[0].points, model[1].points));
  EXPECT_EQ(check.verdict, StrokeVerdict::Accepted);
  EXPECT_EQ(check.stroke, 0);
  EXPECT_EQ(check.joined, 1);
  EXPECT_TRUE(session.written(1));
  EXPECT_EQ(session.Check(model[2].points).verdict, StrokeVerdict::Accepted);
  EXPECT_EQ(session.score(), 3);
  // A dot is never joined to a body: the tail and the dot in one line are not a tail.
  TraceSession apart(model, At(144));
  EXPECT_EQ(apart.Check(model[0].points).verdict, StrokeVerdict::Accepted);
  EXPECT_NE(apart.Check(Joined(model[1].points, model[2].points)).verdict, StrokeVerdict::Accepted);
}

TEST(TraceMovement, ATailWithoutItsSmallHeadIsNotBoth) {
  // A final waw's head, a loop inside the tolerances of its start, and its
  // tail: the tail alone is no head and tail, and the head still waits.
  GlyphTrace waw{144, {}};
  waw.strokes = {{StrokeKind::Body, 8, Arc({150, 80}, 7, 0, 2 * M_PI)},
                 {StrokeKind::Body, 8, Line({150, 73}, {100, 140}, 20)}};
  const std::vector<ModelStroke> model = ModelStrokesOf({{&waw}});
  TraceSession session(model, At(144));
  EXPECT_NE(session.Check(model[1].points).verdict, StrokeVerdict::Accepted);
  EXPECT_FALSE(session.written(0));
  EXPECT_EQ(session.Check(Joined(model[0].points, model[1].points)).joined, 1);
  EXPECT_TRUE(session.done());
}

TEST_F(TraceMovements, APenLiftedMidStrokeIsToldToKeepGoing) {
  TraceSession session(model, At(144));
  ASSERT_EQ(session.Check(model[0].points).verdict, StrokeVerdict::Accepted);
  const Polyline& tail = model[1].points;
  const Polyline first(tail.begin(), tail.begin() + 9), rest(tail.begin() + 9, tail.end());
  const StrokeCheck begun = session.Check(first);
  EXPECT_EQ(begun.verdict, StrokeVerdict::KeepGoing);
  EXPECT_EQ(begun.stroke, 1);
  EXPECT_FALSE(session.written(1));
  EXPECT_EQ(session.misses(), 0);
  const StrokeCheck done = session.Check(rest);
  EXPECT_EQ(done.verdict, StrokeVerdict::Accepted);
  EXPECT_TRUE(done.firstTry);
  // Begun, then written again from the start: the whole stroke counts.
  TraceSession again(model, At(144));
  ASSERT_EQ(again.Check(model[0].points).verdict, StrokeVerdict::Accepted);
  EXPECT_EQ(again.Check(first).verdict, StrokeVerdict::KeepGoing);
  EXPECT_EQ(again.Check(tail).verdict, StrokeVerdict::Accepted);
  // The rest goes on from where the pen stopped, not from elsewhere.
  TraceSession elsewhere(model, At(144));
  ASSERT_EQ(elsewhere.Check(model[0].points).verdict, StrokeVerdict::Accepted);
  EXPECT_EQ(elsewhere.Check(first).verdict, StrokeVerdict::KeepGoing);
  EXPECT_NE(elsewhere.Check(Moved(rest, 0, 18)).verdict, StrokeVerdict::Accepted);
  // The rest alone, without its start, is not the stroke.
  TraceSession rested(model, At(144));
  ASSERT_EQ(rested.Check(model[0].points).verdict, StrokeVerdict::Accepted);
  EXPECT_NE(rested.Check(rest).verdict, StrokeVerdict::Accepted);
}

TEST(TraceReasons, AShortBodyIsNoDotAndADashBeforeItAsksForTheLetter) {
  // As yeh medial: a short tooth, then two dots below written as a dash.
  GlyphTrace yeh{144,
                 {{StrokeKind::Body, 8, Line({100, 60}, {100, 78}, 4)},
                  {StrokeKind::Dot, 8, Line({90, 100}, {110, 100}, 4)}}};
  TraceSession session(ModelStrokesOf({{&yeh}}), At(144));
  const Polyline dash = Moved(Line({90, 100}, {110, 100}, 4), 0, -6);
  EXPECT_EQ(session.Check(dash).verdict, StrokeVerdict::LetterFirst);
  EXPECT_EQ(session.Check(yeh.strokes[0].points).verdict, StrokeVerdict::Accepted);
  EXPECT_EQ(session.Check(dash).verdict, StrokeVerdict::Accepted);
}

}  // namespace
}  // namespace velora::writing
