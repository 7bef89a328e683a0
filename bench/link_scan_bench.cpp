// The link scan of a page whose one anchor holds many tags: the time per byte
// stays the same as the page grows (the scan is linear in the page's length),
// also when the anchor has no "href" and its case-blind search runs to the end.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "navigation/link_list.h"

namespace velora::navigation {
namespace {

// One anchor whose text is `tags` empty bold elements around a word each.
std::string PageWithTagsInOneAnchor(std::string_view openingTag, int64_t tags) {
  std::string page = "<html><body>" + std::string(openingTag);
  for (int64_t i = 0; i < tags; ++i) page += "<b>k</b>";
  return page + "</a></body></html>";
}

void ScanLinksManyTagsInOneAnchor(benchmark::State& state, std::string_view openingTag,
                                  std::string_view href) {
  const std::string page = PageWithTagsInOneAnchor(openingTag, state.range(0));
  LinkList list;
  for (auto _ : state) {
    ScanLinks(list, page);
    benchmark::DoNotOptimize(list.LinkCount);
  }
  if (list.LinkCount != 1 || list.Entries[1].Href != href ||
      list.Entries[1].LinkText != std::string(state.range(0), 'k'))
    state.SkipWithError("wrong link list");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK_CAPTURE(ScanLinksManyTagsInOneAnchor, WithHref, R"(<a ily="x" href="kitab">)", "kitab")
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(450'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ScanLinksManyTagsInOneAnchor, WithoutHref, R"(<a ily="x">)", "-")
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velora::navigation

BENCHMARK_MAIN();
