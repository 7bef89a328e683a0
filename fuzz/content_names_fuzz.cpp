// Content names through FetchContentFile on the copy and pack routes. Input:
// the part of the name after the content root. Rules: the cache path is ""
// or inside the cache root; only files of the content tree (or of the packs)
// are cached, only inside the cache root; the status is set and cleared
// around every retrieval, never left busy.
#include <filesystem>
#include <set>

#include "common/content_names.h"
#include "content/content_store.h"
#include "content/pack.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/scratch_baseline.h"
#include "platform/host/http_client.h"

using namespace velora;

namespace {

class StatusHost : public content::ContentHost {
 public:
  void setStatus(const std::string& caption) override { status = caption; }
  void pumpEvents() override {}
  void stopSoundPlayer() override {}
  std::string status;
};

SessionState Route(platform::FileSystem& files, bool packs) {
  SessionState s;
  s.AppFolder = "C:\\app\\";
  s.RealModeFlag = !packs;
  s.ContentRoot = packs ? "C:\\app" : "C:\\course";
  s.ContentSeparator = "\\";
  content::PrepareContentPaths(s, files);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Scratch& scratch = fuzz::ScratchFiles();
  platform::FileSystem& files = scratch.files;
  static const bool prepared = [&] {
    for (const char* folder : {"C:\\app", "C:\\app\\Data", "C:\\course", "C:\\course\\Images",
                               "C:\\course\\Exp", "C:\\course\\m1", "C:\\secret"})
      files.createFolder(folder);
    files.writeAll("C:\\course\\Images\\a.jpg", "picture");
    files.writeAll("C:\\course\\Exp\\kitab", "book");
    files.writeAll("C:\\course\\m1\\l1p1.s", "page");
    files.writeAll("C:\\secret\\x", "outside");
    files.writeAll("C:\\app\\Data\\I", content::BuildPack({{"a.jpg", "picture"}}, 3, true));
    files.writeAll("C:\\app\\Data\\E", content::BuildPack({{"kitab", "book"}}, 3, true));
    return true;
  }();
  VELORA_FUZZ_CHECK(prepared);
  // Each route's state, its cache folders made, and the files before any run.
  static const SessionState routes[] = {Route(files, false), Route(files, true)};
  static fuzz::ScratchBaseline baseline(scratch);
  const std::string relative(fuzz::Text(data, size).substr(0, 512));
  for (bool packs : {false, true}) {
    const std::string cacheFolder = packs ? "~temp/t~101/" : "app/";
    SessionState state = routes[packs];
    platform::HttpClient http;
    StatusHost host;
    content::ContentSession session;
    content::ContentStore store{state, files, http, host, session};
    const std::string path = content::FetchContentFile(store, state.ContentRoot + relative);
    VELORA_FUZZ_CHECK(host.status.empty() && !state.DownloadBusy);
    if (!path.empty()) {
      VELORA_FUZZ_CHECK(path.starts_with(state.CacheRoot));
      VELORA_FUZZ_CHECK(path.size() == state.CacheRoot.size() ||
                        path[state.CacheRoot.size()] == '\\');
      VELORA_FUZZ_CHECK(StaysInside(std::string_view(path).substr(state.CacheRoot.size())));
    }
    baseline.checkFilesMade([&](const std::string& file) {
      VELORA_FUZZ_CHECK(file.starts_with(cacheFolder));
      const std::string body = files.readAll("C:\\" + file).value_or("");
      VELORA_FUZZ_CHECK(body == "picture" || body == "book" || body == "page");
    });
  }
  return 0;
}
