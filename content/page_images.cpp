#include <vector>

#include "common/content_names.h"
#include "common/path_helpers.h"
#include "content/content_store.h"

namespace velora::content {

void FetchPageImages(ContentStore& store, const std::string& pagePath) {
  if (pagePath.empty()) return;
  // Names are fetched lower-cased, as content servers keep them; the page
  // still finds its own spelling, as file names are looked up without regard
  // to letter case.
  const std::string text = LowerCase(store.files.readAll(pagePath).value_or(""));
  constexpr std::string_view kSource = "src=\"";
  std::vector<std::string> names;
  for (size_t found = text.find(kSource); found != std::string::npos;
       found = text.find(kSource, found + 1)) {
    size_t valueStart = found + kSource.size();
    size_t valueEnd = text.find('"', valueStart);
    if (valueEnd == std::string::npos) break;  // an unterminated value names nothing
    std::string name = LeafName(std::string_view(text).substr(valueStart, valueEnd - valueStart));
    if (!IsPlainName(name)) continue;  // "..", a drive: no picture of the Images folder
    if (!ContainsIgnoringCase(names, name)) names.push_back(std::move(name));
  }
  for (const std::string& name : names) {
    FetchContentFile(store, store.state.ContentImagesPath + "/" + name);
    store.host.pumpEvents();
  }
}

}  // namespace velora::content
