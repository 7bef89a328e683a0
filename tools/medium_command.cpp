// velora-tool medium build OUTDIR [--build DIR] [--course DIR] [--content DIR]
// Builds an installation medium from the build tree's programs (Velora, VuRi,
// Setup, autorun) and the demo course (make course): its program folder
// as it ships (default BUILD/course/program, never the run folder local/) over
// its content tree (BUILD/course/content).
#include <filesystem>
#include <iostream>
#include <system_error>

#include "installer/medium_builder.h"
#include "tools/tool_command.h"

namespace velora::tools {
namespace {

namespace fs = std::filesystem;

constexpr char kUsage[] = "build OUTDIR [--build DIR] [--course DIR] [--content DIR]";

// velora-tool lies in the build tree's tools/ folder.
fs::path DefaultBuildFolder() {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path() : self.parent_path().parent_path();
}

int MediumCommand(const std::vector<std::string>& args) {
  if (args.size() < 2 || args[0] != "build" || args.size() % 2 != 0) {
    return UsageError("medium");
  }
  fs::path out = args[1];
  fs::path build = DefaultBuildFolder();
  fs::path course;
  fs::path content;
  for (size_t i = 2; i + 1 < args.size(); i += 2) {
    if (args[i] == "--build") {
      build = args[i + 1];
    } else if (args[i] == "--course") {
      course = args[i + 1];
    } else if (args[i] == "--content") {
      content = args[i + 1];
    } else {
      std::cerr << "velora-tool medium: unknown option '" << args[i] << "'\n";
      return 2;
    }
  }
  installer::MediumSources sources = installer::ProgramsInBuild(build);
  sources.course = course.empty() ? build / "course" / "program" : course;
  sources.content = content.empty() ? build / "course" / "content" : content;
  std::string problem = installer::BuildMedium(sources, out);
  if (!problem.empty()) {
    std::cerr << "velora-tool medium: " << problem << "\n";
    return 1;
  }
  std::cout << "medium written to " << out.string() << "\n";
  return 0;
}

ToolCommandRegistration reg("medium", kUsage, MediumCommand);

}  // namespace
}  // namespace velora::tools
