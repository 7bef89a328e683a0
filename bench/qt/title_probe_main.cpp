// velora-title-probe PROGRAM_FOLDER USER_FOLDER: starts the courseware as the
// program does and writes one line to standard output once the title screen
// is shown with its command movie loaded (an HTML movie's page with its open
// button, an SWF movie in its player), then ends. The cold-start benchmark
// times it.
#include <QApplication>
#include <iostream>

#include "driver/desktop_run.h"
#include "platform/qt/web_engine_setup.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  using namespace velora::platform::qt;
  PrepareWebEngine();
  QApplication app(argc, argv);
  driver::DesktopRun run(argv[1], argv[2]);
  driver::Walk walk;
  walk.then("start", [&run] { run.start(); })
      .waitFor("title", run.isShown("Form4"))
      .waitFor("movie", run.pageHolds("Form4", "Flash1",
                                      "!!document.querySelector('#cmd-open') || "
                                      "document.documentElement.dataset.swf === 'playing'"))
      .then("report", [] { std::cout << "shown" << std::endl; });
  const bool shown = walk.run().empty();
  std::_Exit(shown ? 0 : 1);  // the time after the report is not measured
}
