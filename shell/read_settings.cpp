/*
 * Fills SessionState from two ini files, the settings file first and then the language file that
 * its Lang key picks. That order is fixed, because the language file's path is built from
 * LanguageFolder, which is known only once the settings have been read. The readers return the key
 * that stopped them, or an empty string, and store fields as they go, so a stop leaves earlier
 * fields changed. The display learns of the link label midway and of the captions only after a
 * complete read. SettingsFileDamaged then judges the returned key.
 */
#include "shell/read_settings.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "common/content_names.h"
#include "common/path_helpers.h"
#include "platform/formats/ini_file.h"

namespace velora::shell {
namespace {

constexpr char kSettingsSection[] = "VekSetting";
constexpr char kFontSection[] = "VekSettings";
constexpr char kStringSection[] = "MainString";
constexpr char kDefaultContentRoot[] = "c:\\Tavri";
// Slots 1 to 8 are filled from the file, but Lang is checked against the size of LanguageFolders,
// so the two limits are separate.
constexpr int kLanguageSlots = 8;
constexpr int kLessonTitleSlots = 40;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the number at the start of text (after blanks): sign, digits,
// fraction, exponent; 0 when text does not start with one.
size_t LeadingNumberLength(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  // A digit on either side of the point is enough: "5." and ".5" are numbers, a lone "." is not.
  if (i < text.size() && text[i] == '.')
    for (++i; i < text.size() && IsDigit(text[i]); ++i) ++digits;
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    // The exponent is scanned ahead and taken only when it has a digit, so "2e+" has length 1 and
    // "4e0" has length 3.
    size_t exponent = i + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    if (exponent < text.size() && IsDigit(text[exponent])) {
      i = exponent;
      while (i < text.size() && IsDigit(text[i])) ++i;
    }
  }
  return i;
}

// Cutting at length keeps strtod from accepting forms the scan does not, such as hexadecimal:
// "0x10" is passed on as "0".
double NumberOf(std::string_view text, size_t length) {
  return std::strtod(std::string(text.substr(0, length)).c_str(), nullptr);
}

// True/False in any letter case, or a number (0 is false).
std::optional<bool> ToTruthValue(const std::string& text) {
  if (EqualsIgnoringCase(text, "true")) return true;
  if (EqualsIgnoringCase(text, "false")) return false;
  size_t length = LeadingNumberLength(text);
  // The number must fill the whole text: "1 x" has length 1 of 3 and is no truth value.
  if (length == 0 || length != text.size()) return std::nullopt;
  return NumberOf(text, length) != 0;
}

std::optional<int32_t> ToInt32(double value) {
  // The range is checked before the cast, because converting an out-of-range double is undefined.
  // The negated form turns away NaN as well.
  if (!(value >= std::numeric_limits<int32_t>::min() &&
        value <= std::numeric_limits<int32_t>::max()))
    return std::nullopt;
  return static_cast<int32_t>(value);
}

// The leading number (0 when there is none), halves rounded to even.
std::optional<int32_t> ToLevel(const std::string& text) {
  size_t length = LeadingNumberLength(text);
  // nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5
  // gives 4. Text after the number is ignored, so "1.5abc" gives 2.
  return ToInt32(length == 0 ? 0.0 : std::nearbyint(NumberOf(text, length)));
}

// Derives both fields from ContentRoot, so it must run again whenever the root changes.
void SetContentSeparator(SessionState& state) {
  const bool local = IsLocalContentRoot(state.ContentRoot);
  state.ContentSeparator = local ? "\\" : "/";
  state.RemoteContent = !local;
}

// Reads the settings file's keys up to RealMode; the key whose conversion
// fails, else empty.
std::string ReadSettingsFile(SessionState& state, const platform::FileSystem& files,
                             const std::string& file, bool& showLink) {
  auto value = [&](const char* key) { return ReadIniValue(files, file, kSettingsSection, key); };
  for (auto [key, field] : {std::pair{"AlwaysUpdate", &state.AlwaysUpdateFlag},
                            std::pair{"Nodownload", &state.NoDownloadFlag},
                            std::pair{"SetResolution", &state.SetResolutionFlag}}) {
    auto truth = ToTruthValue(value(key));
    // Empty text is no truth value either, so a flag without a value ends the read here.
    if (!truth) return key;
    *field = *truth;
  }
  auto level = ToLevel(value("Level"));
  if (!level) return "Level";
  state.CourseLevel = *level;
  auto show = ToTruthValue(value("ShowLink"));
  if (!show) return "ShowLink";
  showLink = *show;
  // RealMode cannot end the read: anything but "true" in some letter case counts as false, even
  // "1".
  state.RealModeFlag = LowerCase(value("RealMode")) == "true";
  // Without RealMode the root is AppFolder less its last character, so "C:\app\" gives "C:\app".
  // AppFolder must therefore end with its separator; an empty one gives an empty root.
  state.ContentRoot =
      state.RealModeFlag
          ? value("URLPath")
          : state.AppFolder.substr(0, state.AppFolder.empty() ? 0 : state.AppFolder.size() - 1);
  return "";
}

// Reads the language file; the key of a size that is not a whole number, else
// empty.
std::string ReadLanguageFile(SessionState& state, const platform::FileSystem& files,
                             const std::string& file) {
  // The font name is stored before the sizes are checked, so a bad size still leaves the new name
  // behind.
  state.UiFontName = ReadIniValue(files, file, kFontSection, "Font");
  for (auto [key, field] : {std::pair{"FontSize", &state.UiFontSize},
                            std::pair{"FontSmallSize", &state.UiSmallFontSize}}) {
    auto size = ParseWholeNumber(ReadIniValue(files, file, kFontSection, key));
    if (!size) return key;
    *field = *size;
  }
  state.ProgramTitle = ReadIniValue(files, file, kStringSection, "ProgName");
  state.LanguageCaption = ReadIniValue(files, file, kStringSection, "Lang");
  state.MeaningCaption = ReadIniValue(files, file, kStringSection, "Meaning");
  for (int i = 1; i <= kLessonTitleSlots; ++i)
    state.LessonTitles[i] = ReadIniValue(files, file, kStringSection, "Lesson" + std::to_string(i));
  return "";
}

}  // namespace

