/*
 * Ends the program in two stages and switches the screen size. HideAllWindows takes the windows
 * away at once and arms Form1's timer, whose tick leads to ExitProgram. That either hides and
 * waits again while a download runs, or tears everything down and quits. Both work on the shared
 * session state, whose flags say which windows are loaded and whether the display has to be
 * restored.
 */
#include "navigation/shutdown.h"

#include "navigation/main_window.h"
#include "platform/host/file_system.h"
#include "platform/services.h"
#include "platform/toolkit.h"
#include "shell/loading_flags.h"
#include "shell/velora_app.h"

namespace velora::navigation {

void ChangeDisplayMode(VeloraApp& app, int widthPx, int heightPx) {
  // No mode list is walked first: the platform's change takes the size alone.
  platform::Toolkit& toolkit = app.toolkit();
  toolkit.setMousePointer(platform::kPointerHourglass);
  app.platform.display.change(widthPx, heightPx);
  toolkit.setMousePointer(platform::kPointerDefault);
}

void HideAllWindows(VeloraApp& app) {
  app.window<Form1>().Timer1.setOn(true);
  if (app.state.WindowLoaded[1]) app.window<Form1>().hide();
  if (app.state.WindowLoaded[3])
    if (platform::Window* index = app.loaded(WindowId::Form3)) index->hide();
  // Hiding must not load a title screen that is gone: that would start the
  // program over.
  if (platform::Window* title = app.loaded(WindowId::Form4)) title->hide();
}

void ExitProgram(VeloraApp& app) {
  SessionState& state = app.state;
  if (state.DownloadBusy) {
    HideAllWindows(app);
    return;
  }
  if (state.WindowLoaded[3]) app.unload(WindowId::Form3);
  app.unload(WindowId::Form4);
  app.unload(WindowId::frmNew);
  app.unload(WindowId::frmTrace);
  app.unload(WindowId::frmProgress);
  app.platform.files.remove(state.WorkingPagePath);
  // Needs Form1, so it has to come before Form1 is unloaded below.
  if (!state.RealModeFlag) app.window<Form1>().ClearFile(true);
  if (state.WindowLoaded[1]) app.unload(WindowId::Form1);
  if (state.DisplayModeChanged)
    ChangeDisplayMode(app, state.OriginalScreenWidth, state.OriginalScreenHeight);
  app.unload(WindowId::Form5);
  // The flag is set and published as the last step before quitting, so whoever reads it finds the
  // cleanup and the display change already behind.
  shell::SetLoadingFlag(app, shell::kFlagNothing, true);
  shell::PublishLoadingFlags(app);
  app.toolkit().quit();
}

void CloseLinkPopups(VeloraApp& app) {
  SessionState& state = app.state;
  if (app.isLoaded(WindowId::Form6)) {
    // The state flag is cleared together with the window, and stays untouched if the pop-up was
    // not loaded.
    app.unload(WindowId::Form6);
    state.PicturePopupOpen = false;
  }
  if (app.isLoaded(WindowId::Form5)) {
    app.unload(WindowId::Form5);
    state.TranslationPopupOpen = false;
  }
}

void MakeTopmost(platform::Window& window) { window.setTopmost(true); }

}  // namespace velora::navigation
