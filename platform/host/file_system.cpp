/*
 * Carries out file operations on Windows paths with the host's own calls. Paths go through toHost,
 * which folds the components, starts at the drive's folder and matches letter case against the
 * disk. Methods that write contents go on through writableTarget, which turns down read-only files
 * and missing parent folders. Attributes live in two places: a file's read-only bit is its write
 * permission, while the hidden and system bits sit in an extended attribute.
 */
#include "platform/host/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/host/host_files.h"

namespace velora::platform {
namespace {

constexpr char kDosAttributeName[] = "user.DOSATTRIB";
// Read-only is left out because a file's permissions hold it; folders add it to these bits
// themselves.
constexpr uint32_t kStoredBits = kAttributeHidden | kAttributeSystem;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Drive letter and components of a Windows path, "." and ".." folded.
struct WindowsPath {
  char drive = 0;
  std::vector<std::string> components;
};

// A path without a drive letter is refused. ".." at the root stays at the root: "C:\a\..\..\b"
// gives the single component b. Repeated separators add nothing.
std::optional<WindowsPath> ParseWindowsPath(const std::string& path) {
  if (path.size() < 2 || path[1] != ':' || !std::isalpha(static_cast<unsigned char>(path[0])))
    return std::nullopt;
  WindowsPath parsed{path[0], {}};
  size_t position = 2;
  while (position < path.size()) {
    size_t end = position;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    std::string component = path.substr(position, end - position);
    if (component == "..") {
      if (!parsed.components.empty()) parsed.components.pop_back();
    } else if (!component.empty() && component != ".") {
      parsed.components.push_back(std::move(component));
    }
    position = end + 1;
  }
  return parsed;
}

// Looks at a final symbolic link itself, so a dangling link counts as present here although StatOf
// finds nothing.
bool PathExists(const char* path) {
  struct stat info;
  return ::lstat(path, &info) == 0;
}

std::optional<struct stat> StatOf(const std::filesystem::path& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return info;
}

uint32_t StoredAttributes(const std::filesystem::path& path) {
  char value[64];
  // One byte is held back for the terminator, which the stored value lacks. A missing attribute,
  // or one too long for the buffer, counts as no bits.
  ssize_t length = ::getxattr(path.c_str(), kDosAttributeName, value, sizeof value - 1);
  if (length <= 0) return 0;
  value[length] = '\0';
  // Base 0 accepts the "0x" form that StoreAttributes writes.
  return static_cast<uint32_t>(std::strtoul(value, nullptr, 0));
}

void StoreAttributes(const std::filesystem::path& path, uint32_t bits) {
  if (bits == 0) {
    ::removexattr(path.c_str(), kDosAttributeName);
    return;
  }
  char value[16];
  int length = std::snprintf(value, sizeof value, "0x%x", bits);
  // Where the file system keeps no extended attributes the bits are dropped.
  ::setxattr(path.c_str(), kDosAttributeName, value, static_cast<size_t>(length), 0);
}

bool IsReadOnlyFile(const struct stat& info) {
  return S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0;
}

}  // namespace

FileReader::FileReader(FileReader&& other) noexcept
    : data_(other.data_), size_(other.size_), identity_(other.identity_) {
  // The source gives up the mapping, or both destructors would unmap the same pages.
  other.data_ = nullptr;
  other.size_ = 0;
}

FileReader& FileReader::operator=(FileReader&& other) noexcept {
  if (this != &other) {
    // This object is empty after the release, so the swaps leave the other one without a mapping.
    release();
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(identity_, other.identity_);
  }
  return *this;
}

FileReader::~FileReader() { release(); }

void FileReader::release() {
  if (data_) ::munmap(const_cast<char*>(data_), static_cast<size_t>(size_));
  data_ = nullptr;
  size_ = 0;
}

size_t FileReader::readAt(uint64_t offset, char* buffer, size_t count) const {
  // Past this check the subtraction below cannot wrap. In a 12-byte file, a read of 10 bytes at
  // offset 8 copies 4.
  if (offset >= size_) return 0;
  size_t available = static_cast<size_t>(std::min<uint64_t>(count, size_ - offset));
  std::memcpy(buffer, data_ + offset, available);
  return available;
}

FileSystem::FileSystem(DriveMap drives, Durability durability)
    : drives_(std::move(drives)),
      durability_(durability),
      folders_(std::make_shared<CaseBlindFolders>()) {}

// Gives a host path even for something that does not exist yet, which creating files relies on.
// With only Data on disk, "C:\data\new\x" ends in Data/new/x: the existing part takes the disk's
// letter case, the rest stays as written.
std::optional<std::filesystem::path> FileSystem::toHost(const std::string& windowsPath) const {
  auto parsed = ParseWindowsPath(windowsPath);
  if (!parsed) return std::nullopt;
  auto root = drives_.folderOf(parsed->drive);
  if (!root) return std::nullopt;
  const auto append = [](std::string& path, std::string_view name) {
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
  };
  std::string host = root->native();
  const size_t rootLength = host.size();
  for (const std::string& component : parsed->components) append(host, component);
  // Most paths name what is there as written: one look settles them.
  if (parsed->components.empty() || PathExists(host.c_str())) return host;
  // Starts again from the drive's folder and settles one component at a time, since each listing
  // needs its parent's real name.
  host.resize(rootLength);
  bool parentExists = true;
  for (const std::string& component : parsed->components) {
    const size_t parentLength = host.size();
    append(host, component);
    if (!parentExists || PathExists(host.c_str())) continue;
    const std::string parent = host.substr(0, parentLength);
    if (auto existing = folders_->find(parent, component)) {
      host.resize(parentLength);
      append(host, *existing);
      continue;
    }
    // Nothing can exist below a missing folder, so the remaining components are appended without a
    // look at the disk.
    parentExists = false;
  }
  return host;
}

std::optional<std::filesystem::path> FileSystem::realPath(const std::string& windowsPath) const {
  auto host = toHost(windowsPath);
  if (!host) return std::nullopt;
  std::error_code error;
  // Resolves symbolic links in the part that exists and keeps a missing tail, so the file itself
  // need not be there.
  std::filesystem::path real = std::filesystem::weakly_canonical(*host, error);
  if (error) return std::nullopt;
  return real;
}

// Picks the drive whose folder lies deepest above the path. With Z: at / and D: at /media/cdrom,
// /media/cdrom/a.txt matches one component for Z: and three for D:, and becomes "D:\a.txt". On a
// tie the earlier letter stays.
std::optional<std::string> FileSystem::fromHost(const std::filesystem::path& hostPath) const {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(hostPath, error).lexically_normal();
  if (error) return std::nullopt;
  std::optional<std::string> best;
  size_t bestDepth = 0;
  for (const auto& [letter, folder] : drives_.letters()) {
    std::filesystem::path root = std::filesystem::absolute(folder, error).lexically_normal();
    if (error) continue;
    if (!root.has_filename()) root = root.parent_path();  // drop a trailing "/"
    auto rootPart = root.begin();
    auto pathPart = absolute.begin();
    size_t depth = 0;
    for (; rootPart != root.end() && pathPart != absolute.end() && *rootPart == *pathPart;
         ++rootPart, ++pathPart)
      ++depth;
    // Whole components are compared, so a drive at /media/cd does not claim /media/cdrom.
    if (rootPart != root.end() || (best && depth <= bestDepth)) continue;
    std::string windows = std::string(1, letter) + ":";
    for (; pathPart != absolute.end(); ++pathPart)
      if (!pathPart->empty()) windows += "\\" + pathPart->string();
    // The drive's folder itself becomes "D:\" rather than a bare "D:".
    if (windows.size() == 2) windows += "\\";
    best = windows;
    bestDepth = depth;
  }
  return best;
}

bool FileSystem::exists(const std::string& path, Visibility visibility) const {
  auto host = toHost(path);
  if (!host) return false;
  auto info = StatOf(*host);
  if (!info || !S_ISREG(info->st_mode)) return false;
  // A file with either the hidden or the system bit counts as hidden here.
  return visibility == Visibility::IncludingHidden || (StoredAttributes(*host) & kStoredBits) == 0;
}

bool FileSystem::folderExists(const std::string& path) const {
  auto host = toHost(path);
  if (!host) return false;
  auto info = StatOf(*host);
  return info && S_ISDIR(info->st_mode);
}

std::optional<std::string> FileSystem::readAll(const std::string& path) const {
  auto host = toHost(path);
  if (!host) return std::nullopt;
  return ReadHostFile(*host);
}

std::optional<uint64_t> FileSystem::fileSize(const std::string& path) const {
  auto host = toHost(path);
  if (!host) return std::nullopt;
  auto info = StatOf(*host);
  if (!info || !S_ISREG(info->st_mode)) return std::nullopt;
  return static_cast<uint64_t>(info->st_size);
}

std::optional<FileReader> FileSystem::openForReading(const std::string& path) const {
  auto host = toHost(path);
  if (!host) return std::nullopt;
  // Not blocking: a FIFO there opens at once and is refused as no file.
  int descriptor = ::open(host->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  struct stat info;
  std::optional<FileReader> reader;
  // Asked of the open descriptor, so size and identity belong to the very file that gets mapped,
  // even if the path is given to another file meanwhile.
  if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode)) {
    const auto size = static_cast<uint64_t>(info.st_size);
    const FileIdentity identity{static_cast<uint64_t>(info.st_dev),
                                static_cast<uint64_t>(info.st_ino), size,
                                info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec};
    // mmap refuses a length of zero, so an empty file gets a reader without a mapping.
    if (size == 0) {
      reader = FileReader(nullptr, 0, identity);
    } else if (void* data = ::mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_PRIVATE,
                                   descriptor, 0);
               data != MAP_FAILED) {
      reader = FileReader(static_cast<const char*>(data), size, identity);
    }
  }
  ::close(descriptor);  // the mapping stays valid
  return reader;
}

