#pragma once
// Whole-file reads and atomic writes on host paths, and the per-user folders.
// The Windows-path layer (file_system.h) and the settings store build on these.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velora::platform {

// Whether a write waits for its bytes to reach the disk (fsync) before the
// rename. Unsynced is for tests and fuzzing: the file is still replaced whole,
// but a crash of the machine (not of the program) may lose the write.
enum class Durability { Synced, Unsynced };

// The whole file, or nothing when it cannot be read (missing, a folder, ...).
std::optional<std::string> ReadHostFile(const std::filesystem::path& file);

// Calls visit with the name and type (DT_REG, DT_DIR, ...; DT_UNKNOWN where
// the file system does not say) of each entry of a host folder, "." and ".."
// left out; nothing when it cannot be opened. The entries are read into a
// buffer of its own: a folder stream allocates one for every listing.
void ForEachFolderEntry(
    const std::string& folder,
    const std::function<void(std::string_view name, unsigned char type)>& visit);

// Writes bytes to a temporary file in the target's folder, flushes it and
// renames it over the target, so the target is either the old or the new file,
// never a part. False when any step fails (the temporary file is removed).
// Temporary files left by a killed write of the same target are removed first;
// one another process is still writing is never touched.
bool WriteHostFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                             Durability durability = Durability::Synced);

// Reads the file (nullopt when missing), lets change make its new bytes and
// writes them atomically, while holding a lock on the file's folder that every
// update there takes: two processes updating one file at once lose no change.
bool UpdateHostFileAtomically(
    const std::filesystem::path& file,
    const std::function<std::string(const std::optional<std::string>&)>& change,
    Durability durability = Durability::Synced);

// Removes the temporary files of every target in the folder that no writer
// holds (left by killed writes).
void RemoveStaleTemporariesIn(const std::filesystem::path& folder);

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
