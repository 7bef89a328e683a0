/*
 * Builds the desktop services from one set of options, the file system first because the toolkit
 * and the program runner are constructed from it.
 */
#include "platform/qt/desktop_platform.h"

#include "platform/qt/canvas/display_fonts.h"

namespace velora::platform::qt {

DesktopPlatform::DesktopPlatform(DesktopOptions options)
    : files_(std::move(options.drives)),
      toolkit_(files_, options.timerPace),
      settings_(std::move(options.settingsFile)),
      display_(std::move(options.displayGuard)),
      programs_(files_),
      audio_(recorder_),
      platform_{toolkit_, files_, http_, settings_, display_, programs_, audio_} {}

int DesktopPlatform::useProgramFolder(const std::string& programFolder) {
  toolkit_.setProgramFolder(programFolder);
  std::string folder = programFolder;
  // With or without its closing backslash, "C:\App" leads to "C:\App\Data\Fonts".
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return LoadDisplayFonts(toolkit_.hostPath(folder + "Data\\Fonts"));
}

}  // namespace velora::platform::qt
