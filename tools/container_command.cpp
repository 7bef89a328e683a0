// velora-tool container pack SRC DST | container unpack SRC DST
//   pack:   writes SRC as a container (magic, stated length, zlib stream).
//   unpack: UnpackContainer; exit status 0 when SRC is a container, 1 when not.
#include <iostream>

#include "content/container.h"
#include "platform/host/host_files.h"
#include "tools/host_file_system.h"
#include "tools/tool_command.h"

namespace velora::tools {
namespace {

constexpr char kUsage[] = "pack SRC DST | unpack SRC DST";

int RunContainer(const std::vector<std::string>& args) {
  if (args.size() != 3 || (args[0] != "pack" && args[0] != "unpack")) {
    return UsageError("container");
  }
  if (args[0] == "pack") {
    auto bytes = platform::ReadHostFile(args[1]);
    if (!bytes) {
      std::cerr << "velora-tool: cannot read " << args[1] << "\n";
      return 1;
    }
    if (!platform::WriteHostFileAtomically(args[2], content::MakeContainer(*bytes))) {
      std::cerr << "velora-tool: cannot write " << args[2] << "\n";
      return 1;
    }
    return 0;
  }
  platform::FileSystem files = HostRootFileSystem();
  auto source = WindowsPathOf(files, args[1]);
  auto target = WindowsPathOf(files, args[2]);
  if (!source || !target) return 1;
  const content::ContainerFault fault = content::UnpackContainer(files, *source, *target);
  // A container whose stream does not inflate is still one (an empty page).
  return fault == content::ContainerFault::None || fault == content::ContainerFault::CutShort ? 0
                                                                                              : 1;
}

ToolCommandRegistration reg("container", kUsage, RunContainer);

}  // namespace
}  // namespace velora::tools
