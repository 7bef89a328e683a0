/*
 * Exercises the install services on a real file system and with the real fontconfig library. The
 * services read the environment when they are called, so the fixture redirects it before each test
 * body and restores it afterwards. Calls go in with Windows paths, while most checks look at the
 * host side: files reached through the fonts link, the text of a rewritten entry, its permission
 * bits. The fontconfig test needs one system font and skips itself where that is not installed.
 */
#include "platform/host/host_install_services.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <map>

#include "testing/temp_folder.h"

namespace velora::platform {
namespace {

using velora::testing::HostText;
using velora::testing::TempFolder;

// Lies under /usr, which the test configuration rejects, so the family can be listed only once the
// file is copied into the user's font folder.
constexpr char kAmiri[] = "/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf";

// The user's folders inside a temp folder: HOME, XDG_CONFIG_HOME and
// XDG_DATA_HOME point there for the test, and fontconfig lists only the
// user's font folder (the system's fonts are rejected). C: = temp/c, Z: = /.
class HostInstallServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "FONTCONFIG_FILE"}) {
      const char* value = std::getenv(name);
      // The value is copied, since the setenv calls below may invalidate the pointer. nullopt
      // records a variable that was not set, which TearDown must remove and not set to an empty
      // string.
      saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    home_ = temp_.folder("home");
    ::setenv("HOME", home_.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home_ / ".config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home_ / ".local/share").c_str(), 1);
    // The "xdg" prefix resolves "fonts" against XDG_DATA_HOME, giving the same folder that
    // windowsFolder links to. The cache is kept in the temp folder too, away from the user's own.
    auto conf = temp_.write("fonts.conf",
                            "<?xml version=\"1.0\"?>\n<fontconfig>\n"
                            "<dir prefix=\"xdg\">fonts</dir>\n<cachedir>" +
                                (temp_.path() / "fc-cache").string() +
                                "</cachedir>\n<selectfont><rejectfont><glob>/usr/*</glob>"
                                "</rejectfont></selectfont>\n</fontconfig>\n");
    ::setenv("FONTCONFIG_FILE", conf.c_str(), 1);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }

  TempFolder temp_;
  // Order matters in these members: files_ is built from temp_, and services_ keeps a reference to
  // files_, so each must be declared after what it uses.
  FileSystem files_ = velora::testing::TestFileSystem(temp_);
  HostInstallServices services_{files_};
  std::filesystem::path home_;
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(HostInstallServicesTest, WindowsFontsFolderIsTheUsersFontFolder) {
  EXPECT_EQ(services_.windowsFolder(), "C:\\windows");
  // Spelled in another case than the folder on disk, so this goes through the case-insensitive
  // lookup as well as the link.
  ASSERT_TRUE(files_.writeAll("C:\\WINDOWS\\Fonts\\a01.ttf", "font"));
  EXPECT_EQ(HostText(home_ / ".local/share/fonts/a01.ttf"), "font");
  // Asking again keeps the link and what it holds.
  services_.windowsFolder();
  EXPECT_EQ(HostText(home_ / ".local/share/fonts/a01.ttf"), "font");
}

TEST_F(HostInstallServicesTest, AnExistingFontsFolderIsLeftAlone) {
  // A real folder made before the first call must not be swapped for a link, which would hide the
  // fonts in it.
  temp_.write("c/windows/fonts/own.ttf", "own");
  services_.windowsFolder();
  EXPECT_FALSE(std::filesystem::is_symlink(temp_.path() / "c/windows/fonts"));
  EXPECT_EQ(HostText(temp_.path() / "c/windows/fonts/own.ttf"), "own");
}

TEST_F(HostInstallServicesTest, DesktopIsTheXdgDesktopFolder) {
  EXPECT_EQ(services_.specialFolder(SpecialFolder::Desktop), std::nullopt);  // none yet
  std::filesystem::create_directories(home_ / "Desktop");
  EXPECT_EQ(services_.specialFolder(SpecialFolder::Desktop), files_.fromHost(home_ / "Desktop"));
  // ~/Desktop still exists at this point, so the next result shows that the configured folder wins
  // over the default. The leading remark line must be skipped.
  temp_.write("home/.config/user-dirs.dirs",
              "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
  std::filesystem::create_directories(home_ / "Schreibtisch");
  auto desktop = services_.specialFolder(SpecialFolder::Desktop);
  EXPECT_EQ(desktop, files_.fromHost(home_ / "Schreibtisch"));
  ASSERT_TRUE(desktop);
  // The home folder lies beside C:'s root (temp/c), not below it, so its Windows path runs through
  // Z:.
  EXPECT_TRUE(desktop->starts_with("Z:\\"));
}

TEST_F(HostInstallServicesTest, ProgramsIsTheUsersApplicationsFolder) {
  // Nothing has made the folder yet; the query itself does.
  auto programs = services_.specialFolder(SpecialFolder::Programs);
  EXPECT_EQ(programs, files_.fromHost(home_ / ".local/share/applications"));
  EXPECT_TRUE(std::filesystem::is_directory(home_ / ".local/share/applications"));
}

TEST_F(HostInstallServicesTest, ShortcutIsADesktopEntry) {
  EXPECT_EQ(services_.shortcutFileName("Velora.lnk"), "Velora.desktop");
  EXPECT_EQ(services_.shortcutFileName("VELORA.LNK"), "VELORA.desktop");
}

// The stored entry starts the installed program by its host path, quoted, with
// the installed picture as its icon, and may be launched from the desktop.
TEST_F(HostInstallServicesTest, AnAdoptedShortcutNamesTheInstalledProgramAndIcon) {
  // Only the folder is created: the program and the icon need not exist for their paths to be
  // mapped.
  const auto install = temp_.folder("c/My Courses/Pelmaro");
  const auto entry = temp_.write("c/Desktop/Velora.desktop",
                                 "[Desktop Entry]\nType=Application\nName=Velora\nExec=old\n");
  services_.adoptShortcut("C:\\Desktop\\Velora.desktop", "C:\\My Courses\\Pelmaro\\Velora.exe",
                          "C:\\My Courses\\Pelmaro\\Data\\icon.png");
  // Exec is replaced where it stood, with quotes around a path that contains a space; Icon was
  // absent, so it is added at the end, unquoted.
  EXPECT_EQ(HostText(entry), "[Desktop Entry]\nType=Application\nName=Velora\nExec=\"" +
                                 (install / "Velora.exe").string() +
                                 "\"\nIcon=" + (install / "Data/icon.png").string() + "\n");
  const auto perms = std::filesystem::status(entry).permissions();
  EXPECT_NE(perms & std::filesystem::perms::owner_exec, std::filesystem::perms::none);
}

TEST_F(HostInstallServicesTest, InstalledFontNamesComeFromFontconfig) {
  if (!std::filesystem::exists(kAmiri)) GTEST_SKIP() << "fonts-hosny-amiri is not installed";
  // Asks again on each call, so the second one can see a font that was added after the first.
  auto hasAmiri = [&] {
    auto names = services_.installedFontNames();
    return std::find(names.begin(), names.end(), "Amiri") != names.end();
  };
  EXPECT_FALSE(hasAmiri());
  // windowsFolder must run before the copy: it makes the link that carries the font into the
  // folder fontconfig scans.
  std::string windowsFonts = services_.windowsFolder() + "\\fonts\\a01.ttf";
  ASSERT_TRUE(files_.copy("Z:" + std::string(kAmiri), windowsFonts));
  EXPECT_TRUE(hasAmiri());
}

}  // namespace
}  // namespace velora::platform
