/*
 * Turns a picture box into text rows, a hash or an image file, reading it one pixel at a time.
 * CanvasRows, CanvasDigest and SaveCanvasPng all read through ShownPixel, so they agree on how a
 * box not yet drawn on looks. The PNG is assembled whole in a string by the two Put helpers before
 * the file is opened, so a failed compression leaves an existing file untouched. No state is kept
 * between calls.
 */
#include "tools/play/play_canvas.h"

#include <cstdio>
#include <fstream>

#include <zlib.h>

#include "tools/play/play_readout.h"

namespace velora::tools {
namespace {

using platform::Colour;

void PutBigEndian(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// The length counts the data alone, while the checksum covers the type and the data. An empty IEND
// therefore has length 0 but still a checksum over its four letters. The type must have four
// characters, as exactly four are read.
void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  const std::string typed = std::string(type, 4) + data;
  out += typed;
  PutBigEndian(out, static_cast<uint32_t>(
                        crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size())));
}

Colour ShownPixel(const platform::PictureBox& box, int x, int y) {
  if (!box.surface() || !box.surfaceFilled()) return box.backColour();
  return box.surface()->pixel(x, y);
}

}  // namespace

std::vector<std::string> CanvasRows(const platform::PictureBox& box, int x, int y, int w, int h) {
  std::vector<std::string> rows;
  for (int row = y; row < y + h; ++row) {
    std::string text = std::to_string(row) + ":";
    // The step is the run length, which is at least 1, so the loop always moves on. Five pixels,
    // three of colour A and then two of B, give "A*3 B*2".
    for (int column = x; column < x + w;) {
      const Colour colour = ShownPixel(box, column, row);
      int run = 1;
      while (column + run < x + w && ShownPixel(box, column + run, row) == colour) ++run;
      text += " " + HexColour(colour) + (run > 1 ? "*" + std::to_string(run) : "");
      column += run;
    }
    rows.push_back(text);
  }
  return rows;
}

std::string CanvasDigest(const platform::PictureBox& box) {
  uint64_t hash = 0xCBF29CE484222325ull;
  for (int y = 0; y < box.heightPx(); ++y) {
    for (int x = 0; x < box.widthPx(); ++x) {
      const Colour colour = ShownPixel(box, x, y);
      for (uint8_t byte :
           {platform::RedOf(colour), platform::GreenOf(colour), platform::BlueOf(colour)}) {
        // FNV-1a needs the xor before the multiplication; the product wraps at 64 bits. A box
        // without pixels keeps the start value as its digest.
        hash ^= byte;
        hash *= 0x100000001B3ull;
      }
    }
  }
  char digest[17];
  std::snprintf(digest, sizeof digest, "%016llX", static_cast<unsigned long long>(hash));
  return std::to_string(box.widthPx()) + "x" + std::to_string(box.heightPx()) + ", digest " +
         digest;
}

bool SaveCanvasPng(const platform::PictureBox& box, const std::filesystem::path& file) {
  const int width = box.widthPx(), height = box.heightPx();
  std::string raw;
  // Each row takes one filter byte and three bytes a pixel: a 4x2 box needs 2 * (1 + 12) = 26
  // bytes.
  raw.reserve(static_cast<size_t>(height) * (1 + 3 * static_cast<size_t>(width)));
  for (int y = 0; y < height; ++y) {
    raw += '\0';  // no filter
    for (int x = 0; x < width; ++x) {
      const Colour colour = ShownPixel(box, x, y);
      raw += static_cast<char>(platform::RedOf(colour));
      raw += static_cast<char>(platform::GreenOf(colour));
      raw += static_cast<char>(platform::BlueOf(colour));
    }
  }
  uLongf packedSize = compressBound(raw.size());
  std::string packed(packedSize, '\0');
  if (compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
               reinterpret_cast<const Bytef*>(raw.data()), raw.size()) != Z_OK)
    return false;
  // compress has lowered packedSize from the worst case to the real length; without the cut, the
  // IDAT chunk would end in stray zeros.
  packed.resize(packedSize);

  std::string header;
  PutBigEndian(header, static_cast<uint32_t>(width));
  PutBigEndian(header, static_cast<uint32_t>(height));
  header += std::string{8, 2, 0, 0, 0};  // 8 bits, RGB, deflate, no filter, no interlace
  std::string png = "\x89PNG\r\n\x1a\n";
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", "");
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << png;
  // Flushing first brings late write errors into the stream state; a file that could not be opened
  // also ends as false here.
  return static_cast<bool>(out.flush());
}

}  // namespace velora::tools
