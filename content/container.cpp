/*
 * Recognises, unpacks and builds containers: a magic text, the unpacked length in four bytes, then
 * a zlib stream. UnpackContainer has IsContainerFile check the header, passes the stated length
 * and the rest of the file to InflateBuffer, and writes the outcome to the target. MakeContainer
 * lays out the same format from plain bytes.
 */
#include "content/container.h"

#include <zlib.h>

#include <algorithm>

#include "platform/host/http_client.h"

namespace velora::content {
namespace {

// Takes the least significant byte first, whatever the machine's own order: the bytes 01 02 00 00
// give 513. The cast to uint8_t keeps a byte above 0x7F from being sign-extended over the others.
int32_t ReadInt32(const char* bytes) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[i]);
  return static_cast<int32_t>(value);
}

void AppendInt32(std::string& out, int32_t value) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF));
}

}  // namespace

std::string_view ContainerFaultText(ContainerFault fault) {
  switch (fault) {
    case ContainerFault::None:
      return "a container";
    case ContainerFault::Missing:
      return "no such file";
    case ContainerFault::Folder:
      return "a folder, not a file";
    case ContainerFault::Empty:
      return "an empty file";
    case ContainerFault::TooLarge:
      return "larger than the read cap";
    case ContainerFault::Unreadable:
      return "cannot be opened";
    case ContainerFault::NoMagic:
      return "no container: it does not begin with VekrZS";
    case ContainerFault::CutShort:
      break;
  }
  return "a container cut short or corrupt: its stream does not inflate";
}

ContainerTest IsContainerFile(const platform::FileSystem& files, const std::string& path) {
  using enum ContainerFault;
  if (!files.exists(path, platform::Visibility::IncludingHidden))
    return {.fault = files.folderExists(path) ? Folder : Missing};
  auto reader = files.openForReading(path);
  if (!reader) return {.fault = Unreadable};
  if (reader->size() == 0) return {.fault = Empty};
  if (reader->size() > platform::kMaxDownloadBytes) return {.fault = TooLarge};
  char header[kContainerHeaderSize];
  const size_t read = reader->readAt(0, header, sizeof header);
  // Compares just the bytes that were read, so a short file that begins like the magic is reported
  // as cut short, not as lacking the magic.
  const size_t compared = std::min(read, kContainerMagic.size());
  if (std::string_view(header, compared) != kContainerMagic.substr(0, compared))
    return {.fault = NoMagic};
  if (read != sizeof header || reader->size() == kContainerHeaderSize) return {.fault = CutShort};
  return {true, ReadInt32(header + kContainerMagic.size()), None};
}

// The output grows as the stream inflates (from a small buffer, doubling), so
// a header that states a large length allocates only what the stream gives.
int InflateBuffer(std::string& data, int32_t statedLength) {
  if (statedLength < 0 || statedLength > kMaxContainerLength) return Z_BUF_ERROR;
  constexpr size_t kFirstBuffer = 64 << 10;
  const size_t limit = static_cast<size_t>(statedLength) + 1;
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return Z_MEM_ERROR;
  stream.next_in = reinterpret_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  std::string inflated(std::min(limit, kFirstBuffer), '\0');
  int status = Z_OK;
  while (status == Z_OK) {
    if (stream.total_out == inflated.size()) {
      if (inflated.size() == limit) break;  // more than the stated length
      // The buffer doubles but stops at limit: a stated length of 200000 gives 65536, then 131072,
      // then 200001 bytes.
      inflated.resize(std::min(limit, inflated.size() * 2));
    }
    // Set anew on each pass, since resize may have moved the buffer that next_out pointed into.
    stream.next_out = reinterpret_cast<Bytef*>(inflated.data() + stream.total_out);
    stream.avail_out = static_cast<uInt>(inflated.size() - stream.total_out);
    // Once the input is used up and nothing more can be produced, inflate returns Z_BUF_ERROR,
    // which ends the loop for a stream cut short.
    status = inflate(&stream, Z_NO_FLUSH);
  }
  const size_t length = stream.total_out;
  inflateEnd(&stream);
  if (status == Z_OK) return Z_BUF_ERROR;  // more than the stated length
  // A stream cut short (no input left) or bad, as uncompress tells them.
  if (status != Z_STREAM_END)
    return status == Z_BUF_ERROR || status == Z_NEED_DICT ? Z_DATA_ERROR : status;
  inflated.resize(length);
  // data is replaced only on success; after a failure the caller still holds the packed bytes,
  // which is why UnpackContainer clears them itself.
  data = std::move(inflated);
  return Z_OK;
}

ContainerFault UnpackContainer(platform::FileSystem& files, const std::string& source,
                               const std::string& target, platform::Durability durability) {
  ContainerTest test = IsContainerFile(files, source);
  // A source refused here leaves target untouched. Past this point target is written even when the
  // stream fails to inflate.
  if (!test.isContainer) return test.fault;
  std::string stream = files.readAll(source).value_or("");
  stream.erase(0, std::min(stream.size(), kContainerHeaderSize));
  // A stream that does not inflate gives an empty page, never the raw bytes.
  const bool inflated = InflateBuffer(stream, test.statedLength) == Z_OK;
  if (!inflated) stream.clear();
  files.writeAll(target, stream, durability);
  return inflated ? ContainerFault::None : ContainerFault::CutShort;
}

std::string MakeContainer(std::string_view bytes) {
  // compressBound gives the most room the stream can need; compress2 then stores the real size in
  // length, and the string is cut to it.
  uLongf length = compressBound(static_cast<uLong>(bytes.size()));
  std::string stream(length, '\0');
  compress2(reinterpret_cast<Bytef*>(stream.data()), &length,
            reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()), 9);
  stream.resize(length);
  std::string container(kContainerMagic);
  AppendInt32(container, static_cast<int32_t>(bytes.size()));
  return container + stream;
}

}  // namespace velora::content
