#include "platform/host/host_program_runner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "testing/temp_folder.h"

namespace velora::platform {
namespace {

using velora::testing::HostText;
using velora::testing::TempFolder;
using velora::testing::TestFileSystem;

// Started programs run detached: wait (bounded) for the line they write. The
// shell makes the file before it writes the line into it.
std::string WaitForFile(const std::filesystem::path& file) {
  std::string text;
  for (int i = 0; i < 200 && (text = HostText(file)).find('\n') == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  return text;
}

TEST(SplitCommandLine, FindsTheProgramAsCreateProcessDoes) {
  TempFolder temp;
  FileSystem files = TestFileSystem(temp);
  temp.write("c/Program Files/app.exe", "x");
  temp.write("c/tool.exe", "x");
  struct Case {
    std::string line, program;
    std::vector<std::string> arguments;
  } cases[] = {
      {"C:\\tool.exe", "C:\\tool.exe", {}},
      {"C:\\tool.exe a  b", "C:\\tool.exe", {"a", "b"}},
      {"C:\\Program Files\\app.exe", "C:\\Program Files\\app.exe", {}},
      {"C:\\Program Files\\app.exe -x", "C:\\Program Files\\app.exe", {"-x"}},
      {"\"C:\\Program Files\\app.exe\" -x", "C:\\Program Files\\app.exe", {"-x"}},
      {"C:\\missing.exe arg", "C:\\missing.exe", {"arg"}},
      {"", "", {}},
  };
  for (const Case& c : cases) {
    CommandLine command = SplitCommandLine(c.line, files);
    EXPECT_EQ(command.program, c.program) << c.line;
    EXPECT_EQ(command.arguments, c.arguments) << c.line;
  }
}

TEST(HostProgramRunner, BatchFileRunsWithShellAndArguments) {
  TempFolder temp;
  FileSystem files = TestFileSystem(temp);
  std::filesystem::path out = temp.path() / "c/out.txt";
  temp.write("c/Data/Setup.bat", "echo \"ran $1\" > '" + out.string() + "'\n");
  HostProgramRunner programs(files);
  // Found without regard to case; a batch file needs no execute bit.
  EXPECT_TRUE(programs.start("c:\\data\\setup.BAT hello", ShowStyle::MinimizedNoFocus));
  EXPECT_EQ(WaitForFile(out), "ran hello\n");
}

TEST(HostProgramRunner, ExecutableRunsItself) {
  TempFolder temp;
  FileSystem files = TestFileSystem(temp);
  std::filesystem::path out = temp.path() / "d/out.txt";
  auto program = temp.write("d/Velora.exe", "#!/bin/sh\necho started > '" + out.string() + "'\n");
  ::chmod(program.c_str(), 0755);
  HostProgramRunner programs(files);
  EXPECT_TRUE(programs.start("D:\\velora.exe", ShowStyle::Normal));
  EXPECT_EQ(WaitForFile(out), "started\n");
}

TEST(HostProgramRunner, ReportsWhatCannotStart) {
  TempFolder temp;
  FileSystem files = TestFileSystem(temp);
  temp.write("c/plain.exe", "not executable");
  temp.folder("c/folder.exe");
  HostProgramRunner programs(files);
  EXPECT_FALSE(programs.start("C:\\missing.exe", ShowStyle::Normal));
  EXPECT_FALSE(programs.start("C:\\folder.exe", ShowStyle::Normal));
  EXPECT_FALSE(programs.start("Q:\\nodrive.exe", ShowStyle::Normal));
  EXPECT_FALSE(programs.start("", ShowStyle::Normal));
  EXPECT_FALSE(programs.start("C:\\plain.exe", ShowStyle::Normal));  // no execute bit
  EXPECT_FALSE(SpawnDetached({"velora-no-such-program"}));
  EXPECT_FALSE(SpawnDetached({}));
}

// An opener (xdg-open) that finds no program to open a file with ends at once
// with a failure: that is a failure to open, not a start.
TEST(HostProgramRunner, AnOpenerThatFailsSoonHasNotOpened) {
  const struct {
    std::vector<std::string> argv;
    bool started;
  } cases[] = {
      {{"/bin/sh", "-c", "exit 3"}, false},
      {{"/bin/sh", "-c", "kill -9 $$"}, false},
      {{"/bin/sh", "-c", "exit 0"}, true},
      {{"/bin/sh", "-c", "sleep 3"}, true},  // still running after the wait
  };
  for (const auto& c : cases) EXPECT_EQ(SpawnDetached(c.argv, 1000), c.started) << c.argv.back();
  EXPECT_TRUE(
      SpawnDetached({"/bin/sh", "-c", "sleep 0.1; exit 3"}));  // failures later are not waited for
}

}  // namespace
}  // namespace velora::platform
