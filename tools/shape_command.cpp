// velora-tool shape: glyph codes of a text, and the glyph-code map.
//
//   shape --keyboard HEX | --cp1256 HEX   one line: the glyph codes in decimal,
//                                         separated by single spaces
//   shape --keyboard - | --cp1256 -       one HEX per input line, one result
//                                         line each
//   shape --table                         the glyph-code map, tab-separated:
//     glyph  kind  presentation  text  sources
//   glyph: decimal code; kind: space|letter|ligature|mark|digit|sign (marks
//   have no advance and are drawn over the glyph that follows); presentation:
//   the Unicode presentation form "U+FE95", or "-" to draw the text itself;
//   text: the logical Unicode characters, "U+0644 U+0627"; sources: the
//   keyboard codes and forms selecting the glyph, "106:isolated 106:initial",
//   or "substitution". Glyph 209 is listed but never drawn.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "shaping/glyph_map.h"
#include "shaping/shaping.h"
#include "tools/tool_command.h"

namespace velora::tools {
namespace {

std::optional<std::string> ParseHex(std::string hex) {
  while (!hex.empty() && (hex.back() == '\r' || hex.back() == ' ')) hex.pop_back();
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int value = 0;
    for (char c : {hex[i], hex[i + 1]}) {
      int digit = (c >= '0' && c <= '9')   ? c - '0'
                  : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                  : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                           : -1;
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    bytes.push_back(static_cast<char>(value));
  }
  return bytes;
}

std::string DecimalCodes(const std::string& glyphs) {
  std::string line;
  for (unsigned char c : glyphs) {
    if (!line.empty()) line += ' ';
    line += std::to_string(c);
  }
  return line;
}

std::string CodePoint(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

int PrintTable() {
  std::cout << "# glyph\tkind\tpresentation\ttext\tsources\n";
  for (const shaping::GlyphMapEntry& entry : shaping::GlyphMap()) {
    std::string text;
    for (char32_t c : entry.text)
      if (c != 0) text += (text.empty() ? "" : " ") + CodePoint(c);
    std::string sources;
    for (const shaping::GlyphSource& s : entry.sources)
      sources += (sources.empty() ? "" : " ") + std::to_string(s.keyboardCode) + ":" +
                 shaping::FormName(s.form);
    std::cout << int(entry.glyph) << '\t' << shaping::KindName(entry.kind) << '\t'
              << (entry.presentation ? CodePoint(entry.presentation) : "-") << '\t' << text << '\t'
              << (sources.empty() ? "substitution" : sources) << '\n';
  }
  return 0;
}

int ShapeOne(const std::string& hex, bool codePage) {
  std::optional<std::string> bytes = ParseHex(hex);
  if (!bytes) {
    std::cout.flush();
    std::cerr << "shape: not a hexadecimal byte string: '" << hex << "'\n";
    return 2;
  }
  std::cout << DecimalCodes(codePage ? shaping::ShapeCodePageText(*bytes)
                                     : shaping::ShapeForFont(*bytes))
            << '\n';
  return 0;
}

int RunShape(const std::vector<std::string>& args) {
  if (args.size() == 1 && args[0] == "--table") return PrintTable();
  if (args.size() != 2 || (args[0] != "--keyboard" && args[0] != "--cp1256")) {
    return UsageError("shape");
  }
  const bool codePage = args[0] == "--cp1256";
  if (args[1] != "-") return ShapeOne(args[1], codePage);
  std::string line;
  while (std::getline(std::cin, line))
    if (int status = ShapeOne(line, codePage); status != 0) return status;
  return 0;
}

ToolCommandRegistration reg("shape", "--keyboard HEX|- | --cp1256 HEX|- | --table", RunShape);

}  // namespace
}  // namespace velora::tools
