#pragma once
// The URL the download route requests for a content name.
#include <string>
#include <string_view>

namespace velora::content {

// The content root as the settings give it, followed by the rest of a
// content name percent-encoded, so that any name a course uses can be
// fetched: a space, "#", "?", "%" and other characters a URL path must
// escape, and non-ASCII characters as their UTF-8 (a name in the pages' code
// page, Windows-1256, is converted first). Letters, digits and
// "/-._~!$&'()*+,;=:@" stay; a "\" is the separator it stands for, "/".
std::string RequestUrl(std::string_view contentRoot, std::string_view relative);

}  // namespace velora::content
