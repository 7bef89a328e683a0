// velora-screenshots PROGRAM_FOLDER OUT_FOLDER: walks the demo course in
// this process (offscreen unless another Qt platform is asked for) and saves
// a PNG of the screen at each sight of the walk, then walks it again in
// French. The French choice is written into the folder's settings: give it a copy.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <iostream>

#include "platform/qt/web_engine_setup.h"
#include "programs/driver/course_walk.h"
#include "programs/driver/offscreen_screen.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: velora-screenshots PROGRAM_FOLDER OUT_FOLDER\n";
    return 2;
  }
  using namespace velora::platform::qt;
  driver::UseOffscreenScreen(800, 600);
  PrepareWebEngine();
  QApplication app(argc, argv);
  const QString out = QDir(argv[2]).absolutePath();
  QDir().mkpath(out);
  QTemporaryDir user;
  int saved = 0;
  std::string failed;
  // The English walk, then a run in French (the title screen's choice of
  // language holds from the next opening of the lesson index).
  for (auto* walkOf : {&driver::CourseWalk, &driver::FrenchWalk}) {
    if (!failed.empty()) break;
    driver::DesktopRun run(argv[1], user.path().toStdString());
    driver::Walk walk;
    walkOf(run, walk, [&](const std::string& name) {
      const QString file = out + "/" + QString::fromStdString(name) + ".png";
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
  return saved == 7 ? 0 : 1;
}
