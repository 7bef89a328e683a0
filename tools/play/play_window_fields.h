#pragma once
// What the program keeps beside SessionState, by name, for scripted runs:
// the main window's own fields ("Form1.PictureCornerFlag", "Form1.AnswerShown",
// ...) and the tables printed whole ("StrokePoints", "LinkList").
#include <optional>
#include <string>
#include <vector>

namespace velora {
class VeloraApp;
}

namespace velora::tools {

// True when the name is one of the main window's fields ("Form1.NAME").
bool IsWindowField(const std::string& name);
// The field's value as the script prints it; nullopt while Form1 is not loaded.
std::optional<std::string> ReadWindowField(VeloraApp& app, const std::string& name);

// The lines of a table ("StrokePoints": the count, then "(i) X,Y" for each
// point; "LinkList": the count, then each link's four fields); nullopt for
// any other name, or for LinkList while Form1 is not loaded.
std::optional<std::vector<std::string>> ReadTable(VeloraApp& app, const std::string& name);

}  // namespace velora::tools
