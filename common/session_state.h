#pragma once
// The program-wide state of the courseware: one instance for the whole run,
// shared by all windows. Texts start empty, numbers at 0, truth values false.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace velora {

struct StrokePoint {
  int32_t X = 0;
  int32_t Y = 0;
};

inline constexpr int kMaxStrokePoints = 10000;
inline constexpr int kMaxLessonPages = 29;

struct SessionState {
  // Start-up, title screen and display mode.
  std::string AppFolder;  // ends in "\"
  std::array<bool, 6> WindowLoaded{};
  int32_t OriginalScreenWidth = 0;
  int32_t OriginalScreenHeight = 0;
  bool DisplayModeChanged = false;
  bool HelpPageRequested = false;

  // Settings file.
  bool AlwaysUpdateFlag = false;
  bool NoDownloadFlag = false;
  bool SetResolutionFlag = false;
  int32_t CourseLevel = 0;
  bool RealModeFlag = false;
  std::string ContentRoot;
  std::string ContentSeparator;
  bool RemoteContent = false;
  std::array<std::string, 11> LanguageFolders{};
  int32_t LanguageIndex = 0;
  std::string LanguageFolder;

  // Language file.
  std::string UiFontName;
  int32_t UiFontSize = 0;
  int32_t UiSmallFontSize = 0;
  std::string ProgramTitle;
  std::string LanguageCaption;
  std::string MeaningCaption;
  std::array<std::string, 41> LessonTitles{};

  // Lesson list and the page shown.
  std::array<std::string, 31> LessonPages{};
  std::array<int32_t, 31> PageLayouts{};
  int32_t LessonCount = 0;
  int32_t CurrentLesson = 0;
  std::string WorkingPagePath;
  std::string CurrentPagePath;
  bool UnmarkedPage = false;
  bool ProgramNavigation = false;

  // Content and cache locations.
  std::string PictureExtension;
  std::string SoundExtension;
  std::string ExplanationExtension;
  std::string ContentImagesPath;
  std::string ContentSoundsPath;
  std::string ContentExpPath;
  std::string CacheRoot;
  std::string CacheImagesPath;
  std::string CacheSoundsPath;
  std::string CacheExpPath;
  std::string CacheExcPath;
  std::string CacheM1Path;
  std::string CacheLanguagePath;
  int32_t ContentRootLength = 0;
  bool DownloadBusy = false;
  // Every language folder the pack route's cache was prepared for in this
  // run, in order (the exit cleanup removes each of them).
  std::vector<std::string> CacheLanguageFolders;

  // Stroke point table shared by the three writing players; entries 1..10000.
  std::array<StrokePoint, kMaxStrokePoints + 1> StrokePoints{};
  int32_t StrokePointCount = 0;
  int32_t StrokePlayIndex = 0;
  bool WritingActive = false;
  std::string CurrentWritingText;

  // Media of the last link.
  std::string CurrentSoundFile;
  bool TranslationPopupOpen = false;
  bool PicturePopupOpen = false;
};

}  // namespace velora
