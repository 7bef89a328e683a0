#pragma once
// Setup's package modes, beyond the classic installer's window:
//   --user-install [--launcher COMMAND]
//                       installs (or brings up to date) the user's copy from the
//                       medium Setup stands on, silently, and prints the
//                       installed program's path; nothing is done when the copy
//                       is of this version already. With a launcher (a package's
//                       command), the shortcuts start it and show the themed icon.
//   --uninstall [--yes] removes the user's copy, its fonts, desktop entries and
//                       settings, after asking on the terminal (--yes: no asking)
#include <functional>
#include <string_view>
#include <vector>

namespace velora::platform {
class Toolkit;
}

namespace velora::installer {

// The installer runs on toolkit, a window toolkit that shows nothing;
// passTime(ms) lets that much of its time pass. The mode's exit status: 0
// done, 1 failed, 2 a command line it does not know.
int RunPackageMode(const std::vector<std::string_view>& args, platform::Toolkit& toolkit,
                   const std::function<void(int ms)>& passTime);

}  // namespace velora::installer
