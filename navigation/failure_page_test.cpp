/*
 * Runs one failure through the whole path, from a language file and a failure record to the page
 * on disk and the diagnostics line, then checks the wording helpers with default texts. The file
 * name in the record holds markup, so the page also shows whether escaping is complete.
 */
#include "navigation/failure_page.h"

#include <gtest/gtest.h>

#include "testing/test_program.h"

namespace velora::navigation {
namespace {

TEST(FailurePage, SaysWhichFileAndWhyInTheExplanationLanguageWithEveryTextEscaped) {
  testing::TestProgram program;
  // Only two keys are given, which leaves the others to their English defaults. The literals are
  // split where "c" or "e" would otherwise be read as part of the hex escape before it.
  program.write("Data/Fra.inf",
                "[Retrieval]\r\nHeading=Cette page n'a pas pu \xEAtre t\xE9l\xE9"
                "charg\xE9"
                "e\r\n"
                "NoAnswer=le serveur ne r\xE9pond pas\r\n");
  VeloraApp& app = program.makeApp();
  app.state.AppFolder = program.folder + "\\";
  app.state.LanguageFolder = "Fra";
  app.state.WorkingPagePath = program.folder + "\\c.htm";
  // Both the file and the detail line contain an img tag, so both ways into the page are tried.
  // The status is 0 because no answer came.
  content::RetrievalFailure failure{"http://school/m1/<img src=x onerror=alert(1)>.s",
                                    platform::FailureReason::NoAnswer, 0,
                                    "download route: http://school/m1/<img>.s: no answer"};
  const RetrievalTexts texts = ReadRetrievalTexts(program.headless.files, app.state);
  ShowFailurePage(app, failure.file, ReasonText(texts, failure), failure.line);

  const std::string page = program.headless.files.readAll(app.state.WorkingPagePath).value_or("");
  EXPECT_NE(page.find("<meta charset=\"windows-1256\">"), std::string::npos);
  EXPECT_NE(page.find("<h1>Cette page n&#39;a pas pu \xEAtre t\xE9l\xE9"
                      "charg\xE9"
                      "e</h1>"),
            std::string::npos);
  EXPECT_NE(page.find("le serveur ne r\xE9pond pas"), std::string::npos);
  EXPECT_NE(page.find("File:"), std::string::npos);  // a key the file lacks stays English
  EXPECT_NE(page.find("http://school/m1/&lt;img src=x onerror=alert(1)&gt;.s"), std::string::npos);
  // An unescaped copy of either text would be found here.
  EXPECT_EQ(page.find("<img"), std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(program.headless.toolkit.diagnostics(),
            std::vector<std::string>{"download route: http://school/m1/<img>.s: no answer"});

  EXPECT_EQ(ProgressText(RetrievalTexts{}, "a.jpg", 512, 2048),
            "Fetching a.jpg: 512 of 2048 bytes");
  // With no total size the "of" part is left out.
  EXPECT_EQ(ProgressText(RetrievalTexts{}, "a.jpg", 512, std::nullopt),
            "Fetching a.jpg: 512 bytes");
  EXPECT_EQ(ReasonText(RetrievalTexts{}, {"f", platform::FailureReason::HttpStatus, 403, ""}),
            "the server answered with status 403");
}

}  // namespace
}  // namespace velora::navigation
