#pragma once
// SessionState fields by name, for scripted runs: "CurrentLesson",
// "LessonPages(3)". Values are written as the script prints them: truth values
// "true"/"false", numbers in decimal, texts as they are.
#include <optional>
#include <string>

#include "common/session_state.h"

namespace velora::tools {

// The field's value; nullopt for an unknown name or an index outside the table.
std::optional<std::string> ReadStateField(const SessionState& state, const std::string& name);
// False for an unknown name, an index outside the table or a value that does
// not convert.
bool WriteStateField(SessionState& state, const std::string& name, const std::string& value);

}  // namespace velora::tools
