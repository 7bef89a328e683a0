#pragma once
// The compressed file container of lesson pages (".s"): the magic "VekrZS",
// the unpacked length as a signed 32-bit little-endian number, then one zlib
// stream.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host/file_system.h"

namespace velora::content {

inline constexpr std::string_view kContainerMagic = "VekrZS";
inline constexpr std::size_t kContainerHeaderSize = 10;
// A stated length above this (or below 0) is bad data: the inflate fails
// without allocating anything.
inline constexpr int32_t kMaxContainerLength = 256 << 20;

// Why a file gives no page (None: it gave one).
enum class ContainerFault {
  None,
  Missing,     // no file there
  Folder,      // a folder where the file should be
  Empty,       // 0 bytes
  TooLarge,    // longer than a download may be
  Unreadable,  // there, but it cannot be opened
  NoMagic,     // another kind of file (a page saved in another form, say)
  CutShort,    // the header cut short, or a stream that does not inflate
};

// Why, in English, for the technician's line.
std::string_view ContainerFaultText(ContainerFault fault);

struct ContainerTest {
  bool isContainer = false;
  int32_t statedLength = 0;
  ContainerFault fault = ContainerFault::Missing;  // None for a container
};

// A container exists at the path (normal or hidden), is longer than 10 bytes,
// no longer than a download may be (kMaxDownloadBytes: a larger one is not
// read at all, as if it were not there) and begins with the magic (letter
// case matters). A file of 10 bytes or fewer that begins as the magic does is
// a container cut short.
ContainerTest IsContainerFile(const platform::FileSystem& files, const std::string& path);

// Inflates data (a zlib stream) into at most statedLength + 1 bytes. On 0
// (Z_OK) data holds the inflated bytes; otherwise data is unchanged and the
// zlib status is returned (Z_BUF_ERROR also for a length outside
// 0..kMaxContainerLength).
int InflateBuffer(std::string& data, int32_t statedLength);

// Unpacks the container at source into target (written atomically, synced
// unless said): None.
// When source is no container, nothing is written and the fault says why.
// When the stream does not inflate, target becomes an empty file: CutShort.
ContainerFault UnpackContainer(platform::FileSystem& files, const std::string& source,
                               const std::string& target,
                               platform::Durability durability = platform::Durability::Synced);

// A container of bytes (for authors' tools and tests; the courseware never
// compresses).
std::string MakeContainer(std::string_view bytes);

}  // namespace velora::content
