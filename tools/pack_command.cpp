// velora-tool pack build DIR PACK [--gap G] [--plain]
//   a pack of every file directly in DIR, in name order; names scrambled,
//   bodies under 3,000 bytes scrambled unless --plain (scramble flag 0).
// velora-tool pack list PACK
//   "NAME LENGTH" a line; exit status 1 when PACK is no readable pack.
// velora-tool pack extract PACK NAME TARGET [NAME TARGET]...
//   prints the result code of ExtractFromPack for each, a line each (the
//   pack's entry table is read once).
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>

#include "content/pack.h"
#include "platform/host/host_files.h"
#include "tools/host_file_system.h"
#include "tools/tool_command.h"

namespace velora::tools {
namespace {

constexpr char kUsage[] =
    "build DIR PACK [--gap G] [--plain] | list PACK | extract PACK NAME TARGET [NAME TARGET]...";
constexpr int32_t kDefaultGap = 16;

int Usage() { return UsageError("pack"); }

// RunPack has made sure of three arguments, so the folder is args[1], the pack is args[2] and
// options start at index 3. Returns 2 for an unusable gap, 1 when reading or writing fails and 0
// once the pack is written.
int Build(const std::vector<std::string>& args) {
  int32_t gap = kDefaultGap;
  bool plain = false;
  for (size_t i = 3; i < args.size(); ++i) {
    if (args[i] == "--plain") {
      plain = true;
    } else if (args[i] == "--gap" && i + 1 < args.size()) {
      const std::string& text = args[++i];
      // from_chars stops at the first character it cannot use, so end is compared with the end of
      // the text: "16x" parses as 16 but is refused. An empty text or a number beyond int32_t
      // comes back as an error.
      auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), gap);
      if (error != std::errc() || end != text.data() + text.size() || gap < 1 ||
          gap > content::kPackMaxGap) {
        std::cerr << "velora-tool: the gap must be a number from 1 to " << content::kPackMaxGap
                  << "\n";
        return 2;
      }
    } else {
      return Usage();
    }
  }
  std::error_code error;
  std::vector<std::filesystem::path> paths;
  // With the error code, a folder that cannot be opened gives a loop without rounds instead of an
  // exception, and the check below reports it. Subfolders are skipped.
  for (const auto& entry : std::filesystem::directory_iterator(args[1], error))
    if (entry.is_regular_file()) paths.push_back(entry.path());
  if (error) {
    std::cerr << "velora-tool: cannot read the folder " << args[1] << "\n";
    return 1;
  }
  if (paths.size() > static_cast<size_t>(content::kPackMaxEntries)) {
    std::cerr << "velora-tool: a pack holds at most " << content::kPackMaxEntries << " files\n";
    return 1;
  }
  // A directory is listed in no specified order; sorting makes the entry order depend on the names
  // alone.
  std::sort(paths.begin(), paths.end());
  std::vector<content::PackEntry> entries;
  for (const auto& path : paths) {
    // One unreadable file ends the command here, before anything is written to the pack's path.
    auto body = platform::ReadHostFile(path);
    if (!body) {
      std::cerr << "velora-tool: cannot read " << path.string() << "\n";
      return 1;
    }
    entries.push_back({path.filename().string(), std::move(*body)});
  }
  if (!platform::WriteHostFileAtomically(args[2], content::BuildPack(entries, gap, !plain))) {
    std::cerr << "velora-tool: cannot write " << args[2] << "\n";
    return 1;
  }
  return 0;
}

int List(const std::string& packPath) {
  const platform::FileSystem files = HostRootFileSystem();
  auto pack = WindowsPathOf(files, packPath);
  int32_t code = pack
                     ? content::ListPack(files, *pack,
                                         [](const content::PackEntryHead& head) {
                                           std::cout << head.name << ' ' << head.bodyLength << '\n';
                                         })
                     : content::kPackMissing;
  // A listing asks for no particular name, so kPackNotFound is the good ending here. With another
  // code, the entries printed so far stay on standard output and the error follows on standard
  // error.
  if (code == content::kPackNotFound) return 0;
  std::cerr << "velora-tool: not a readable pack (result " << code << ")\n";
  return 1;
}

int Extract(const std::vector<std::string>& args) {
  platform::FileSystem files = HostRootFileSystem();
  auto pack = WindowsPathOf(files, args[1]);
  for (size_t i = 2; i + 1 < args.size(); i += 2) {
    auto target = WindowsPathOf(files, args[i + 1]);
    int32_t code = pack && target ? content::ExtractFromPack(files, *pack, args[i], *target)
                                  : content::kPackMissing;
    std::cout << code << '\n';
  }
  return 0;
}

int RunPack(const std::vector<std::string>& args) {
  if (args.size() >= 3 && args[0] == "build") return Build(args);
  if (args.size() == 2 && args[0] == "list") return List(args[1]);
  if (args.size() >= 4 && args.size() % 2 == 0 && args[0] == "extract") return Extract(args);
  return Usage();
}

ToolCommandRegistration reg("pack", kUsage, RunPack);

}  // namespace
}  // namespace velora::tools
