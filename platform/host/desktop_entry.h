#pragma once
// Writing freedesktop desktop entries (the desktop-entry format, version 1.5):
// values escaped as the string type asks, Exec arguments quoted.
#include <string>
#include <string_view>

namespace velora::platform {

// A value of the string type: backslash, newline, tab and carriage return
// escaped, and a leading space kept as "\s".
std::string DesktopEntryString(std::string_view text);

// One Exec argument, whole in double quotes with ", `, $ and \ escaped and %
// doubled, then escaped as a string value: any host path runs as written.
std::string DesktopEntryExecArgument(std::string_view argument);

// The entry with KEY=VALUE (VALUE written as it stands) in its
// [Desktop Entry] group: replacing the key's line, else added at the group's
// end. Other groups and lines are kept.
std::string DesktopEntryWithValue(std::string_view entry, std::string_view key,
                                  std::string_view value);

}  // namespace velora::platform
