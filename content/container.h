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

struct ContainerTest {
  bool isContainer = false;
  int32_t statedLength = 0;
};

// A container exists at the path (normal or hidden), is longer than 10 bytes,
// no longer than a download may be (kMaxDownloadBytes: a larger one is not
// read at all, as if it were not there) and begins with the magic (letter
// case matters).
ContainerTest IsContainerFile(const platform::FileSystem& files, const std::string& path);

// Inflates data (a zlib stream) into at most statedLength + 1 bytes. On 0
// (Z_OK) data holds the inflated bytes; otherwise data is unchanged and the
// zlib status is returned (Z_BUF_ERROR also for a length outside
// 0..kMaxContainerLength).
int InflateBuffer(std::string& data, int32_t statedLength);

// Unpacks the container at source into target (written atomically). False
// when source is no container: nothing is written. When the stream does not
// inflate, target becomes an empty file; the result is still true.
bool UnpackContainer(platform::FileSystem& files, const std::string& source,
                     const std::string& target);

// A container of bytes (for authors' tools and tests; the courseware never
// compresses).
std::string MakeContainer(std::string_view bytes);

}  // namespace velora::content
