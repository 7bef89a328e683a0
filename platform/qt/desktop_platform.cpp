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

namespace {

std::string DataFolder(const std::string& programFolder, const std::string& name) {
  std::string folder = programFolder;
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder + "Data\\" + name;
}

}  // namespace

int DesktopPlatform::loadFonts(const std::string& programFolder) {
  return LoadDisplayFonts(toolkit_.hostPath(DataFolder(programFolder, "Fonts")));
}

void DesktopPlatform::useSwfPlayer(const std::string& programFolder) {
  toolkit_.setSwfPlayerFolder(toolkit_.hostPath(DataFolder(programFolder, "Ruffle")));
}

}  // namespace velora::platform::qt
