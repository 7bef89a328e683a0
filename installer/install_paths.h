#pragma once
// The installer's path texts, formed as Windows strings.
#include <string>
#include <string_view>

namespace velora::installer {

// The installer's own folder without its trailing backslash ("D:\" -> "D:").
std::string MediumRootOf(std::string_view ownFolder);

// A source folder on the medium: "/" turned into "\", then doubled "\\" made
// single.
std::string SourceFolderOf(std::string_view mediumRoot, std::string_view sourceSub);

// The content root written as URLPath: the medium root and one backslash.
std::string UrlPathOf(std::string_view mediumRoot);

// A special folder's path from the system's answer: cut at the first NUL,
// spaces trimmed at both ends.
std::string SpecialFolderPath(std::string_view answer);

// Text with one trailing backslash added unless it ends in one.
std::string WithTrailingBackslash(std::string_view folder);

}  // namespace velora::installer