std::string SettingsFilePath(const SessionState& state) {
  return state.AppFolder + "Data\\Vek.ini";
}

std::string LanguageFilePath(const SessionState& state) {
  return state.AppFolder + "Data\\" + state.LanguageFolder + ".inf";
}

std::string ReadSettings(SessionState& state, const platform::FileSystem& files,
                         SettingsDisplay& display) {
  const std::string settingsFile = SettingsFilePath(state);
  bool showLink = false;
  if (files.exists(settingsFile, platform::Visibility::IncludingHidden)) {
    if (std::string stop = ReadSettingsFile(state, files, settingsFile, showLink); !stop.empty())
      return stop;
  } else {
    // These defaults stand in for the whole settings file, and showLink stays false. The Lang keys
    // below are still looked up, and without a Lang value the read ends there.
    state.ContentRoot = kDefaultContentRoot;
    state.RealModeFlag = true;
    state.AlwaysUpdateFlag = false;
    state.NoDownloadFlag = true;
    state.SetResolutionFlag = true;
    state.CourseLevel = 1;
  }
  display.setShowLinkLabel(showLink);
  // Level 0 also comes from text with no leading number and from values such as 0.4. Negative
  // levels pass unchanged.
  if (state.CourseLevel == 0) state.CourseLevel = 1;
  SetContentSeparator(state);

  // The display names LangName1..8 are not used by any window, so not read.
  // A language folder is one folder name; any other value names no language.
  for (int i = 1; i <= kLanguageSlots; ++i) {
    std::string folder =
        ReadIniValue(files, settingsFile, kSettingsSection, "Lang" + std::to_string(i));
    state.LanguageFolders[i] = IsPlainName(folder) ? std::move(folder) : std::string();
  }
  auto language = ParseWholeNumber(ReadIniValue(files, settingsFile, kSettingsSection, "Lang"));
  // This check guards the index into LanguageFolders below. On failure LanguageIndex and
  // LanguageFolder keep their old values, although the folder slots are already new.
  if (!language || *language < 0 || *language >= static_cast<int32_t>(state.LanguageFolders.size()))
    return "Lang";
  state.LanguageIndex = *language;
  state.LanguageFolder = state.LanguageFolders[*language];

  const std::string languageFile = LanguageFilePath(state);
  if (std::string stop = ReadLanguageFile(state, files, languageFile); !stop.empty()) return stop;
  display.applyLanguageCaptions();
  return "";
}

bool SettingsFileDamaged(const SessionState& state, const platform::FileSystem& files,
                         const std::string& stop) {
  const std::string settingsFile = SettingsFilePath(state);
  if (files.folderExists(settingsFile)) return true;
  // FontSize and FontSmallSize are the keys that can stop the language file's read. Settings keys
  // do not begin with "Font", so the prefix tells the two files apart.
  const bool languageFileKey = stop.starts_with("Font");
  return !stop.empty() && !languageFileKey &&
         files.exists(settingsFile, platform::Visibility::IncludingHidden);
}

}  // namespace velora::shell