// The file may be missing, but its parent folder must exist.
std::optional<std::filesystem::path> FileSystem::writableTarget(const std::string& path) const {
  auto host = toHost(path);
  if (!host || !host->has_filename()) return std::nullopt;
  // Read-only has to be checked by hand: renaming over a file asks for write permission on its
  // folder, not on the file.
  if (auto info = StatOf(*host); info && (!S_ISREG(info->st_mode) || IsReadOnlyFile(*info)))
    return std::nullopt;
  auto parent = StatOf(host->parent_path());
  if (!parent || !S_ISDIR(parent->st_mode)) return std::nullopt;
  return host;
}

bool FileSystem::writeAll(const std::string& path, std::string_view bytes, Durability durability) {
  auto host = writableTarget(path);
  // A file system made Unsynced overrides the caller's choice; otherwise the argument stands.
  if (durability_ == Durability::Unsynced) durability = Durability::Unsynced;
  return host && WriteHostFileAtomically(*host, bytes, durability);
}

bool FileSystem::update(
    const std::string& path,
    const std::function<std::string(const std::optional<std::string>&)>& change) {
  auto host = writableTarget(path);
  return host && UpdateHostFileAtomically(*host, change, durability_);
}

bool FileSystem::remove(const std::string& path) {
  auto host = toHost(path);
  if (!host) return false;
  auto info = StatOf(*host);
  // unlink, too, looks only at the folder's permission, so a read-only file is refused here.
  if (!info || !S_ISREG(info->st_mode) || IsReadOnlyFile(*info)) return false;
  return ::unlink(host->c_str()) == 0;
}

