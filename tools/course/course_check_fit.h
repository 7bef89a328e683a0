#pragma once
// Whether a text a player writes stays on its board: each glyph's ink box,
// from the display font's metrics, placed as the player places it.
#include <string>
#include <vector>

#include "tools/course/course_font_metrics.h"
#include "writing/writing_player.h"

namespace velora::tools {

struct WritingBoard {
  const char* name;
  const writing::WritingPlayerSettings& pen;
  int widthPx;
  int heightPx;
  int glyphCanvasWidthPx;  // the hidden canvas each glyph is printed on first
  int glyphCanvasHeightPx;
};

// The boards the three players write on (their visible canvases P2) and
// their hidden glyph canvases (P4): a glyph cut on P4 is cut on the board.
const std::vector<WritingBoard>& WritingBoards();

// What of the glyph string (in display order, as the player lays it out)
// leaves the board: "" when it all fits, else how far it runs off which edge.
std::string BoardOverflow(const FontMetrics& font, const WritingBoard& board,
                          const std::string& glyphs);

}  // namespace velora::tools
