// velora-screenshots PROGRAM_FOLDER OUT_FOLDER [WIDTHxHEIGHT | failed-retrieval]:
// walks the demo course in this process (offscreen unless another Qt platform
// is asked for) and saves a PNG of the screen at each sight of the walk, then
// walks it again in French. The French choice is written into the folder's
// settings: give it a copy. With a screen size the offscreen screen has that
// size and only the English walk is made, its sights saved as
// NAME-WIDTHxHEIGHT.png (the pen writing a word as lesson-page-WIDTHxHEIGHT.png).
// With failed-retrieval the folder is a URL form whose server does not answer,
// and the failure page shown instead of the lesson index is saved
// (failed-retrieval.png).
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <iostream>
#include <vector>

#include "driver/course_walk.h"
#include "driver/offscreen_screen.h"
#include "platform/qt/web_engine_setup.h"

int main(int argc, char** argv) {
  int width = 800, height = 600;
  const bool failedRetrieval = argc == 4 && std::string(argv[3]) == "failed-retrieval";
  if ((argc != 3 && argc != 4) ||
      (argc == 4 && !failedRetrieval &&
       (std::sscanf(argv[3], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0))) {
    std::cerr << "usage: velora-screenshots PROGRAM_FOLDER OUT_FOLDER "
                 "[WIDTHxHEIGHT | failed-retrieval]\n";
    return 2;
  }
  const bool sized = argc == 4 && !failedRetrieval;
  using namespace velora::platform::qt;
  driver::UseOffscreenScreen(width, height);
  PrepareWebEngine();
  QApplication app(argc, argv);
  const QString out = QDir(argv[2]).absolutePath();
  QDir().mkpath(out);
  QTemporaryDir user;
  int saved = 0;
  std::string failed;
  // The English walk, then a run in French (the title screen's choice of
  // language holds from the next opening of the lesson index).
  std::vector<decltype(&driver::CourseWalk)> walks{&driver::CourseWalk};
  if (failedRetrieval) walks = {&driver::FailedRetrievalWalk};
  else if (!sized) walks.push_back(&driver::FrenchWalk);
  for (auto* walkOf : walks) {
    if (!failed.empty()) break;
    driver::DesktopRun run(argv[1], user.path().toStdString());
    driver::Walk walk;
    walkOf(run, walk, [&](const std::string& name) {
      QString file =
          out + "/" + QString::fromStdString(name == "pen-writing" && sized ? "lesson-page" : name);
      if (sized) file += QString("-%1x%2").arg(width).arg(height);
      file += ".png";
      if (run.screen().save(file)) {
        ++saved;
        std::cout << "saved " << file.toStdString() << "\n";
      }
    });
    failed = walk.run();
    if (!failed.empty()) run.screen().save(out + "/stopped.png");
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  if (!failed.empty()) {
    std::cerr << "velora-screenshots: the walk stopped at \"" << failed << "\"\n";
    return 1;
  }
  // Nine sights in English and one in French; the English nine on a sized
  // screen; the one failure page.
  return saved == (failedRetrieval ? 1 : sized ? 9 : 10) ? 0 : 1;
}
