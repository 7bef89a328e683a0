#pragma once
// The CD launcher: starts the installed courseware when its fixed program
// file exists, otherwise the installer from the launcher's own folder. It
// does not wait for the program and reports nothing.
#include <string>

namespace velora::platform {
class FileSystem;
class ProgramRunner;
}  // namespace velora::platform

namespace velora::launcher {

inline constexpr const char* kInstalledCourseware = "c:\\Pelmaro\\velora.exe";

// ownFolder: the launcher's folder as a Windows path ("E:\", "D:\cd").
void RunAutorun(const platform::FileSystem& files, platform::ProgramRunner& programs,
                const std::string& ownFolder);

// The installer beside the launcher, without a doubled backslash at a drive root.
std::string InstallerPathIn(const std::string& ownFolder);

}  // namespace velora::launcher
