/*
 * Builds desktop-entry text in memory, without touching a file. An Exec argument goes through two
 * layers, the quoting first and the string escape over its result. DesktopEntryWithValue copies an
 * entry line by line, tracking whether it is inside the main group and whether the key has been
 * written.
 */
#include "platform/host/desktop_entry.h"

namespace velora::platform {
namespace {

// "Key=..." or "Key =...": spaces may stand before the sign.
bool IsKeyLine(std::string_view line, std::string_view key) {
  if (!line.starts_with(key)) return false;
  line.remove_prefix(key.size());
  while (line.starts_with(' ')) line.remove_prefix(1);
  // For the key Icon, the line IconName=x leaves "Name=x" here and does not match.
  return line.starts_with('=');
}

}  // namespace

std::string DesktopEntryString(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    switch (text[i]) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case ' ':
        out += i == 0 ? "\\s" : " ";
        break;
      default:
        out += text[i];
    }
  }
  return out;
}

std::string DesktopEntryExecArgument(std::string_view argument) {
  std::string quoted = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    // A single % would start a field code in an Exec line.
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  return DesktopEntryString(quoted);
}

std::string DesktopEntryWithValue(std::string_view entry, std::string_view key,
                                  std::string_view value) {
  const std::string line = std::string(key) + "=" + std::string(value) + "\n";
  std::string out;
  bool inGroup = false, written = false;
  for (size_t start = 0; start < entry.size();) {
    size_t end = entry.find('\n', start);
    if (end == std::string_view::npos) end = entry.size();
    const std::string_view text = entry.substr(start, end - start);
    // A last line without a newline puts start past the end, which stops the loop; the output
    // still ends that line.
    start = end + 1;
    if (text.starts_with('[')) {
      // The next header closes the main group, so a key not met by now goes in before it.
      if (inGroup && !written) out += line, written = true;
      inGroup = text == "[Desktop Entry]";
    } else if (inGroup && IsKeyLine(text, key)) {
      if (!written) out += line, written = true;
      continue;  // a repeated key goes
    }
    out += std::string(text) + "\n";
  }
  if (inGroup && !written) out += line, written = true;
  // Without a main group, one is put ahead of the kept lines.
  return written ? out : "[Desktop Entry]\n" + line + out;
}

}  // namespace velora::platform
