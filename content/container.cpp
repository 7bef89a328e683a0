#include "content/container.h"

#include <zlib.h>

#include "platform/host/http_client.h"

namespace velora::content {
namespace {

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

ContainerTest IsContainerFile(const platform::FileSystem& files, const std::string& path) {
  if (!files.exists(path, platform::Visibility::IncludingHidden)) return {};
  auto reader = files.openForReading(path);
  if (!reader || reader->size() <= kContainerHeaderSize) return {};
  if (reader->size() > platform::kMaxDownloadBytes) return {};
  char header[kContainerHeaderSize];
  if (reader->readAt(0, header, sizeof header) != sizeof header) return {};
  if (std::string_view(header, kContainerMagic.size()) != kContainerMagic) return {};
  return {true, ReadInt32(header + kContainerMagic.size())};
}

int InflateBuffer(std::string& data, int32_t statedLength) {
  if (statedLength < 0 || statedLength > kMaxContainerLength) return Z_BUF_ERROR;
  std::string inflated(static_cast<size_t>(statedLength) + 1, '\0');
  uLongf length = static_cast<uLongf>(inflated.size());
  int status =
      uncompress(reinterpret_cast<Bytef*>(inflated.data()), &length,
                 reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()));
  if (status != Z_OK) return status;
  inflated.resize(length);
  data = std::move(inflated);
  return Z_OK;
}

bool UnpackContainer(platform::FileSystem& files, const std::string& source,
                     const std::string& target) {
  ContainerTest test = IsContainerFile(files, source);
  if (!test.isContainer) return false;
  std::string stream = files.readAll(source).value_or("");
  stream.erase(0, std::min(stream.size(), kContainerHeaderSize));
  // A stream that does not inflate gives an empty page, never the raw bytes.
  if (InflateBuffer(stream, test.statedLength) != Z_OK) stream.clear();
  files.writeAll(target, stream);
  return true;
}

std::string MakeContainer(std::string_view bytes) {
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
