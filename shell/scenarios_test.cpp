// Scenario scripts: every NAME.play in a FOLDER/scenarios folder of the source
// tree runs through `velora-tool play`, and its output must equal
// NAME.expected (written from the design, not from a run).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Returns paths relative to the source tree and without extension, such as "shell/scenarios/NAME",
// so that the test can add ".play" or ".expected". Folders whose names begin with a dot are
// skipped.
std::vector<std::string> Scenarios() {
  std::vector<std::string> names;
  for (const auto& top : fs::directory_iterator(VELORA_SOURCE_DIR)) {
    const fs::path folder = top.path().filename() / "scenarios";
    const fs::path dir = fs::path(VELORA_SOURCE_DIR) / folder;
    if (top.path().filename().string().starts_with(".") || !fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().extension() == ".play")
        names.push_back((folder / entry.path().stem()).string());
  }
  // Directory iteration has no fixed order; sorting keeps the order of the tests stable.
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Error output is merged into the text, and a nonzero status adds a line, so a failing run cannot
// match by its normal output alone.
std::string RunTool(const fs::path& script) {
  const fs::path tool = fs::path(VELORA_TOOL);
  const std::string command = "\"" + tool.string() + "\" play \"" + script.string() + "\" 2>&1";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    const int status = pclose(pipe);
    if (status != 0) output += "(exit status " + std::to_string(status) + ")\n";
  }
  return output;
}

class Scenario : public ::testing::TestWithParam<std::string> {};

TEST_P(Scenario, PrintsWhatTheDesignSays) {
  const fs::path base = fs::path(VELORA_SOURCE_DIR) / GetParam();
  const std::string expected = ReadText(base.string() + ".expected");
  // A missing .expected file reads as empty text and fails here. This also covers a tool that
  // could not be started, whose output would be empty too.
  ASSERT_FALSE(expected.empty()) << "no expected output for " << GetParam();
  EXPECT_EQ(RunTool(base.string() + ".play"), expected);
}

// GoogleTest allows only letters, digits and underscores in these names and needs them to be
// unique, so scripts must differ in more than punctuation.
std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Scripts, Scenario, ::testing::ValuesIn(Scenarios()), TestName);

}  // namespace
