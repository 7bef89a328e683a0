// velora-tool course specimen FONT OUT.ppm
//   Every glyph code of FONT from 32 to 255 at 48 points, each under its
//   number, then a few shaped words, drawn through the desktop's canvas code
//   and saved as a binary PPM picture.
#include <fstream>
#include <iostream>

#include "shaping/shaping.h"
#include "tools/course/course_command.h"
#include "tools/course/course_glyph_ink.h"

namespace velora::tools {

namespace {

constexpr int kColumns = 16;
constexpr int kCellWidth = 88;
constexpr int kCellHeight = 118;
constexpr int kWordsHeight = 150;
constexpr platform::Colour kPaper = 0xFFFFFF;
constexpr platform::Colour kInk = 0x3D1D1D;    // dark blue-grey
constexpr platform::Colour kLabel = 0x2A6CC8;  // terracotta
constexpr platform::Colour kGrid = 0xD0E0E8;
// Windows-1256 words: school, book, peace, the brother, in the name of God.
constexpr const char* kWords[] = {"\xE3\xCF\xD1\xD3\xC9", "\xDF\xCA\xC7\xC8", "\xD3\xE1\xC7\xE3",
                                  "\xC7\xE1\xC3\xCE", "\xC8\xD3\xE3 \xC7\xE1\xE1\xE5"};

bool WritePpm(const platform::CanvasSurface& canvas, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << canvas.widthPx() << ' ' << canvas.heightPx() << "\n255\n";
  for (int y = 0; y < canvas.heightPx(); ++y)
    for (int x = 0; x < canvas.widthPx(); ++x) {
      const platform::Colour c = canvas.pixel(x, y);
      out.put(char(platform::RedOf(c)))
          .put(char(platform::GreenOf(c)))
          .put(char(platform::BlueOf(c)));
    }
  return bool(out);
}

int RunSpecimen(const std::vector<std::string>& args) {
  if (args.size() != 2) {
    return UsageError(CourseSubcommands(), "specimen");
  }
  auto family = LoadFontFile(args[0]);
  if (!family) {
    std::cerr << "course specimen: no font in " << args[0] << "\n";
    return 1;
  }
  const int rows = (256 - 32 + kColumns - 1) / kColumns;
  auto canvas = MakeCanvas(kColumns * kCellWidth, rows * kCellHeight + kWordsHeight, kPaper);
  platform::Font glyphFont{*family, 48};
  platform::Font labelFont{"DejaVu Sans", 8};
  for (int code = 32; code <= 255; ++code) {
    const int x = ((code - 32) % kColumns) * kCellWidth;
    const int y = ((code - 32) / kColumns) * kCellHeight;
    canvas->drawLine(x, y, x + kCellWidth, y, kGrid, 1);
    canvas->drawLine(x, y, x, y + kCellHeight, kGrid, 1);
    canvas->drawText(x + 4, y + 2, std::to_string(code), labelFont, kLabel);
    canvas->drawText(x + 22, y + 14, std::string(1, char(code)), glyphFont, kInk);
  }
  int x = canvas->widthPx() - 20;
  for (const char* word : kWords) {
    const std::string glyphs = shaping::ShapeCodePageText(word);
    x -= int(canvas->textWidth(glyphs, glyphFont)) + 40;
    canvas->drawText(x, rows * kCellHeight + 20, glyphs, glyphFont, kInk);
  }
  if (!WritePpm(*canvas, args[1])) {
    std::cerr << "course specimen: cannot write " << args[1] << "\n";
    return 1;
  }
  return 0;
}

ToolCommandRegistration reg(CourseSubcommands(), "specimen", "FONT OUT.ppm", RunSpecimen);

}  // namespace
}  // namespace velora::tools