// Holds the whole contents in memory and does not look at the source's attributes. An existing
// writable target is overwritten.
bool FileSystem::copy(const std::string& from, const std::string& to) {
  auto bytes = readAll(from);
  return bytes && writeAll(to, *bytes);
}

// Never overwrites another file, unlike replace().
bool FileSystem::rename(const std::string& from, const std::string& to) {
  auto source = toHost(from);
  auto target = toHost(to);
  if (!source || !target || !PathExists(source->c_str())) return false;
  if (*source == *target) {
    // Only the letter case changes: the target resolved to the source itself.
    auto parsed = ParseWindowsPath(to);
    if (!parsed || parsed->components.empty()) return false;
    // For a.txt renamed to A.TXT, toHost finds a.txt both times, so the new spelling is taken from
    // the path as given.
    target = source->parent_path() / parsed->components.back();
    if (*target == *source) return true;
  } else if (PathExists(target->c_str())) {
    return false;
  }
  return ::rename(source->c_str(), target->c_str()) == 0;
}

bool FileSystem::replace(const std::string& from, const std::string& to) {
  auto source = toHost(from);
  auto target = writableTarget(to);
  if (!source || !target) return false;
  auto info = StatOf(*source);
  // The target's name passes to the new file in one step. This fails when the two lie on different
  // file systems.
  return info && S_ISREG(info->st_mode) && ::rename(source->c_str(), target->c_str()) == 0;
}

