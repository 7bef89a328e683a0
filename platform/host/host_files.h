#pragma once
// Whole-file reads and atomic writes on host paths, and the per-user folders.
// The Windows-path layer (file_system.h) and the settings store build on these.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velora::platform {

// The whole file, or nothing when it cannot be read (missing, a folder, ...).
std::optional<std::string> ReadHostFile(const std::filesystem::path& file);

// Writes bytes to a temporary file in the target's folder, flushes it and
// renames it over the target, so the target is either the old or the new file,
// never a part. False when any step fails (the temporary file is removed).
// Temporary files left by a killed write of the same target are removed first.
bool WriteHostFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// The start of the names of a target's temporary files (".~" and a hash of the
// target's name, 19 bytes; six more characters follow), short enough beside
// any file name.
std::string TemporaryPrefixOf(const std::filesystem::path& file);

// $XDG_CONFIG_HOME/velora (default ~/.config/velora): the drive map, the
// settings store.
std::filesystem::path UserConfigFolder();

// $XDG_DATA_HOME/velora (default ~/.local/share/velora): home of drive C:.
std::filesystem::path UserDataFolder();

}  // namespace velora::platform
