#pragma once
// Which pack of the Data folder holds a content file on the pack route.
#include <string>
#include <string_view>
#include <vector>

namespace velora::content {

// "M", "I", "E", "S1".."S6", "Sw", "Sw2", or "" when no pack holds the name.
// contentName uses "\" separators.
std::string PackNameFor(std::string_view contentName);

// Every pack the Data folder holds on the pack route, in the order above.
std::vector<std::string> PackNames();

}  // namespace velora::content