void FileSystem::removeStaleTemporaries(const std::string& folder) {
  if (auto host = toHost(folder)) RemoveStaleTemporariesIn(*host);
}

bool FileSystem::createFolder(const std::string& path) {
  auto host = toHost(path);
  if (!host) return false;
  // Makes the last folder only; a missing parent or an existing name gives false.
  return ::mkdir(host->c_str(), 0777) == 0;
}

bool FileSystem::removeFolder(const std::string& path) {
  auto host = toHost(path);
  if (!host) return false;
  // Succeeds only for an empty folder.
  return ::rmdir(host->c_str()) == 0;
}

std::optional<uint32_t> FileSystem::getAttributes(const std::string& path) const {
  auto host = toHost(path);
  if (!host) return std::nullopt;
  auto info = StatOf(*host);
  if (!info) return std::nullopt;
  uint32_t stored = StoredAttributes(*host);
  if (S_ISDIR(info->st_mode))
    return kAttributeDirectory | (stored & (kStoredBits | kAttributeReadOnly));
  // A file with none of these bits gives 0, while a missing path gives no value.
  return (stored & kStoredBits) | (IsReadOnlyFile(*info) ? kAttributeReadOnly : 0);
}

bool FileSystem::setAttributes(const std::string& path, uint32_t attributes) {
  auto host = toHost(path);
  if (!host) return false;
  auto info = StatOf(*host);
  if (!info) return false;
  bool readOnly = (attributes & kAttributeReadOnly) != 0;
  if (S_ISDIR(info->st_mode)) {
    // A folder's read-only bit is only recorded: taking away its write permission would stop files
    // from being created inside.
    StoreAttributes(*host, attributes & (kStoredBits | kAttributeReadOnly));
    return true;
  }
  // Setting read-only takes write permission from everyone, clearing it returns it to the owner
  // alone: 0664 becomes 0444, then 0644.
  mode_t mode = readOnly ? (info->st_mode & ~mode_t{0222}) : (info->st_mode | S_IWUSR);
  if (::chmod(host->c_str(), mode & 07777) != 0) return false;
  StoreAttributes(*host, attributes & kStoredBits);
  return true;
}

std::vector<std::string> FileSystem::listFiles(const std::string& folder) const {
  std::vector<std::string> names;
  auto host = toHost(folder);
  if (!host) return names;
  DIR* directory = ::opendir(host->c_str());
  if (!directory) return names;
  while (dirent* entry = ::readdir(directory)) {
    // Follows links, so a link to a regular file is listed under the link's name.
    auto info = StatOf(*host / entry->d_name);
    if (info && S_ISREG(info->st_mode)) names.emplace_back(entry->d_name);
  }
  ::closedir(directory);
  // readdir promises no order; sorting by bytes makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace velora::platform
