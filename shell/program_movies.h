#pragma once
// The movies of the program folder's Data, by the window that plays them.
// Each is a file NAME.Dll; card movies and the letter pop-up's letter movies
// (1.Dll to 28.Dll) are named by the course's pages instead.
#include <array>
#include <string>
#include <string_view>

namespace velora::movies {

inline constexpr char kTitle[] = "fpage";           // the title screen's menu
inline constexpr char kTitleLoop[] = "ilys";        // the title screen's looping picture
inline constexpr char kTitleAssistant[] = "amily";  // the title screen's assistant
inline constexpr char kToolbar[] = "but";           // the main window's toolbar
inline constexpr char kPagePanel[] = "01";          // the main window's side panel
inline constexpr char kSpeaking[] = "amily2";       // the speaking window's assistant

struct ProgramMovie {
  std::string_view name;
  std::string_view user;
};

// The movies every course's program folder holds.
inline constexpr std::array<ProgramMovie, 6> kProgramMovies{{
    {kTitle, "the title screen"},
    {kTitleLoop, "the title screen"},
    {kTitleAssistant, "the title screen"},
    {kToolbar, "the main window's toolbar"},
    {kPagePanel, "the main window's side panel"},
    {kSpeaking, "the speaking window"},
}};

// programPath\Data\NAME.Dll (programPath without its closing "\").
inline std::string MovieFile(const std::string& programPath, std::string_view name) {
  return programPath + "\\Data\\" + std::string(name) + ".Dll";
}

}  // namespace velora::movies
