// The courseware on the desktop, its content served by a school's web server
// (a real nginx on loopback, testing/nginx_server.h) over a slow link: the
// title screen shows how far the lesson index has come while it arrives.
#include <QLabel>
#include <random>

#include "content/container.h"
#include "e2e/course_run.h"
#include "navigation/shutdown.h"
#include "testing/nginx_server.h"

namespace velora::platform::qt {
namespace {

// An index page of 24,000 random hexadecimal digits more: at the server's
// 8 KiB/s for names holding "slow", it takes seconds to come.
std::string LargeIndex() {
  std::mt19937 random(25);
  std::string padding;
  for (int i = 0; i < 48000; ++i) padding += "0123456789abcdef"[random() % 16];
  return content::MakeContainer("<html><body>index<!-- " + padding + " --></body></html>");
}

TEST(SchoolServerRunTest, TheTitleScreenShowsHowFarTheIndexHasComeOverASlowLink) {
  const fs::path course = fs::path(VELORA_E2E_COURSE);
  if (!fs::exists(course / "url" / "Data")) GTEST_SKIP() << "no demo course in " << course;
  velora::testing::TempFolder temp;
  fs::copy(course / "content", temp.folder("www/slowcourse"), fs::copy_options::recursive);
  temp.write("www/slowcourse/m1/Engindex.s", LargeIndex());
  velora::testing::NginxServer server(temp.path() / "www");
  ASSERT_TRUE(server.running()) << server.errors();
  const fs::path program = temp.path() / "program";
  fs::copy(course / "url", program, fs::copy_options::recursive);
  std::string settings = velora::testing::HostText(program / "Data/Vek.ini");
  const size_t url = settings.find("URLPath=");
  settings.replace(url, settings.find('\r', url) - url, "URLPath=" + server.http() + "/slowcourse");
  temp.write("program/Data/Vek.ini", settings);

  driver::DesktopRun run(program, temp.path() / "user");
  std::vector<QString> shown;
  auto progressLine = [&run]() -> QLabel* {
    Window* title = run.window("Form4");
    QWidget* widget = title ? QtToolkit::widgetOf(*title) : nullptr;
    return widget ? widget->findChild<QLabel*>("progressLine") : nullptr;
  };
  Walk walk;
  driver::ToTitleScreen(run, walk)
      .then("open", run.click("Form4", "Flash1", "#cmd-open"))
      .waitFor("progress shown",
               [&] {
                 QLabel* line = progressLine();
                 if (!line || !line->isVisible()) return false;
                 shown.push_back(line->text());
                 return line->text().contains(" of ");
               })
      .waitFor("index shown", run.isShown("Form3"))
      .then("quit", [&run] { navigation::HideAllWindows(run.app()); })
      .waitFor("ended", [&run] { return run.ended(); });
  EXPECT_EQ(walk.run(), "");
  ASSERT_FALSE(shown.empty());
  EXPECT_TRUE(shown.back().startsWith("Fetching Engindex.s: ")) << shown.back().toStdString();
  EXPECT_TRUE(shown.back().endsWith(" bytes")) << shown.back().toStdString();
  EXPECT_TRUE(!progressLine() || !progressLine()->isVisible());  // gone once it came
}

}  // namespace
}  // namespace velora::platform::qt
