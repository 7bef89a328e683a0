// ShapeCodePageText on the words of Debian's Arabic hunspell word list
// (converted to Windows-1256 here), side by side with ICU's u_shapeArabic
// (positional forms of the same words, UTF-16) and HarfBuzz shaping them with
// the Amiri font. Prints words per second of each and the ratios.
#include <benchmark/benchmark.h>
#include <hb.h>
#include <iconv.h>
#include <unicode/ushape.h>
#include <unicode/ustring.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "shaping/shaping.h"

namespace {

constexpr const char* kWordList = "/usr/share/hunspell/ar.dic";
constexpr const char* kAmiriFont = "/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf";

// The two lists run in step: the same index is the same word, so each benchmark shapes the same
// number of words in a pass.
struct Words {
  std::vector<std::string> cp1256;
  std::vector<std::u16string> utf16;  // the same words
};

// Accepts only words wholly within U+0600 to U+06FF. This also drops lines of ASCII digits, such
// as the word count that heads a hunspell list.
bool IsArabicWord(const std::u16string& word) {
  if (word.empty()) return false;
  for (char16_t c : word)
    if (c < 0x0600 || c > 0x06FF) return false;
  return true;
}

// UTF-16 never needs more units than UTF-8 has bytes, so the input's size is room enough: a word
// of four Arabic letters has 8 bytes and fills 4 units. Malformed input gives an empty string,
// which IsArabicWord then refuses.
std::u16string Utf16Of(const std::string& utf8) {
  std::u16string out(utf8.size(), u'\0');
  int32_t length = 0;
  UErrorCode error = U_ZERO_ERROR;
  u_strFromUTF8(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &length,
                utf8.data(), static_cast<int32_t>(utf8.size()), &error);
  if (U_FAILURE(error)) return u"";
  out.resize(length);
  return out;
}

// "" when the word has a character Windows-1256 lacks.
std::string Cp1256Of(iconv_t converter, const std::string& utf8) {
  std::string in = utf8, out(utf8.size() + 1, '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  size_t inLeft = in.size(), outLeft = out.size();
  // One converter serves the whole list, so it is put back to its initial state before each word,
  // whatever the last one left.
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return "";
  // outLeft is the room not used: 8 bytes in give a buffer of 9, 4 are written, 5 are left, and
  // the size becomes 4.
  out.resize(out.size() - outLeft);
  return out;
}

// Returns no words when the list or the converter cannot be opened. The benchmarks then skip
// themselves with an error.
Words LoadWords() {
  Words words;
  std::ifstream list(kWordList);
  iconv_t converter = iconv_open("CP1256", "UTF-8");
  if (!list || converter == reinterpret_cast<iconv_t>(-1)) return words;
  std::string line;
  while (std::getline(list, line)) {
    // A hunspell line may carry affix flags after a slash. Without a slash, find gives npos and
    // the whole line is kept.
    const std::string utf8 = line.substr(0, line.find('/'));
    std::u16string utf16 = Utf16Of(utf8);
    if (!IsArabicWord(utf16)) continue;
    std::string cp1256 = Cp1256Of(converter, utf8);
    if (cp1256.empty()) continue;
    // Both lists grow only here, after both conversions have succeeded, which keeps them in step.
    words.cp1256.push_back(std::move(cp1256));
    words.utf16.push_back(std::move(utf16));
  }
  iconv_close(converter);
  return words;
}

// Loaded once, at the first call. main makes that call before the benchmarks run, so reading the
// file is not timed.
const Words& TheWords() {
  static const Words words = LoadWords();
  return words;
}

// perPass is the number of words in one iteration; the library multiplies it by the iterations and
// divides by the time. With 50,000 words, 20 passes in 2 seconds give 500,000 words/s.
void CountWords(benchmark::State& state, std::size_t perPass) {
  state.counters["words/s"] = benchmark::Counter(static_cast<double>(perPass),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ShapeCodePageText(benchmark::State& state) {
  const auto& words = TheWords().cp1256;
  if (words.empty()) return state.SkipWithError("no word list at /usr/share/hunspell/ar.dic");
  for (auto _ : state)
    for (const std::string& word : words)
      benchmark::DoNotOptimize(velora::shaping::ShapeCodePageText(word));
  CountWords(state, words.size());
}

void BM_IcuShapeArabic(benchmark::State& state) {
  const auto& words = TheWords().utf16;
  if (words.empty()) return state.SkipWithError("no word list at /usr/share/hunspell/ar.dic");
  UChar shaped[256];
  for (auto _ : state) {
    for (const std::u16string& word : words) {
      // Must be fresh for each word: ICU functions do nothing when they are handed an error code
      // that already holds a failure.
      UErrorCode error = U_ZERO_ERROR;
      int32_t length = u_shapeArabic(
          reinterpret_cast<const UChar*>(word.data()), static_cast<int32_t>(word.size()), shaped,
          256, U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL, &error);
      benchmark::DoNotOptimize(length);
      benchmark::DoNotOptimize(shaped[0]);
    }
  }
  CountWords(state, words.size());
}

void BM_HarfBuzzAmiri(benchmark::State& state) {
  const auto& words = TheWords().utf16;
  if (words.empty()) return state.SkipWithError("no word list at /usr/share/hunspell/ar.dic");
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(kAmiriFont);
  if (blob == nullptr) return state.SkipWithError("Amiri (fonts-hosny-amiri) is not installed");
  // Face, font and buffer are made once before the loop, so only filling the buffer and shaping
  // are timed.
  hb_face_t* face = hb_face_create(blob, 0);
  hb_font_t* font = hb_font_create(face);
  hb_buffer_t* buffer = hb_buffer_create();
  for (auto _ : state) {
    for (const std::u16string& word : words) {
      // Shaping has turned the buffer's text into glyphs, so it is emptied before the next word.
      // That also drops direction, script and language, which is why they are set again each time.
      hb_buffer_clear_contents(buffer);
      hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(word.data()),
                          static_cast<int>(word.size()), 0, static_cast<int>(word.size()));
      hb_buffer_set_direction(buffer, HB_DIRECTION_RTL);
      hb_buffer_set_script(buffer, HB_SCRIPT_ARABIC);
      hb_buffer_set_language(buffer, hb_language_from_string("ar", -1));
      hb_shape(font, buffer, nullptr, 0);
      benchmark::DoNotOptimize(hb_buffer_get_length(buffer));
    }
  }
  hb_buffer_destroy(buffer);
  hb_font_destroy(font);
  hb_face_destroy(face);
  hb_blob_destroy(blob);
  CountWords(state, words.size());
}

// main looks the rates up by these names. Options that add to a benchmark's name, such as
// Iterations, would leave its ratio unprinted.
BENCHMARK(BM_ShapeCodePageText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcuShapeArabic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HarfBuzzAmiri)->Unit(benchmark::kMillisecond);

// Shows the runs as usual and keeps each one's words per second.
class RateKeeper : public benchmark::ConsoleReporter {
 public:
  RateKeeper() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    // Skipped runs never reach CountWords and leave no rate. A later run of the same name replaces
    // the earlier one.
    for (const Run& run : runs)
      if (auto found = run.counters.find("words/s");
          found != run.counters.end() && !run.error_occurred)
        rates[run.benchmark_name()] = found->second.value;
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> rates;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::printf("words: %zu from %s\n", TheWords().cp1256.size(), kWordList);
  RateKeeper reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto& rates = reporter.rates;
  auto ours = rates.find("BM_ShapeCodePageText");
  // Without our own rate, as when a filter leaves that benchmark out, there is nothing to compare.
  if (ours == rates.end()) return 0;
  // peer + 3 passes over "BM_". 6,000,000 words/s against 2,000,000 prints 3.00x, so above 1
  // ShapeCodePageText is the faster.
  for (const char* peer : {"BM_IcuShapeArabic", "BM_HarfBuzzAmiri"})
    if (auto found = rates.find(peer); found != rates.end() && found->second > 0)
      std::printf("ShapeCodePageText / %s: %.2fx (%.0f vs %.0f words/s)\n", peer + 3,
                  ours->second / found->second, ours->second, found->second);
  return 0;
}
