/*
 * Writing is driven by the tick timer. WriteText turns the text into glyph codes, lays them out
 * and calls NextCharacter, which renders one glyph on the hidden canvas and loads its stroke
 * points into the session state. Each tick then advances one point and may copy a square to the
 * visible canvas; when the points run out, the tick calls NextCharacter again. After the last
 * character of the second pass the timer is turned off and WritingActive cleared.
 */
#include "writing/writing_player.h"

#include <algorithm>
#include <cmath>

#include "common/path_helpers.h"
#include "shaping/shaping.h"
#include "writing/stroke_file.h"

namespace velora::writing {

namespace {

constexpr char kTatweel = '\xDC';              // U+0640 in Windows-1256
constexpr char kDigitsZeroOne[] = "\xD2\xD3";  // glyphs of the digits 0 and 1 as shaped
constexpr char kDigitsOneZero[] = "\xD3\xD2";  // written as 1 then 0
constexpr char kHehFathaTatweel[] = "\xE5\xF3\xDC";
constexpr char kFathaOnTatweel[] = "\xB6\xA0";  // glyph codes 182, 160

// Halves to even, as the classic rounding did.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

// NextCharacter compares this with the current pass, so each code is written in exactly one of the
// two.
bool IsSecondPassCode(int code) {
  switch (code) {
    case 182:
    case 184:
    case 185:
    case 186:
    case 187:
    case 188:
    case 189:
    case 209:
    case 220:
    case 221:
    case 222:
    case 239:
      return true;
    default:
      return false;
  }
}

void PlaceInTwips(platform::Control& control, platform::Control* container, int leftTwips,
                  int topTwips, int widthTwips, int heightTwips) {
  // Integer division drops part pixels: 100 twips become 6 pixels.
  control.placeIn(container, leftTwips / 15, topTwips / 15, widthTwips / 15, heightTwips / 15);
}

void HidePenControls(platform::PictureBox& glyphCanvas, platform::ListControl& glyphList) {
  glyphCanvas.move(0, 10000, 300, 250);
  glyphCanvas.setVisible(false);
  glyphCanvas.setBackColour(0x000000);
  glyphList.move(0, 10000, 65, 21);
  glyphList.setVisible(false);
}

// The settings and controls are held by reference and the handlers capture this, so the settings
// and controls must outlive the player, and the player must outlive any tick or click.
WritingPlayer::WritingPlayer(const WritingPlayerSettings& settings, WritingControls controls,
                             WritingServices services)
    : settings_(settings), controls_(controls), services_(std::move(services)) {
  platform::Font font{kDisplayFont, settings_.fontSize};
  controls_.visibleCanvas.setFont(font);
  controls_.glyphCanvas.setFont(font);
  controls_.tickTimer.setInterval(settings_.tickIntervalMs);
  controls_.tickTimer.Tick = [this] { Tmr2_Timer(); };
  controls_.glyphList.Click = [this] { CB4_Click(); };
}

void WritingPlayer::CB4_Click() {
  int index = controls_.glyphList.listIndex();
  // A negative index means that no entry is selected, so there is no code to render.
  if (index < 0) return;
  RenderGlyph(index + kFirstGlyphCode);
  currentCode_ = controls_.glyphList.items()[index];
  if (controls_.codeBox) controls_.codeBox->setCaption(currentCode_);
}

void WritingPlayer::FillGlyphList() {
  controls_.glyphList.clear();
  for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code)
    controls_.glyphList.addItem(std::to_string(code));
  // Entries must stay in code order without gaps, because the click handler finds the code as
  // index plus 33. This selection also renders glyph 33 through that handler.
  controls_.glyphList.setListIndex(0);
}

std::string PrepareGlyphText(TextPreparation preparation, const std::string& text) {
  switch (preparation) {
    case TextPreparation::Full: {
      std::string kept;
      std::copy_if(text.begin(), text.end(), std::back_inserter(kept),
                   [](char c) { return c != kTatweel; });
      std::string shaped = TrimSpaces(shaping::ShapeCodePageText(kept));
      // Shaping puts the text in visual order, which would show 10 with the 0 on the left. Only a
      // text that is exactly these two glyphs is swapped; the 0 is then rightmost and is written
      // first.
      if (shaped == kDigitsZeroOne) shaped = kDigitsOneZero;
      return shaped;
    }
    case TextPreparation::LetterPopup:
      if (text == kHehFathaTatweel) return kFathaOnTatweel;
      return shaping::ShapeCodePageText(text);
    case TextPreparation::ShapingOnly:
      return shaping::ShapeCodePageText(text);
  }
  return "";
}

std::string WritingPlayer::PrepareText(const std::string& text) const {
  std::string glyphs = PrepareGlyphText(settings_.preparation, text);
  if (settings_.preparation == TextPreparation::Full && controls_.wordLabel)
    controls_.wordLabel->setCaption(glyphs);
  return glyphs;
}

void WritingPlayer::WriteText(const std::string& text) {
  std::string glyphText = PrepareText(text);
  // The board is cleared before the empty check, so a text with no glyphs still wipes the previous
  // word.
  controls_.visibleCanvas.Cls();
  if (glyphText.empty()) return;
  LayoutText(glyphText);
  position_ = 0;
  secondPass_ = false;
  if (settings_.colouredPasses) controls_.glyphCanvas.setForeColour(settings_.pass1Colour);
  NextCharacter();
}

void WritingPlayer::LayOut(const std::string& text) {
  const std::string glyphText = PrepareText(text);
  count_ = 0;
  if (!glyphText.empty()) LayoutText(glyphText);
}

void WritingPlayer::LayoutText(const std::string& glyphText) {
  // The character table holds 200 entries: a longer text keeps the 200
  // characters written first (the rightmost ones).
  std::string s = glyphText.size() > kMaxWrittenCharacters
                      ? glyphText.substr(glyphText.size() - kMaxWrittenCharacters)
                      : glyphText;
  auto& canvas = controls_.visibleCanvas;
  int n = static_cast<int>(s.size());
  count_ = 0;
  // Entry 1 is the last byte, the rightmost glyph, and its offset is the width of everything to
  // its left. For glyphs 217 and 219, with 217 measuring 13.5 pixels, entry 1 is 219 at offset 14
  // and entry 2 is 217 at 0. Index 0 of the tables stays unused.
  for (int i = n; i >= 1; --i) {
    ++count_;
    codes_[count_] = static_cast<unsigned char>(s[i - 1]);
    offsets_[count_] = i == 1 ? 0 : RoundHalfEven(canvas.TextWidth(s.substr(0, i - 1)));
  }
  // With a centring width of 153 and a word 30 pixels wide this is 43.5, rounded to the even 44.
  centring_ = RoundHalfEven((settings_.centringWidth - canvas.TextWidth(s)) / 2 - 18);
}

// Each pass scans the whole table and skips codes of the other pass, so one call can run off the
// end of the first pass and return with the first mark of the second.
void WritingPlayer::NextCharacter() {
  for (;;) {
    while (position_ < count_) {
      ++position_;
      currentOffset_ = offsets_[position_];
      currentCode_ = std::to_string(codes_[position_]);
      if (controls_.codeBox) controls_.codeBox->setCaption(currentCode_);
      if (IsSecondPassCode(codes_[position_]) != secondPass_) continue;
      // The return doesn't depend on the file loading. If it fails, a timer already running comes
      // back here at its next tick, while a stopped one leaves the player on this character.
      LoadStrokeFile(StrokeFolderPath() + currentCode_);
      return;
    }
    if (secondPass_) break;
    secondPass_ = true;
    position_ = 0;
    if (settings_.colouredPasses) controls_.glyphCanvas.setForeColour(settings_.pass2Colour);
  }
  controls_.tickTimer.setOn(false);
  services_.state.WritingActive = false;
}

std::string WritingPlayer::StrokeFolderPath() const {
  std::string folder = services_.state.AppFolder;
  // The stroke folder begins with a backslash, so one at the end of the program folder is dropped
  // to avoid doubling it.
  if (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return folder + settings_.strokeFolder;
}

void WritingPlayer::LoadStrokeFile(const std::string& path) {
  // Selecting the entry renders the glyph (the list's click). A code without
  // an entry (below 33) has no glyph: its canvas is left empty.
  int code = std::stoi(currentCode_);
  if (code >= kFirstGlyphCode) {
    controls_.glyphList.setListIndex(code - kFirstGlyphCode);
  } else {
    services_.state.StrokePointCount = 0;
    controls_.glyphCanvas.Cls();
  }
  auto outcome = ReadStrokeFile(path, services_.files, services_.boxes, services_.state);
  // A rejected file keeps the records before its bad one in the table; none
  // of them is visited, so a running pen moves on at its next tick.
  if (outcome == StrokeFileOutcome::Rejected)
    services_.state.StrokePlayIndex = std::max(services_.state.StrokePointCount - 1, 0);
  // The timer is left as it was here: a failed load neither starts nor stops it.
  if (outcome != StrokeFileOutcome::Loaded) return;
  services_.state.WritingActive = true;
  services_.state.StrokePlayIndex = 0;
  controls_.tickTimer.setOn(true);
}

void WritingPlayer::RenderGlyph(int code) {
  // Points loaded for the previous glyph must not be played over this one. With the count at 0 the
  // next tick moves on, whatever the play index.
  services_.state.StrokePointCount = 0;
  auto& glyphs = controls_.glyphCanvas;
  glyphs.Cls();
  glyphs.currentX = kGlyphOriginX;
  glyphs.currentY = kGlyphOriginY;
  glyphs.Print(std::string(1, static_cast<char>(code)));
}

void WritingPlayer::Tmr2_Timer() {
  // The function is tested first because calling an empty std::function throws.
  if (settings_.stopsMainPen && services_.stopMainPen) services_.stopMainPen();
  auto& state = services_.state;
  // With a count of 10, ticks 1 to 9 visit entries 1 to 9 and tick 10 moves on; entry 0 is not
  // visited.
  if (state.StrokePlayIndex + 1 >= state.StrokePointCount) {
    NextCharacter();
  } else {
    ++state.StrokePlayIndex;
    DrawPenStep(state.StrokePlayIndex);
  }
}

void WritingPlayer::DrawPenStep(int index) {
  const auto& point = services_.state.StrokePoints[index];
  if (!services_.state.WritingActive) return;
  // Two steps in three are drawn: from a counter of 0, steps 1, 3, 4, 6, 7 and 9. The counter
  // isn't reset between characters, so the pattern carries over into the next one.
  skipCounter_ = (skipCounter_ + 1) % 3;
  if (skipCounter_ > 1) return;
  int h = settings_.penHalfSize;
  // Source and target squares differ only by the character's offset, the centring and the vertical
  // shift. In the main window, point 25,6 with offset 0 and centring 47 copies the 8 by 8 square
  // at 21,2 to 68,32.
  controls_.visibleCanvas.CopySquareFrom(controls_.glyphCanvas, point.X - h, point.Y - h, 2 * h,
                                         2 * h, point.X - h + currentOffset_ + centring_,
                                         point.Y - h + settings_.shiftY, 255);
}

void WritingPlayer::TogglePause() {
  if (services_.state.CurrentWritingText.empty() || !services_.state.WritingActive) return;
  // WritingActive stays true during a pause, which is what lets the next call resume, and the play
  // index is untouched, so writing continues at the same point.
  controls_.tickTimer.setOn(!controls_.tickTimer.isEnabled());
}

void WritingPlayer::StopWriting() {
  // Clearing the flag also makes a later TogglePause do nothing, so a stopped text can't be
  // resumed.
  services_.state.WritingActive = false;
  controls_.tickTimer.setOn(false);
}

}  // namespace velora::writing
