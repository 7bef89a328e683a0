/*
 * Reads values kept outside the plain SessionState fields and gives them as text for scripts.
 * Single values are named with a "Form1." prefix and come either from the form or, through the
 * Readers table, from its activities. Whole tables are turned into one line per count, point or
 * link field. The form is looked up anew on each call, so nothing here outlives a closed window.
 */
#include "tools/play/play_window_fields.h"

#include <functional>
#include <map>

#include "activities/main_window_activities.h"
#include "navigation/main_window.h"
#include "shell/velora_app.h"
#include "tools/play/play_readout.h"

namespace velora::tools {
namespace {

using activities::MainWindowActivities;
using Reader = std::function<std::string(MainWindowActivities&)>;

// Built at the first call and shared afterwards. A new entry is at once known to both
// IsWindowField and ReadWindowField.
const std::map<std::string, Reader>& Readers() {
  static const std::map<std::string, Reader> readers{
      {"PictureCornerFlag",
       [](MainWindowActivities& a) { return std::to_string(a.media().PictureCornerFlag); }},
      {"SoundOpening", [](MainWindowActivities& a) { return Flag(a.media().SoundOpening); }},
      {"LastSoundPath", [](MainWindowActivities& a) { return a.media().LastSoundPath; }},
      {"GapWordValue", [](MainWindowActivities& a) { return a.panel().GapWordValue; }},
      {"AnswerShown", [](MainWindowActivities& a) { return Flag(a.panel().AnswerShown); }},
  };
  return readers;
}

constexpr char kPrefix[] = "Form1.";

}  // namespace

bool IsWindowField(const std::string& name) {
  if (!name.starts_with(kPrefix)) return false;
  // sizeof counts the closing NUL, so 7 - 1 = 6 characters are cut and "Form1.AnswerShown" becomes
  // "AnswerShown".
  const std::string field = name.substr(sizeof kPrefix - 1);
  // FrmNewOpen is tested apart because it belongs to the form itself, not to the activities that
  // the readers take.
  return field == "FrmNewOpen" || Readers().contains(field);
}

std::optional<std::string> ReadWindowField(VeloraApp& app, const std::string& name) {
  auto* form = static_cast<Form1*>(app.loaded(WindowId::Form1));
  // IsWindowField is checked first so that at() below cannot meet an unknown key.
  if (!form || !IsWindowField(name)) return std::nullopt;
  const std::string field = name.substr(sizeof kPrefix - 1);
  if (field == "FrmNewOpen") return Flag(form->FrmNewOpen);
  return Readers().at(field)(activities::ActivitiesOf(*form));
}

std::optional<std::vector<std::string>> ReadTable(VeloraApp& app, const std::string& name) {
  std::vector<std::string> lines;
  if (name == "StrokePoints") {
    const SessionState& state = app.state;
    lines.push_back("StrokePointCount = " + std::to_string(state.StrokePointCount));
    // Entries are numbered from 1. The count line shows the stored count as it is, while the loop
    // also stops at kMaxStrokePoints.
    for (int i = 1; i <= state.StrokePointCount && i <= kMaxStrokePoints; ++i)
      lines.push_back("StrokePoints(" + std::to_string(i) +
                      ") = " + std::to_string(state.StrokePoints[i].X) + "," +
                      std::to_string(state.StrokePoints[i].Y));
    return lines;
  }
  if (name == "LinkList") {
    auto* form = static_cast<Form1*>(app.loaded(WindowId::Form1));
    // Unlike StrokePoints, which lives in the session state, the links belong to the form and need
    // it loaded.
    if (!form) return std::nullopt;
    const navigation::LinkList& list = form->LinkList;
    lines.push_back("LinkCount = " + std::to_string(list.LinkCount));
    for (int i = 1; i <= list.LinkCount && i <= navigation::kMaxLinks; ++i) {
      const navigation::LinkEntry& entry = list.Entries[i];
      const std::string at = "Link(" + std::to_string(i) + ").";
      lines.push_back(at + "Href = " + Quote(entry.Href));
      lines.push_back(at + "LinkText = " + Quote(entry.LinkText));
      lines.push_back(at + "IlyText = " + Quote(entry.IlyText));
      lines.push_back(at + "ElementText = " + Quote(entry.ElementText));
    }
    return lines;
  }
  return std::nullopt;
}

}  // namespace velora::tools
