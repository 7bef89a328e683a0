/*
 * Runs registered commands in-process through RunCommand and compares the status and captured
 * output with the usage text stored in the tables. The tables are filled by static registrations
 * before the tests start, so what is tested depends on the command files linked in.
 */
#include "tools/tool_command.h"

#include <gtest/gtest.h>

#include "tools/course/course_command.h"
#include "tools/strokes_command.h"

namespace velora::tools {
namespace {

// Every command and subcommand answers --help with its one usage line, on
// stdout, and succeeds.
TEST(ToolCommands, EveryCommandAnswersHelpWithItsUsage) {
  for (const CommandTable* table : {&Commands(), &CourseSubcommands(), &StrokesSubcommands()}) {
    // With an empty table the loop below would pass without checking anything.
    ASSERT_FALSE(table->commands.empty()) << table->lead;
    for (const auto& [name, command] : table->commands) {
      for (const char* flag : {"--help", "-h"}) {
        ::testing::internal::CaptureStdout();
        const int status = RunCommand(*table, {name, flag});
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(status, 0) << table->lead << " " << name << " " << flag;
        EXPECT_EQ(out, "usage: " + table->lead + " " + name + " " + command.usage + "\n");
      }
    }
  }
  // The loop above sees only what is registered; these names catch a command that dropped out of
  // the table.
  for (const char* name : {"check", "play", "fetch", "strokes", "course", "medium"})
    EXPECT_TRUE(Commands().commands.count(name)) << name;
}

TEST(ToolCommands, AMisfitCommandLineGivesTheUsageAndStatusTwo) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunCommand(Commands(), {"check"}), 2);  // the folder is missing
  EXPECT_EQ(
      ::testing::internal::GetCapturedStderr(),
      "usage: velora-tool " + std::string("check ") + Commands().commands["check"].usage + "\n");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunCommand(Commands(), {"no-such-command"}), 2);
  const std::string err = ::testing::internal::GetCapturedStderr();
  // Only fragments are matched, since the table's usage grows with each command.
  EXPECT_NE(err.find("unknown command 'no-such-command'"), std::string::npos) << err;
  EXPECT_NE(err.find("velora-tool play "), std::string::npos) << err;
}

}  // namespace
}  // namespace velora::tools
