// Content store figures: the last entry of a full pack (its entry table read
// once and kept, as in a session), a 100 KB page, and a cache hit.
#include <benchmark/benchmark.h>

#include <random>

#include "content/container.h"
#include "content/content_store.h"
#include "content/pack.h"
#include "testing/temp_folder.h"

namespace velora::content {
namespace {

// Each benchmark sets up its input in a temporary folder and times one content call in the state
// loop. The pack and container runs then read the written file back outside the timing and report
// an error when it differs from the source text. PageText makes the bodies for those two; the
// cache-hit run needs a whole ContentStore, and QuietHost fills its host place with callbacks that
// do nothing.
class QuietHost : public ContentHost {
 public:
  void setStatus(const std::string&) override {}
  void pumpEvents() override {}
  void stopSoundPlayer() override {}
};

// The fixed seed gives the same text for the same size in every run, so timings stay comparable.
std::string PageText(size_t size) {
  std::mt19937 random(7);
  const std::string words[] = {"<p>",    "alif ",          "ba ", "ta ", "tha ",
                               "</p>\n", "<a href=\"x\">", "</a>"};
  std::string text;
  while (text.size() < size) text += words[random() % std::size(words)];
  // The last word may overshoot the size; the cut makes the length exact, even in the middle of a
  // tag.
  text.resize(size);
  return text;
}

void BM_ExtractLastOf20000(benchmark::State& state) {
  testing::TempFolder temp;
  platform::FileSystem files = testing::TestFileSystem(temp);
  std::vector<PackEntry> entries;
  for (int i = 0; i < kPackMaxEntries; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "du1_%05d.wav", i);
    // Body sizes cycle from 200 to 1999 bytes: entry 1799 has 1999, entry 1800 has 200 again.
    entries.push_back({name, PageText(200 + i % 1800)});
  }
  // The temporary folder's c/Sw is the file that the code under test opens as C:\Sw.
  temp.write("c/Sw", BuildPack(entries, 16, true));
  const std::string last = entries.back().name;
  for (auto _ : state)
    benchmark::DoNotOptimize(ExtractFromPack(files, "C:\\Sw", last, "C:\\out.wav"));
  if (*files.readAll("C:\\out.wav") != entries.back().body) state.SkipWithError("wrong body");
}
BENCHMARK(BM_ExtractLastOf20000)->Unit(benchmark::kMicrosecond);

void BM_UnpackContainer100KB(benchmark::State& state) {
  testing::TempFolder temp;
  platform::FileSystem files = testing::TestFileSystem(temp);
  const std::string page = PageText(100 * 1024);
  temp.write("c/page.s", MakeContainer(page));
  for (auto _ : state)
    benchmark::DoNotOptimize(UnpackContainer(files, "C:\\page.s", "C:\\page.htm"));
  if (*files.readAll("C:\\page.htm") != page) state.SkipWithError("wrong page");
  // Counts the unpacked page, not the container, so the rate is in bytes of page text.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_UnpackContainer100KB)->Unit(benchmark::kMicrosecond);

void BM_FetchContentFileCacheHit(benchmark::State& state) {
  testing::TempFolder temp;
  platform::FileSystem files = testing::TestFileSystem(temp);
  temp.write("c/app/Images/alif.jpg", "cached picture");
  SessionState session;
  session.AppFolder = "C:\\app\\";
  session.RealModeFlag = true;
  session.ContentRoot = "D:\\course";
  session.ContentSeparator = "\\";
  PrepareContentPaths(session, files);
  platform::HttpClient http;
  QuietHost host;
  ContentSession contentSession;
  ContentStore store{session, files, http, host, contentSession};
  // The name asked for is in upper case while the file on disk is alif.jpg, so a hit depends on
  // matching without regard to case.
  const std::string name = session.ContentImagesPath + "/ALIF.JPG";
  for (auto _ : state) benchmark::DoNotOptimize(FetchContentFile(store, name));
}
BENCHMARK(BM_FetchContentFileCacheHit)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velora::content

BENCHMARK_MAIN();
