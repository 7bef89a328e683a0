/*
 * Assembles a distributable medium from a build tree and a course, then checks that the installer
 * can install from it. FakeBuild lays out a small build tree in a temporary folder;
 * ProgramsInBuild finds the programs there, sources() adds the two course folders, and BuildMedium
 * writes the medium. BuildMedium answers with an empty string on success and otherwise with a text
 * naming the problem, so the tests compare or search that text. The last test writes the medium
 * where the rig's D: drive lies, installs from it and then runs the installed batch.
 */
#include "installer/medium_builder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "common/ini_text.h"
#include "testing/setup_rig.h"

namespace velora::installer {
namespace {

using velora::testing::HostText;
using velora::testing::TempFolder;

// Looks at the owner's execute bit. A path that stat cannot read also gives false, so a false
// result alone does not show that the file exists.
bool IsExecutable(const std::filesystem::path& file) {
  struct stat info;
  return ::stat(file.c_str(), &info) == 0 && (info.st_mode & S_IXUSR);
}

// A build tree with the programs in its bin folder and a course.
struct FakeBuild {
  explicit FakeBuild(const TempFolder& temp) : root(temp.folder("build")) {
    for (const char* program :
         {"bin/Velora", "bin/VuRi", "bin/Setup", "bin/autorun", "bin/velora-display-guard"}) {
      // The content holds the program's own path, "# bin/Velora" for instance, so a test can tell
      // which program a copy came from. The 0755 mode matters because the search passes over files
      // without an execute bit.
      auto file =
          temp.write(std::string("build/") + program, std::string("#!/bin/sh\n# ") + program);
      ::chmod(file.c_str(), 0755);
    }
    // RealMode starts as false and there is no Nodownload key, so the medium's values can come
    // from the builder alone. Level and Lang are there to show that other keys survive.
    temp.write("build/course/program/Data/Vek.ini",
               "[VekSetting]\r\nRealMode=false\r\nLevel=1\r\nLang=1\r\n");
    temp.write("build/course/program/Data/Fonts/a01.ttf", "a01");
    temp.write("build/course/program/Data/L1/1.inf", "lesson list");
    temp.write("build/course/content/m1/c.s", "page");
    temp.write("build/course/content/Images/p.jpg", "picture");
    // Sounds and Eng belong on the medium but are not installed, which the last test depends on.
    temp.write("build/course/content/Sounds/s.wav", "sound");
    temp.write("build/course/content/Eng/t.txt", "language folder");
    course = root / "course/program";
    content = root / "course/content";
  }
  // The build's programs and the course.
  MediumSources sources() const {
    // The search supplies the programs; the course folders are filled in here, because BuildMedium
    // needs both.
    MediumSources found = ProgramsInBuild(root);
    found.course = course;
    found.content = content;
    return found;
  }
  std::filesystem::path root;
  std::filesystem::path course;
  std::filesystem::path content;
};

TEST(MediumBuilder, FindsTheProgramsInTheBuildTree) {
  TempFolder temp;
  FakeBuild build(temp);
  // A copy in a run folder is never taken for the build's program.
  auto copy = temp.write("build/course/local/Velora", "#!/bin/sh\n# a run folder's copy");
  ::chmod(copy.c_str(), 0755);
  MediumSources sources = ProgramsInBuild(build.root);
  EXPECT_EQ(sources.velora, build.root / "bin/Velora");
  EXPECT_EQ(sources.vuri, build.root / "bin/VuRi");
  EXPECT_EQ(sources.setup, build.root / "bin/Setup");
  EXPECT_EQ(sources.autorun, build.root / "bin/autorun");
  EXPECT_EQ(sources.displayGuard, build.root / "bin/velora-display-guard");

  // Not executable, or not a file: not a program.
  std::filesystem::remove(build.root / "bin/Velora");
  temp.write("build/bin/Velora", "no execute bit");
  std::filesystem::remove(build.root / "bin/Setup");
  temp.folder("build/bin/Setup");
  // The search has to run again, as the earlier result still holds the old paths. A program that
  // is not found leaves its path empty and does not end the search with an error.
  sources = ProgramsInBuild(build.root);
  EXPECT_TRUE(sources.velora.empty());
  EXPECT_TRUE(sources.setup.empty());
}

TEST(MediumBuilder, WritesTheMediumLayout) {
  TempFolder temp;
  FakeBuild build(temp);
  MediumSources sources = build.sources();
  auto medium = temp.path() / "medium";
  ASSERT_EQ(BuildMedium(sources, medium), "");

  for (const char* program :
       {"Velora.ex", "Vuri.ex", "Setup.exe", "autorun.exe", "velora-display-guard"})
    EXPECT_TRUE(IsExecutable(medium / program)) << program;
  // The content shows that bin/Velora was stored under the name Velora.ex, not just that some file
  // has that name.
  EXPECT_EQ(HostText(medium / "Velora.ex"), "#!/bin/sh\n# bin/Velora");
  for (const char* file :
       {"setup.ba", "Velora.lnk", "autorun.inf", "Data/Register/programs.lst", "Data/Fonts/a01.ttf",
        "Data/L1/1.inf", "m1/c.s", "Images/p.jpg", "Sounds/s.wav", "Eng/t.txt"})
    EXPECT_TRUE(std::filesystem::is_regular_file(medium / file)) << file;
  EXPECT_TRUE(HostText(medium / "Velora.lnk").starts_with("[Desktop Entry]\n"));
  EXPECT_NE(HostText(medium / "autorun.inf").find("open=autorun.exe"), std::string::npos);

  // The medium's settings read the content from the medium; the rest stays.
  std::string settings = HostText(medium / "Data/Vek.ini");
  EXPECT_EQ(IniTextValue(settings, "VekSetting", "RealMode"), "true");
  // The course's settings have no such key, so the builder must have added it.
  EXPECT_EQ(IniTextValue(settings, "VekSetting", "Nodownload"), "false");
  EXPECT_EQ(IniTextValue(settings, "VekSetting", "Level"), "1");
  EXPECT_EQ(IniTextValue(settings, "VekSetting", "Lang"), "1");
  // The course folder itself is left as it was.
  EXPECT_EQ(IniTextValue(HostText(build.course / "Data/Vek.ini"), "VekSetting", "RealMode"),
            "false");
  // Building again over the same folder works.
  EXPECT_EQ(BuildMedium(sources, medium), "");
}

TEST(MediumBuilder, SaysWhatIsMissing) {
  TempFolder temp;
  FakeBuild build(temp);
  MediumSources sources = build.sources();
  // Each of the three source cases spoils one field of a complete copy, so the message can only
  // come from that field. The text names the file as it is called on the medium, Vuri.ex, not as
  // in the build.
  MediumSources noVuri = sources;
  noVuri.vuri.clear();
  EXPECT_NE(BuildMedium(noVuri, temp.path() / "m1").find("Vuri.ex"), std::string::npos);
  MediumSources noCourse = sources;
  noCourse.course = temp.path() / "nowhere";
  EXPECT_NE(BuildMedium(noCourse, temp.path() / "m2").find("program folder"), std::string::npos);
  MediumSources noContent = sources;
  noContent.content = temp.path() / "nowhere";
  EXPECT_NE(BuildMedium(noContent, temp.path() / "m2").find("content tree"), std::string::npos);
  // Here the sources are complete and the target is at fault: an ordinary file already has its
  // name.
  temp.write("plainfile", "x");
  EXPECT_NE(BuildMedium(sources, temp.path() / "plainfile").find("not a folder"),
            std::string::npos);
  // A missing source has to be noticed before the target folder is made. Two cases share m2, so
  // its absence covers both of them.
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "m1"));
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "m2"));
}

