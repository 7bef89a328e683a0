// velora-tool course packs CONTENT DATA
//   Sorts every file of the content tree CONTENT (its folders m1, Images, Exp,
//   Sounds, ...) into the packs of the pack route by the pack selection rules
//   and writes all eleven packs (M, I, E, S1..S6, Sw, Sw2) into DATA, empty
//   ones included. Prints "PACK COUNT" a line; files no pack takes are listed
//   as "- NAME".
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>

#include "content/pack.h"
#include "content/pack_selection.h"
#include "platform/host/host_files.h"
#include "tools/course/course_command.h"

namespace velora::tools {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kGap = 16;

int RunPacks(const std::vector<std::string>& args) {
  if (args.size() != 2) {
    return UsageError(CourseSubcommands(), "packs");
  }
  std::map<std::string, std::vector<content::PackEntry>> packs;
  for (const std::string& name : content::PackNames()) packs[name];
  std::error_code error;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(args[0], error))
    if (entry.is_regular_file()) files.push_back(entry.path());
  if (error) {
    std::cerr << "course packs: cannot read " << args[0] << "\n";
    return 1;
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    // The content name as the pack route forms it: a root, then "\" separators.
    std::string name = "Z:\\course";
    for (const fs::path& part : fs::relative(file, args[0])) name += "\\" + part.string();
    const std::string pack = content::PackNameFor(name);
    if (pack.empty()) {
      std::cout << "- " << fs::relative(file, args[0]).string() << "\n";
      continue;
    }
    auto body = platform::ReadHostFile(file);
    if (!body) {
      std::cerr << "course packs: cannot read " << file.string() << "\n";
      return 1;
    }
    packs[pack].push_back({file.filename().string(), std::move(*body)});
  }
  for (const auto& [pack, entries] : packs) {
    if (!platform::WriteHostFileAtomically(fs::path(args[1]) / pack,
                                           content::BuildPack(entries, kGap, true))) {
      std::cerr << "course packs: cannot write " << pack << "\n";
      return 1;
    }
    std::cout << pack << ' ' << entries.size() << "\n";
  }
  return 0;
}

ToolCommandRegistration reg(CourseSubcommands(), "packs", "CONTENT DATA", RunPacks);

}  // namespace

}  // namespace velora::tools
