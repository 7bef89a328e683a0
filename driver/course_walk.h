#pragma once
// The walk through the demo course that the screenshots show and the
// benchmarks measure: title screen, lesson index, an unmarked page with the
// pen writing, a marked page with a card turned by Key and the next card
// before Key, the letter pop-up, the speaking window, the tracing window,
// lesson 8's signs page, and the close command.
#include <functional>
#include <string>

#include "driver/desktop_run.h"

namespace velora::platform::qt::driver {

// The steps every walk of the demo course is made of, each appended to walk:
// Velora started, its title screen shown and the title movie ready;
Walk& ToTitleScreen(DesktopRun& run, Walk& walk);
// the title's open command, the lesson index shown with lesson 1's link;
Walk& ToLessonIndex(DesktopRun& run, Walk& walk);
// lesson 1 chosen, its first page in the main window, shown;
Walk& ToFirstLesson(DesktopRun& run, Walk& walk);
// the toolbar's next page: lesson 1's words page (unmarked);
Walk& ToWordsPage(DesktopRun& run, Walk& walk);
// a word link of the page (selector) clicked, and its text given to the pen;
Walk& WriteWord(DesktopRun& run, Walk& walk, const QString& link);
// the toolbar's close command, and the program ended.
Walk& CloseProgram(DesktopRun& run, Walk& walk);

// Called at each sight of the walk with its name ("title-screen", ...).
using Sight = std::function<void(const std::string& name)>;

// Adds the walk's steps to walk; sight runs where a picture belongs.
void CourseWalk(DesktopRun& run, Walk& walk, const Sight& sight);

// A second run: French chosen on the title screen, lesson 1 of the French
// index, a word written on its word page ("french-page"). The choice is
// written into the settings file, so walk a copy of the program folder.
void FrenchWalk(DesktopRun& run, Walk& walk, const Sight& sight);

// The URL form with a server that does not answer: the lesson index shows the
// failure page ("failed-retrieval") instead of a blank.
void FailedRetrievalWalk(DesktopRun& run, Walk& walk, const Sight& sight);

// Clicks a button control (the Key, the pop-up's close box) as the user would.
Walk::Gesture ClickButton(DesktopRun& run, const std::string& window, const std::string& name);

// The number of pixels of a picture box's canvas that differ from colour
// (0 while nothing has been drawn on it).
int PixelsNotOf(const Control& pictureBox, Colour colour);
// The number of its pixels of that colour (0 while nothing has been drawn).
int PixelsOf(const Control& pictureBox, Colour colour);

}  // namespace velora::platform::qt::driver
