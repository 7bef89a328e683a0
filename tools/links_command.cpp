// velora-tool links FILE: the link list LoadHtmlTag builds from a page.
// Prints "count N", then one line per entry: Href, LinkText, IlyText and
// ElementText separated by tabs, each byte outside 0x20..0x7E and each
// backslash written as \xNN (two lower-case hexadecimal digits).
#include <cstdio>
#include <iostream>
#include <memory>

#include "navigation/link_list.h"
#include "tools/host_file_system.h"
#include "tools/tool_command.h"

namespace velora::tools {
namespace {

std::string Escaped(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c >= 0x20 && c <= 0x7E && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char code[5];
      std::snprintf(code, sizeof code, "\\x%02x", c);
      out += code;
    }
  }
  return out;
}

int RunLinks(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    return UsageError("links");
  }
  const platform::FileSystem files = HostRootFileSystem();
  const std::optional<std::string> path = WindowsPathOf(files, args[0]);
  auto list = std::make_unique<navigation::LinkList>();
  if (path) navigation::LoadHtmlTag(*list, files, *path);
  std::cout << "count " << list->LinkCount << '\n';
  for (int32_t i = 1; i <= list->LinkCount; ++i) {
    const navigation::LinkEntry& entry = list->Entries[i];
    std::cout << Escaped(entry.Href) << '\t' << Escaped(entry.LinkText) << '\t'
              << Escaped(entry.IlyText) << '\t' << Escaped(entry.ElementText) << '\n';
  }
  return 0;
}

ToolCommandRegistration reg("links", "FILE", RunLinks);

}  // namespace
}  // namespace velora::tools