// The medium through the installer: what lands in the install folder, and
// the registration batch run as Setup runs it.
TEST(MediumBuilder, InstalledMediumRegistersItsPrograms) {
  testing::SetupRig rig;
  FakeBuild build(rig.temp);
  MediumSources sources = build.sources();
  // The host folder "d" is what the installer sees as D:\, so the medium is written straight to
  // the drive it is installed from.
  ASSERT_EQ(BuildMedium(sources, rig.host("d")), "");
  rig.open("D:\\");
  rig.installAndWait();

  for (const char* file :
       {"Velora.exe", "Vuri.exe", "setup.bat", "Velora.lnk", "Data/Vek.ini", "Data/Fonts/a01.ttf",
        "Data/L1/1.inf", "Data/Register/programs.lst", "M1/c.s", "Images/p.jpg"})
    EXPECT_TRUE(rig.isInstalled(file)) << file;
  // These are absent for three reasons: Setup.exe is skipped while copying, the autorun files are
  // removed afterwards, and Sounds and Eng are not among the copied folders.
  for (const char* file : {"Setup.exe", "autorun.exe", "autorun.inf", "Sounds", "Eng"})
    EXPECT_FALSE(rig.isInstalled(file)) << file;
  // The loop above has shown that the file exists, so false here means that the execute bit is
  // missing. The batch run below sets it.
  EXPECT_FALSE(IsExecutable(rig.host("c/Pelmaro/Velora.exe")));

  auto batch = rig.host("c/Pelmaro/setup.bat");
  // The rig records the start of the batch without running it, so the test runs it through the
  // host's shell. The quotes keep a path with spaces in one piece.
  ASSERT_EQ(std::system(("/bin/sh '" + batch.string() + "'").c_str()), 0);
  EXPECT_TRUE(IsExecutable(rig.host("c/Pelmaro/Velora.exe")));
  EXPECT_TRUE(IsExecutable(rig.host("c/Pelmaro/Vuri.exe")));
  EXPECT_TRUE(IsExecutable(rig.host("c/Pelmaro/velora-display-guard")));
  EXPECT_EQ(IniTextValue(rig.installed("Data/Vek.ini"), "VekSetting", "URLPath"), "D:\\");
}

}  // namespace
}  // namespace velora::installer
