/*
 * Overwrites the caller's strings in place with values from one section of the language file.
 */
#include "shell/language_texts.h"

#include "common/ini_text.h"
#include "shell/read_settings.h"

namespace velora::shell {

void ReadLanguageTexts(const platform::FileSystem& files, const SessionState& state,
                       const char* section,
                       std::initializer_list<std::pair<const char*, std::string*>> fields) {
  // With no language chosen, the fields keep their texts.
  if (state.LanguageFolder.empty()) return;
  const auto text = files.readAll(LanguageFilePath(state));
  if (!text) return;
  for (auto [key, field] : fields) {
    // An empty value counts as a missing key.
    std::string value = IniTextValue(*text, section, key);
    if (!value.empty()) *field = std::move(value);
  }
}

}  // namespace velora::shell
