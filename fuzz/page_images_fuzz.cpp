// The pictures of a page (copy route, content root C:\course, cache C:\app).
// Rules: whatever the page names, only files of the content's Images folder
// are copied, only into the cache's Images folder, under a name they have
// there (letter case aside), and no other file comes or goes.
#include <filesystem>
#include <set>

#include "common/path_helpers.h"
#include "content/content_store.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/scratch_baseline.h"
#include "platform/host/http_client.h"

using namespace velora;

namespace {

class QuietHost : public content::ContentHost {
 public:
  void setStatus(const std::string&) override {}
  void pumpEvents() override {}
  void stopSoundPlayer() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Scratch& scratch = fuzz::ScratchFiles();
  platform::FileSystem& files = scratch.files;
  static const std::set<std::string> pictures = {"a.jpg", "Kitab.JPG", "voice.gif"};
  static SessionState state = [&] {
    for (const char* folder : {"C:\\app", "C:\\course", "C:\\course\\Images", "C:\\secret"})
      files.createFolder(folder);
    for (const std::string& name : pictures)
      files.writeAll("C:\\course\\Images\\" + name, "picture " + name);
    files.writeAll("C:\\secret\\a.jpg", "outside");
    files.writeAll("C:\\course\\a.jpg", "outside");
    files.writeAll("C:\\app\\page.htm", "");
    SessionState s;
    s.AppFolder = "C:\\app\\";
    s.RealModeFlag = true;
    s.ContentRoot = "C:\\course";
    s.ContentSeparator = "\\";
    content::PrepareContentPaths(s, files);
    return s;
  }();
  static fuzz::ScratchBaseline baseline(scratch);
  files.writeAll("C:\\app\\page.htm", fuzz::Text(data, size));

  platform::HttpClient http;
  QuietHost host;
  content::ContentSession session;
  content::ContentStore store{state, files, http, host, session};
  content::FetchPageImages(store, "C:\\app\\page.htm");

  baseline.checkFilesMade([&](const std::string& file) {
    VELORA_FUZZ_CHECK(file.starts_with("app/Images/"));
    const std::string name = file.substr(11);
    bool known = false;
    for (const std::string& picture : pictures) known = known || EqualsIgnoringCase(picture, name);
    VELORA_FUZZ_CHECK(known);
    VELORA_FUZZ_CHECK(
        files.readAll("C:\\app\\Images\\" + name).value_or("").starts_with("picture "));
  });
  return 0;
}
