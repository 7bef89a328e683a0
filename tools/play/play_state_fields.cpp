/*
 * Finds a SessionState value from its name in a script and reads or writes it as text. Both public
 * functions go through Locate, which turns the name into a typed pointer into the caller's state,
 * or monostate when nothing matches. The pointer's type then picks the Show or Parse overload, so
 * the conversion rules live in one place for plain fields and table elements alike. No state is
 * kept here beyond the constant name table.
 */
#include "tools/play/play_state_fields.h"

#include <array>
#include <charconv>
#include <span>
#include <utility>
#include <variant>

#include "tools/play/play_readout.h"

namespace velora::tools {
namespace {

using S = SessionState;
using Member = std::variant<bool S::*, int32_t S::*, std::string S::*>;

// Names a script can use without an index. Matching is exact, including case, and a field of a
// type other than bool, int32_t or std::string needs a new alternative in Member and Element, plus
// its own Show and Parse.
constexpr std::pair<const char*, Member> kFields[] = {
    {"AppFolder", &S::AppFolder},
    {"OriginalScreenWidth", &S::OriginalScreenWidth},
    {"OriginalScreenHeight", &S::OriginalScreenHeight},
    {"DisplayModeChanged", &S::DisplayModeChanged},
    {"HelpPageRequested", &S::HelpPageRequested},
    {"AlwaysUpdateFlag", &S::AlwaysUpdateFlag},
    {"NoDownloadFlag", &S::NoDownloadFlag},
    {"SetResolutionFlag", &S::SetResolutionFlag},
    {"CourseLevel", &S::CourseLevel},
    {"RealModeFlag", &S::RealModeFlag},
    {"ContentRoot", &S::ContentRoot},
    {"ContentSeparator", &S::ContentSeparator},
    {"RemoteContent", &S::RemoteContent},
    {"LanguageIndex", &S::LanguageIndex},
    {"LanguageFolder", &S::LanguageFolder},
    {"UiFontName", &S::UiFontName},
    {"UiFontSize", &S::UiFontSize},
    {"UiSmallFontSize", &S::UiSmallFontSize},
    {"ProgramTitle", &S::ProgramTitle},
    {"LanguageCaption", &S::LanguageCaption},
    {"MeaningCaption", &S::MeaningCaption},
    {"LessonCount", &S::LessonCount},
    {"CurrentLesson", &S::CurrentLesson},
    {"WorkingPagePath", &S::WorkingPagePath},
    {"CurrentPagePath", &S::CurrentPagePath},
    {"UnmarkedPage", &S::UnmarkedPage},
    {"ProgramNavigation", &S::ProgramNavigation},
    {"PictureExtension", &S::PictureExtension},
    {"SoundExtension", &S::SoundExtension},
    {"ExplanationExtension", &S::ExplanationExtension},
    {"ContentImagesPath", &S::ContentImagesPath},
    {"ContentSoundsPath", &S::ContentSoundsPath},
    {"ContentExpPath", &S::ContentExpPath},
    {"CacheRoot", &S::CacheRoot},
    {"CacheImagesPath", &S::CacheImagesPath},
    {"CacheSoundsPath", &S::CacheSoundsPath},
    {"CacheExpPath", &S::CacheExpPath},
    {"CacheExcPath", &S::CacheExcPath},
    {"CacheM1Path", &S::CacheM1Path},
    {"CacheLanguagePath", &S::CacheLanguagePath},
    {"ContentRootLength", &S::ContentRootLength},
    {"DownloadBusy", &S::DownloadBusy},
    {"StrokePointCount", &S::StrokePointCount},
    {"StrokePlayIndex", &S::StrokePlayIndex},
    {"WritingActive", &S::WritingActive},
    {"CurrentWritingText", &S::CurrentWritingText},
    {"CurrentSoundFile", &S::CurrentSoundFile},
    {"TranslationPopupOpen", &S::TranslationPopupOpen},
    {"PicturePopupOpen", &S::PicturePopupOpen},
};

// Tables: an element reference by index, or null outside the table.
using Element = std::variant<std::monostate, bool*, int32_t*, std::string*>;

// N comes from the array type, so the bounds follow the table's declared size. For a table of 10,
// indexes 0 to 9 give a pointer and -1 or 10 give monostate.
template <class T, size_t N>
Element At(std::array<T, N>& table, int index) {
  if (index < 0 || index >= static_cast<int>(N)) return std::monostate{};
  return &table[index];
}

// These tables are absent from kFields, so naming one without an index finds nothing.
Element TableElement(S& state, const std::string& table, int index) {
  if (table == "WindowLoaded") return At(state.WindowLoaded, index);
  if (table == "LanguageFolders") return At(state.LanguageFolders, index);
  if (table == "LessonTitles") return At(state.LessonTitles, index);
  if (table == "LessonPages") return At(state.LessonPages, index);
  if (table == "PageLayouts") return At(state.PageLayouts, index);
  return std::monostate{};
}

// "Name" or "Name(index)": a reference to the value, or monostate.
Element Locate(S& state, const std::string& name) {
  const size_t open = name.find('(');
  if (open != std::string::npos && name.back() == ')') {
    // The start value -1 covers input from which no index is stored: for "LessonPages()" the parse
    // ends at once at last, index stays -1 and At turns it down. An index too large for int ends
    // the same way.
    int index = -1;
    const char* first = name.data() + open + 1;
    const char* last = name.data() + name.size() - 1;
    // Parsing must reach the closing bracket. "LessonPages(3)" leaves index 3, while
    // "LessonPages(3x)" stops at the x and is refused.
    if (std::from_chars(first, last, index).ptr != last) return std::monostate{};
    return TableElement(state, name.substr(0, open), index);
  }
  for (const auto& [fieldName, member] : kFields) {
    if (name != fieldName) continue;
    // Binds the member pointer to this state. The result points into the caller's object, so it is
    // valid only as long as that object.
    return std::visit([&](auto pointer) -> Element { return &(state.*pointer); }, member);
  }
  return std::monostate{};
}

// Texts come back bare; a caller that wants quotes adds them.
std::string Show(bool value) { return Flag(value); }
std::string Show(int32_t value) { return std::to_string(value); }
std::string Show(const std::string& value) { return value; }

// Just the two exact words are accepted; "True" or "1" is refused and out keeps its old value.
bool Parse(const std::string& text, bool& out) {
  if (text != "true" && text != "false") return false;
  out = text == "true";
  return true;
}
bool Parse(const std::string& text, int32_t& out) {
  const char* last = text.data() + text.size();
  // The empty check is needed because parsing an empty text also stops at last and would look like
  // success.
  return !text.empty() && std::from_chars(text.data(), last, out).ptr == last;
}
bool Parse(const std::string& text, std::string& out) {
  out = text;
  return true;
}

}  // namespace

std::optional<std::string> ReadStateField(const SessionState& state, const std::string& name) {
  // Locate hands out writable pointers for both directions. The cast is confined to this function,
  // which just reads through the result.
  Element element = Locate(const_cast<SessionState&>(state), name);
  return std::visit(
      [](auto pointer) -> std::optional<std::string> {
        // The branch has to be decided at compile time, since a monostate cannot be dereferenced.
        if constexpr (std::is_same_v<decltype(pointer), std::monostate>) return std::nullopt;
        else return Show(*pointer);
      },
      element);
}

bool WriteStateField(SessionState& state, const std::string& name, const std::string& value) {
  Element element = Locate(state, name);
  return std::visit(
      [&](auto pointer) {
        if constexpr (std::is_same_v<decltype(pointer), std::monostate>) return false;
        else return Parse(value, *pointer);
      },
      element);
}

}  // namespace velora::tools
