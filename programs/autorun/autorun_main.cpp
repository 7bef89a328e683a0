// autorun: the program the installation medium starts. No window.
#include "launcher/autorun.h"
#include "platform/host/file_system.h"
#include "platform/host/host_program_runner.h"
#include "platform/host/program_folder.h"

int main() {
  using namespace velora::platform;
  FileSystem files(DriveMap::ForUser());
  HostProgramRunner programs(files);
  velora::launcher::RunAutorun(files, programs, ProgramFolder(files).value_or(""));
  return 0;
}
