// The title screen's load step: the program's start-up.
#include <cmath>

#include "content/content_store.h"
#include "navigation/shutdown.h"
#include "platform/services.h"
#include "platform/toolkit.h"
#include "shaping/shaping.h"
#include "shell/loading_flags.h"
#include "shell/product_texts.h"
#include "shell/program_movies.h"
#include "title/settings_display.h"
#include "title/title_screen.h"

namespace velora {

namespace title {

// AppFolder ends in a backslash, so file names can be appended directly: "Z:\program" becomes
// "Z:\program\", a folder that has the backslash stays as it is, and an empty one becomes "\".
void ResolveAppFolder(VeloraApp& app) {
  std::string folder = app.programFolder();
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  app.state.AppFolder = folder;
}

}  // namespace title

namespace {

void StartLoopingMovie(platform::MoviePlayer& player, const std::string& path) {
  player.setMovie(path);
  player.setLoop(true);
  player.setMenu(false);
  player.play();
}

}  // namespace

void Form4::Load() {
  SessionState& state = app_.state;
  title::ResolveAppFolder(app_);
  const std::string program = app_.ProgramPath();

  Flash1.setMovie(movies::MovieFile(program, movies::kTitle));
  Flash1.setLoop(false);
  Flash1.setMenu(false);
  Flash1.play();
  Flash1.gotoFrame(0);
  // The command movie that does not load, and (beyond the design) a damaged
  // settings file, are the program's own files: the learner is asked to
  // reinstall, as the design asks for the movie, and the program ends.
  if (Flash1.readyState() == platform::kMovieNotLoaded || !title::ReadSettingsIntoWindows(app_)) {
    // Leaving here comes before the display mode, the loading flags and VuRi.exe are touched, so a
    // cancelled start has none of them to undo.
    toolkit().messageBox("Please reinstall the program");
    app_.cancelStart();
    navigation::HideAllWindows(app_);
    return;
  }

  content::PrepareContentPaths(state, app_.platform.files);

  const platform::Screen screen = toolkit().screen();
  // Twips to pixels, rounded to the nearest rather than cut off: 12000 twips at 15 per pixel give
  // 800. The size is taken before the mode change below, so it is the learner's own.
  state.OriginalScreenWidth =
      static_cast<int32_t>(std::lround(double(screen.widthTwips) / screen.twipsPerPixelX));
  state.OriginalScreenHeight =
      static_cast<int32_t>(std::lround(double(screen.heightTwips) / screen.twipsPerPixelY));
  const bool is800x600 = state.OriginalScreenWidth == 800 && state.OriginalScreenHeight == 600;
  if (!is800x600 && state.SetResolutionFlag) {
    state.DisplayModeChanged = true;
    navigation::ChangeDisplayMode(app_, 800, 600);
  }

  // Both flags are cleared and published before VuRi.exe starts, so it cannot run ahead of them.
  shell::SetLoadingFlag(app_, shell::kFlagNothing, false);
  shell::SetLoadingFlag(app_, shell::kFlagVisible, false);
  shell::PublishLoadingFlags(app_);
  app_.platform.programs.start(program + "\\VuRi.exe", platform::ShowStyle::Normal);

  showCaptions();
  Image1.setPicture(program + "\\Data\\title.png");
  StartLoopingMovie(Flash2, movies::MovieFile(program, movies::kTitleLoop));
  StartLoopingMovie(F1, movies::MovieFile(program, movies::kTitleAssistant));
}

// Label3 and Label4 need the same text, since one is the other's shadow.
void Form4::showCaptions() {
  Label1.setCaption(shaping::ShapeForFont(texts::kTitleSeries));
  Label2.setCaption(shaping::ShapeForFont(texts::kTitleRights));
  Label3.setCaption(shaping::ShapeForFont(texts::kTitleProduct));
  Label4.setCaption(shaping::ShapeForFont(texts::kTitleProduct));
  Label5.setCaption(shaping::ShapeForFont(texts::kTitleBanner));
  // Goes in unshaped, unlike the captions above. Load calls this after reading the settings, so
  // this text replaces any ProgramTitle put on Label8 by ApplyLanguageCaptions, while the font set
  // there stays.
  Label8.setCaption(std::string(texts::kTitleEnglish));
}

}  // namespace velora
