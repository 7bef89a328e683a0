// The settings read: Data\Vek.ini of the program folder, with the language
// file of English beside it. Rules: every language folder is empty or one
// plain folder name; the separator follows the content root; the level read
// from a valid file is at least 1.
#include "common/content_names.h"
#include "fuzz/fuzz_support.h"
#include "shell/read_settings.h"

using namespace velora;

namespace {

class NoDisplay : public shell::SettingsDisplay {
 public:
  void setShowLinkLabel(bool) override {}
  void applyLanguageCaptions() override { ++applied; }
  int applied = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Scratch& scratch = fuzz::ScratchFiles();
  static const bool prepared = [&] {
    scratch.files.createFolder("C:\\app");
    scratch.files.createFolder("C:\\app\\Data");
    return scratch.files.writeAll(
        "C:\\app\\Data\\Eng.inf",
        "[VekSettings]\r\nFont=Tahoma\r\nFontSize=14\r\nFontSmallSize=10\r\n");
  }();
  VELORA_FUZZ_CHECK(prepared);
  scratch.files.writeAll("C:\\app\\Data\\Vek.ini", fuzz::Text(data, size));
  SessionState state;
  state.AppFolder = "C:\\app\\";
  NoDisplay display;
  shell::ReadSettings(state, scratch.files, display);
  for (const std::string& folder : state.LanguageFolders)
    VELORA_FUZZ_CHECK(folder.empty() || IsPlainName(folder));
  VELORA_FUZZ_CHECK(state.LanguageFolder.empty() || IsPlainName(state.LanguageFolder));
  VELORA_FUZZ_CHECK((state.ContentSeparator == "/") == state.RemoteContent);
  if (display.applied > 0)
    VELORA_FUZZ_CHECK(state.UiFontName == "Tahoma" && state.CourseLevel >= 1);
  return 0;
}
