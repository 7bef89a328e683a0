// The velora-tool commands over the content store, run as the program itself.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <array>
#include <cstdio>

#include "content/container.h"
#include "testing/temp_folder.h"

namespace velora::content {
namespace {

using testing::HostText;
using testing::TempFolder;

// status stays -1 when no pipe could be opened or the shell did not exit normally, so it cannot be
// taken for one of the exit codes 0, 1 and 2 that the tests expect.
struct ToolRun {
  int status = -1;
  std::string output;
};

// The command's stdout, or its stderr alone with errorsOnly.
ToolRun Tool(const std::string& arguments, const std::string& environment = "",
             bool errorsOnly = false) {
  // popen hands the line to a shell, which is why environment can be an "env NAME=value " prefix
  // and why paths come quoted. The order of the redirections matters: 2>&1 first points stderr at
  // the pipe, and then stdout goes to /dev/null. The other way round both would be lost.
  std::string command = environment + std::string(VELORA_TOOL) + " " + arguments +
                        (errorsOnly ? " 2>&1 >/dev/null" : " 2>/dev/null");
  ToolRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  // Reads to the end before pclose, or a command still writing could be cut off by the closed
  // pipe.
  for (size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    run.output.append(buffer.data(), got);
  int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Single quotes keep spaces and backslashes from the shell. The path must hold no single quote
// itself.
std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

TEST(ContentTool, ContainerPackAndUnpack) {
  TempFolder temp;
  auto page = temp.write("page.htm", "<html>page</html>");
  EXPECT_EQ(Tool("container pack " + Quoted(page) + " " + Quoted(temp.path() / "page.s")).status,
            0);
  EXPECT_EQ(HostText(temp.path() / "page.s"), MakeContainer("<html>page</html>"));
  EXPECT_EQ(Tool("container unpack " + Quoted(temp.path() / "page.s") + " " +
                 Quoted(temp.path() / "out.htm"))
                .status,
            0);
  EXPECT_EQ(HostText(temp.path() / "out.htm"), "<html>page</html>");
  // The exit codes tell failures apart: 1 for a file that cannot be used, as here where the page
  // is no container, and 2 for a wrong command line.
  EXPECT_EQ(Tool("container unpack " + Quoted(page) + " " + Quoted(temp.path() / "no.htm")).status,
            1);
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "no.htm"));
  EXPECT_EQ(Tool("container pack " + Quoted(temp.path() / "missing") + " x").status, 1);
  EXPECT_EQ(Tool("container").status, 2);
}

TEST(ContentTool, PackBuildListExtract) {
  TempFolder temp;
  temp.write("src/Alif.jpg", "alif");
  temp.write("src/ba.wav", std::string(3000, 'b'));
  // A folder in the source, which the listing below does not show: files become entries, folders
  // do not.
  temp.folder("src/sub");
  const std::string pack = Quoted(temp.path() / "I");
  EXPECT_EQ(Tool("pack build " + Quoted(temp.path() / "src") + " " + pack + " --gap 5").status, 0);
  EXPECT_EQ(Tool("pack list " + pack).output, "Alif.jpg 4\nba.wav 3000\n");
  // extract prints 1 for an entry written, 0 for no such entry and -1 for no such pack. Entry
  // names match whatever their letter case.
  EXPECT_EQ(Tool("pack extract " + pack + " ALIF.JPG " + Quoted(temp.path() / "a.jpg")).output,
            "1\n");
  EXPECT_EQ(HostText(temp.path() / "a.jpg"), "alif");
  // Several entries in one run, a result a line.
  EXPECT_EQ(Tool("pack extract " + pack + " none " + Quoted(temp.path() / "n") + " ba.wav " +
                 Quoted(temp.path() / "b.wav"))
                .output,
            "0\n1\n");
  EXPECT_EQ(HostText(temp.path() / "b.wav"), std::string(3000, 'b'));
  // Entries and targets come in pairs, so a name without a target is a wrong command line, not a
  // failed extraction.
  EXPECT_EQ(Tool("pack extract " + pack + " none").status, 2);
  EXPECT_EQ(Tool("pack extract " + Quoted(temp.path() / "nopack") + " a b").output, "-1\n");
  EXPECT_EQ(Tool("pack list " + Quoted(temp.path() / "a.jpg")).status, 1);
  EXPECT_EQ(Tool("pack build " + Quoted(temp.path() / "src") + " " + pack + " --gap 0").status, 2);

  EXPECT_EQ(Tool("pack build " + Quoted(temp.path() / "src") + " " + pack + " --plain").status, 0);
  // The listing keeps the capital of Alif.jpg, so finding "alif" points to the bytes of the file,
  // which stand in a plain pack as they are.
  EXPECT_NE(HostText(temp.path() / "I").find("alif"), std::string::npos);
  EXPECT_EQ(Tool("pack extract " + pack + " alif.jpg " + Quoted(temp.path() / "b.jpg")).output,
            "1\n");
  EXPECT_EQ(HostText(temp.path() / "b.jpg"), "alif");
}

// The host path as the Windows path on drive Z: (the host's root).
std::string OnDriveZ(const std::filesystem::path& host) {
  // /tmp/x/course becomes Z:\tmp\x\course.
  std::string windows = "Z:" + host.string();
  std::replace(windows.begin(), windows.end(), '/', '\\');
  return windows;
}

TEST(ContentTool, FetchThroughTheCopyRoute) {
  TempFolder temp;
  temp.write("course/Images/A.jpg", "picture");
  const std::string course = OnDriveZ(temp.path() / "course");
  // A URLPath on a drive together with RealMode=true leads to the copy route.
  temp.write("app/Data/Vek.ini",
             "[VekSetting]\nAlwaysUpdate=0\nNodownload=0\nSetResolution=0\nLevel=1\n"
             "ShowLink=0\nRealMode=true\nURLPath=" +
                 course + "\n");
  temp.folder("app/Images");
  // The user's drive C: and drive map, inside the test's folder.
  const std::string fetch = "fetch " + Quoted(temp.path() / "app") + " ";
  const std::string environment = "env XDG_DATA_HOME=" + Quoted(temp.path() / "data") +
                                  " XDG_CONFIG_HOME=" + Quoted(temp.path() / "config") + " ";
  // The name mixes separators and asks for a.jpg where the course holds A.jpg; the cached file
  // takes the spelling asked for. The tool prints the cache path, then "present" with the host
  // path, or "absent".
  ToolRun run = Tool(fetch + "'" + course + "\\Images/a.jpg'", environment);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, OnDriveZ(temp.path() / "app/Images/a.jpg") + "\npresent " +
                            (temp.path() / "app/Images/a.jpg").string() + "\n");
  EXPECT_EQ(HostText(temp.path() / "app/Images/a.jpg"), "picture");
  EXPECT_EQ(Tool(fetch + "'" + course + "\\Images/none.jpg'", environment).output,
            OnDriveZ(temp.path() / "app/Images/none.jpg") + "\nabsent\n");
  // A name with a relative step has no cache path, so the first line is empty.
  EXPECT_EQ(Tool(fetch + "'" + course + "\\..\\x'", environment).output, "\nabsent\n");
  // A failed retrieval says on stderr which route and file failed, and why.
  EXPECT_EQ(Tool(fetch + "'" + course + "\\Images/none.jpg'", environment, true).output,
            "velora-tool fetch: copy route: " + course + "\\Images\\none.jpg: no such file\n");
}

}  // namespace
}  // namespace velora::content
