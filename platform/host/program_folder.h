#pragma once
// The running program's own folder as a Windows path, the way the classic
// App.Path gives it: no trailing backslash, except at a drive root ("D:\",
// "D:\cd", "Z:\home\u\velora"). Read from /proc/self/exe and mapped through
// the drive map, so a program on a mapped medium sees its drive letter.
#include <optional>
#include <string>

namespace velora::platform {

class FileSystem;

std::optional<std::string> ProgramFolder(const FileSystem& files);

}  // namespace velora::platform
