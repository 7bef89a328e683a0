#pragma once
// The Windows-path file layer: the only code that knows a Windows path is not
// a host path. Every operation takes Windows paths ("C:\~temp\t~101\a.jpg";
// "/" and "\" both separate) and maps them through the drive map:
//   - each component that does not exist as written is matched without regard
//     to letter case in its folder, so a new file takes the existing spelling
//     of a matching name; "." and ".." are folded, never above the drive root;
//   - DOS attributes: read-only is the write bits (for files; a folder keeps
//     its read-only bit in the attribute store only, as Windows ignores it for
//     the files inside); hidden and system are kept in the user.DOSATTRIB
//     extended attribute ("0x2" style, as Wine writes it) where the host file
//     system allows it, and are otherwise ignored.
// Paths without a drive letter, unknown drives and UNC paths name nothing: the
// operation fails. Names pass through byte for byte (no code-page conversion).
// Failures are results (false, nullopt, empty), never exceptions.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/case_blind_folders.h"
#include "platform/host/drive_map.h"
#include "platform/host/host_files.h"

namespace velora::platform {

// DOS attribute bits.
inline constexpr uint32_t kAttributeNormal = 0x00;
inline constexpr uint32_t kAttributeReadOnly = 0x01;
inline constexpr uint32_t kAttributeHidden = 0x02;
inline constexpr uint32_t kAttributeSystem = 0x04;
inline constexpr uint32_t kAttributeDirectory = 0x10;
inline constexpr uint32_t kAttributeArchive = 0x20;

// Which files an existence test finds: Normal finds files without the hidden
// and system attributes (the classic Dir with no attribute argument);
// IncludingHidden finds those too.
enum class Visibility { Normal, IncludingHidden };

// Which file an open file is. Files are replaced whole (a new file renamed
// over the old), never rewritten in place, and a file kept open keeps its
// identity to itself: the same identity means the same bytes.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t size = 0;
  int64_t modifiedNs = 0;
  bool operator==(const FileIdentity&) const = default;
};

// An open file, mapped read-only into memory; closed when destroyed. The file
// must not shrink while it is open (packs and pages are not written in place:
// writes go to a new file renamed over the old one).
class FileReader {
 public:
  FileReader(FileReader&& other) noexcept;
  FileReader& operator=(FileReader&& other) noexcept;
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;
  ~FileReader();

  uint64_t size() const { return size_; }
  const FileIdentity& identity() const { return identity_; }
  // Up to count bytes at offset; the number read (fewer at the end of the
  // file, 0 past it).
  size_t readAt(uint64_t offset, char* buffer, size_t count) const;
  // The whole file.
  std::string_view bytes() const { return {data_, static_cast<size_t>(size_)}; }

 private:
  friend class FileSystem;
  FileReader(const char* data, uint64_t size, FileIdentity identity)
      : data_(data), size_(size), identity_(identity) {}
  void release();

  const char* data_ = nullptr;
  uint64_t size_ = 0;
  FileIdentity identity_;
};

class FileSystem {
 public:
  explicit FileSystem(DriveMap drives, Durability durability = Durability::Synced);

  const DriveMap& drives() const { return drives_; }

  // Host path of a Windows path: existing components in their existing
  // spelling, the rest as written. nullopt when the path names no drive.
  std::optional<std::filesystem::path> toHost(const std::string& windowsPath) const;
  // The host path a Windows path really names: symlinks resolved, of the
  // parts there (a missing rest kept as toHost gives it). nullopt when it
  // names no drive.
  std::optional<std::filesystem::path> realPath(const std::string& windowsPath) const;
  // Windows path of a host path (absolute, or taken from the current folder),
  // through the drive whose folder holds it most closely ("Z:\home\u\app").
  std::optional<std::string> fromHost(const std::filesystem::path& hostPath) const;

  // A file (not a folder) at the path.
  bool exists(const std::string& path, Visibility visibility = Visibility::Normal) const;
  bool folderExists(const std::string& path) const;

  std::optional<std::string> readAll(const std::string& path) const;
  // Length of a file (not a folder) in bytes.
  std::optional<uint64_t> fileSize(const std::string& path) const;
  // A file (normal or hidden; not a folder, FIFO or device), mapped.
  std::optional<FileReader> openForReading(const std::string& path) const;
  // Replaces the file whole, atomically (temporary file beside it, then a
  // rename). Fails on a read-only file, a folder or a missing parent folder.
  // The new file has normal attributes. Unsynced for a scratch file made
  // again each time it is needed, which a crash may lose (a file system made
  // Unsynced never waits).
  bool writeAll(const std::string& path, std::string_view bytes,
                Durability durability = Durability::Synced);
  // Replaces the file, as writeAll, with what change makes of its bytes
  // (nullopt when it is missing); concurrent updates of the file, also by
  // other processes, each see the one before.
  bool update(const std::string& path,
              const std::function<std::string(const std::optional<std::string>&)>& change);
  // Deletes a file; fails on a read-only one, as Windows does.
  bool remove(const std::string& path);
  // Copies a file's bytes onto the target, atomically, like writeAll.
  bool copy(const std::string& from, const std::string& to);
  // Renames or moves a file or folder; fails when the target exists.
  bool rename(const std::string& from, const std::string& to);
  // Renames a file over the target file in one step, so the target is always
  // either the old or the new file; fails on a read-only target, as writeAll.
  bool replace(const std::string& from, const std::string& to);
  // Removes what killed writes left in the folder (their temporary files);
  // writes still running are left alone.
  void removeStaleTemporaries(const std::string& folder);
  // One folder; fails when it exists already or its parent is missing.
  bool createFolder(const std::string& path);
  // An empty folder only.
  bool removeFolder(const std::string& path);

  // DOS bits of a file or folder (kAttributeDirectory for folders).
  std::optional<uint32_t> getAttributes(const std::string& path) const;
  // Sets read-only, hidden, system and archive as given (kAttributeNormal
  // clears them). False when the path names nothing.
  bool setAttributes(const std::string& path, uint32_t attributes);

  // Names of the files directly in a folder, hidden and system ones included,
  // sorted; empty when the folder is missing.
  std::vector<std::string> listFiles(const std::string& folder) const;

 private:
  // The host path to write path's file at, when its parent folder exists and
  // it is not a folder or a read-only file.
  std::optional<std::filesystem::path> writableTarget(const std::string& path) const;

  DriveMap drives_;
  Durability durability_;
  // Shared by copies: its listings are checked against the folders.
  std::shared_ptr<CaseBlindFolders> folders_;
};

}  // namespace velora::platform
