#pragma once
// Texts of a window from a section of the language file (Data\FOLDER.inf,
// FOLDER the chosen explanation language): each key the file has replaces
// its field's text; a key the file lacks keeps it.
#include <initializer_list>
#include <string>
#include <utility>

#include "common/session_state.h"
#include "platform/host/file_system.h"

namespace velora::shell {

void ReadLanguageTexts(const platform::FileSystem& files, const SessionState& state,
                       const char* section,
                       std::initializer_list<std::pair<const char*, std::string*>> fields);

}  // namespace velora::shell
