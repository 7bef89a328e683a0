#pragma once
// The writing animation player: shapes a text for the display font and
// uncovers each character's glyph along its stroke file, right to left, the
// vowel marks in a second pass. One player per window (Form1, Form2, frmNew),
// all sharing the point table of SessionState, so one animates at a time.
//
// The glyph is printed whole on the hidden canvas; each drawn pen step copies
// a small square around the pen point onto the visible canvas at the
// character's place in the word.
#include <array>
#include <functional>
#include <string>

#include "common/session_state.h"
#include "platform/canvas.h"
#include "platform/control.h"
#include "platform/host/file_system.h"
#include "platform/message_box.h"
#include "platform/timer.h"

namespace velora::writing {

// How WriteText turns its text into glyph codes.
enum class TextPreparation {
  Full,         // main window: no tatweels, shaped, trimmed, the "10" swap, word label
  LetterPopup,  // letter pop-up: "هَـ" is the fatha and tatweel glyphs, else shaped
  ShapingOnly,  // speaking practice: shaped
};

// The glyph codes a window's pen writes for a Windows-1256 text.
std::string PrepareGlyphText(TextPreparation preparation, const std::string& text);

struct WritingPlayerSettings {
  double fontSize;           // display font a01 on both canvases
  const char* strokeFolder;  // after the program folder
  int tickIntervalMs;
  int penHalfSize;      // h: the pen square is 2h x 2h
  int shiftY;           // dy: vertical shift from glyph canvas to visible canvas
  int centringWidth;    // W
  bool colouredPasses;  // sets the glyph colour of each pass
  platform::Colour pass1Colour;
  platform::Colour pass2Colour;
  TextPreparation preparation;
  bool stopsMainPen;  // each tick first stops the main window's tick timer
};

inline constexpr WritingPlayerSettings kMainWindowPen{
    48, "\\Write\\", 20, 4, 30, 153, false, 0xFFFFFF, 0xFFFFFF, TextPreparation::Full, false};
inline constexpr WritingPlayerSettings kLetterPopupPen{
    144, "\\Write\\BGF\\", 1, 6, -30, 150, true, 0x80C0FF, 0xFF8080, TextPreparation::LetterPopup,
    true};
inline constexpr WritingPlayerSettings kSpeakingPen{
    144, "\\Write\\BGF\\", 1, 6, 0, 450, true, 0x80C0FF, 0xFF8080, TextPreparation::ShapingOnly,
    true};
// The tracing window's pen: the letter pop-up's size on the speaking
// window's board.
inline constexpr WritingPlayerSettings kTracingPen{
    144, "\\Write\\BGF\\", 1, 6, 0, 450, true, 0x80C0FF, 0xFF8080, TextPreparation::LetterPopup,
    true};

inline constexpr char kDisplayFont[] = "a01";
inline constexpr int kMaxWrittenCharacters = 200;
inline constexpr int kFirstGlyphCode = 33;
// Where a glyph is drawn on the glyph canvas.
inline constexpr int kGlyphOriginX = 20;
inline constexpr int kGlyphOriginY = 1;
inline constexpr int kLastGlyphCode = 255;

// The window's controls the player works on.
struct WritingControls {
  platform::PictureBox& visibleCanvas;     // P2
  platform::PictureBox& glyphCanvas;       // P4
  platform::Timer& tickTimer;              // Tmr2
  platform::ListControl& glyphList;        // CB4
  platform::Control* wordLabel = nullptr;  // Label2 (main window only)
  platform::Control* codeBox = nullptr;    // Tx1: the current code, when the window has it
};

struct WritingServices {
  SessionState& state;
  const platform::FileSystem& files;
  platform::MessageBoxes& boxes;
  // Stops the main window's tick timer (pop-up players only).
  std::function<void()> stopMainPen;
};

// True for the glyph codes written in the second pass (the vowel marks and
// their kin).
bool IsSecondPassCode(int code);

// The pop-up windows' hidden pen controls, out of sight: the glyph canvas
// (black, big enough for one 144-point glyph printed at 20,1) and the list.
void HidePenControls(platform::PictureBox& glyphCanvas, platform::ListControl& glyphList);

// The pop-up pen windows are designed in twips and draw in pixels: places a
// control given in twips (15 to the pixel) in a container (null: the window).
void PlaceInTwips(platform::Control& control, platform::Control* container, int leftTwips,
                  int topTwips, int widthTwips, int heightTwips);

class WritingPlayer {
 public:
  // Binds the tick timer and the glyph list, and gives both canvases the font.
  WritingPlayer(const WritingPlayerSettings& settings, WritingControls controls,
                WritingServices services);
  WritingPlayer(const WritingPlayer&) = delete;
  WritingPlayer& operator=(const WritingPlayer&) = delete;

  // The window's load step: the glyph list gets "33".."255" and its first
  // entry is selected.
  void FillGlyphList();

  void WriteText(const std::string& text);
  // Lays the text out as WriteText would, without writing it (the laid-out
  // state below).
  void LayOut(const std::string& text);
  void TogglePause();
  void StopWriting();

  // The tick timer's (Tmr2's) tick and the glyph list's (CB4's) click;
  // public so the window and tests can name them.
  void Tmr2_Timer();
  void CB4_Click();

  // Laid-out state, entries 1..characterCount().
  int characterCount() const { return count_; }
  int characterCode(int k) const { return codes_[k]; }
  int characterOffset(int k) const { return offsets_[k]; }
  int centringOffset() const { return centring_; }
  int position() const { return position_; }
  bool secondPass() const { return secondPass_; }
  const std::string& currentCode() const { return currentCode_; }

 private:
  std::string PrepareText(const std::string& text) const;
  void LayoutText(const std::string& glyphText);
  void NextCharacter();
  void LoadStrokeFile(const std::string& path);
  void RenderGlyph(int code);
  void DrawPenStep(int index);
  std::string StrokeFolderPath() const;

  const WritingPlayerSettings& settings_;
  WritingControls controls_;
  WritingServices services_;

  std::array<int, kMaxWrittenCharacters + 1> codes_{};
  std::array<int, kMaxWrittenCharacters + 1> offsets_{};
  int count_ = 0;
  int position_ = 0;
  bool secondPass_ = false;
  int centring_ = 0;
  int currentOffset_ = 0;
  std::string currentCode_;
  int skipCounter_ = 0;
};

}  // namespace velora::writing
