// Page containers: "VekrZS", the stated length, a zlib stream.
// Rules: a file without the magic is no container and writes nothing, and
// unpacking says why as the test does; a container gives a page of at most
// the stated length, or an empty page when its stream does not inflate (cut
// short); a page packed again unpacks to itself.
#include "content/container.h"
#include "fuzz/fuzz_support.h"

using namespace velora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Scratch& scratch = fuzz::ScratchFiles();
  platform::FileSystem& files = scratch.files;
  files.writeAll("C:\\in.s", fuzz::Text(data, size));
  files.remove("C:\\out.htm");
  using content::ContainerFault;
  const content::ContainerTest test = content::IsContainerFile(files, "C:\\in.s");
  const ContainerFault fault = content::UnpackContainer(files, "C:\\in.s", "C:\\out.htm");
  VELORA_FUZZ_CHECK(test.isContainer == (test.fault == ContainerFault::None));
  if (!test.isContainer) {
    VELORA_FUZZ_CHECK(fault == test.fault);
    VELORA_FUZZ_CHECK(!files.exists("C:\\out.htm", platform::Visibility::IncludingHidden));
    return 0;
  }
  VELORA_FUZZ_CHECK(fault == ContainerFault::None || fault == ContainerFault::CutShort);
  const std::string page = files.readAll("C:\\out.htm").value_or("-");
  VELORA_FUZZ_CHECK(fault == ContainerFault::None || page.empty());
  VELORA_FUZZ_CHECK(test.statedLength >= 0 || page.empty());
  VELORA_FUZZ_CHECK(page.size() <= static_cast<size_t>(std::max(test.statedLength, 0)) + 1);
  files.writeAll("C:\\again.s", content::MakeContainer(page));
  VELORA_FUZZ_CHECK(content::UnpackContainer(files, "C:\\again.s", "C:\\again.htm") ==
                    content::ContainerFault::None);
  VELORA_FUZZ_CHECK(files.readAll("C:\\again.htm") == page);
  return 0;
}
