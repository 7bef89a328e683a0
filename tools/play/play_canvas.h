#pragma once
// A picture box's pixels as the play command shows them, as the learner sees
// them: the box's size; its back colour until it is first drawn on: rows of colours
// (six hexadecimal digits, blue-green-red, as every colour the play command
// prints), a digest of the whole canvas, or a PNG file.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace velora::tools {

// One line per row of the rectangle: "Y: COLOUR COLOUR*N ...", where
// COLOUR*N stands for N pixels of that colour in a row. Pixels outside the
// box read as the canvas's background.
std::vector<std::string> CanvasRows(const platform::PictureBox& box, int x, int y, int w, int h);

// "WxH, digest HHHHHHHHHHHHHHHH": the size and a 64-bit FNV-1a hash of the
// pixels row by row, each as its three bytes red, green, blue.
std::string CanvasDigest(const platform::PictureBox& box);

// Writes the canvas as an 8-bit RGB PNG; false when the file cannot be written.
bool SaveCanvasPng(const platform::PictureBox& box, const std::filesystem::path& file);

}  // namespace velora::tools
