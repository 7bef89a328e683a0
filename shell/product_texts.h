#pragma once
// The product's own fixed texts, in one place.
//
// Arabic captions are written in keyboard code: the Latin characters of the
// keys that type the letters on the Arabic (101) keyboard layout, for example
// "hg]vs" for the word al-dars (the lesson). They reach the screen through
// ShapeForFont. English texts are plain ASCII.
#include <array>
#include <string_view>

namespace velora::texts {

// Title screen (Form4).
// "silsilat ta'lim al-khatt al-'arabi": the series of Arabic handwriting lessons.
inline constexpr std::string_view kTitleSeries = "sgsgm jugdl hgo' hguvfd";
// "jami' al-huquq mahfuza": all rights reserved.
inline constexpr std::string_view kTitleRights = "[ldu hgpr,r lpt,/m";
// "uktub bil-'arabiyya": write in Arabic (the product title, drawn twice).
inline constexpr std::string_view kTitleProduct = "H;jf fhguvfdm";
// "li-ghayr al-natiqin bil-'arabiyya": for speakers of other languages.
inline constexpr std::string_view kTitleBanner = "gydv hgkh'rdk fhguvfdm";
inline constexpr std::string_view kTitleEnglish = "Velora - Writing Arabic";
// The help page goes to the desktop's web browser; said when none started.
inline constexpr std::string_view kNoHelpBrowser =
    "The help page could not be opened: no web browser could be started on this desktop.";
inline constexpr std::string_view kTitleCredit =
    "Velora: lessons in Arabic handwriting for learners of every language";

// Main lesson window (Form1).
inline constexpr std::string_view kSeriesTitle = "Velora - Arabic Writing Series";
// Side panel heading "ta'allam al-kitaba": learn to write.
inline constexpr std::string_view kSideHeading = "jugl hg;jhfm";
// Word-card captions: the word, the meaning, the picture, the sound.
inline constexpr std::string_view kCardWord = "hg;glm";
inline constexpr std::string_view kCardMeaning = "hglukn";
inline constexpr std::string_view kCardPicture = "hgw,vm";
inline constexpr std::string_view kCardSound = "hgw,j";
// Toolbar tooltips, Label15(0) to Label15(5).
inline constexpr std::array<std::string_view, 6> kToolbarTips{
    "Print this page", "Next page", "Key", "Previous page", "Table of Contents", "Exit"};
// Lesson title: "al-dars " and the ordinal word of lessons 1 to 23.
inline constexpr std::string_view kLessonWord = "hg]vs ";
inline constexpr std::array<std::string_view, 24> kLessonOrdinals{
    "",           "hgH,g",           "hgehkd",          "hgehge",         "hgvhfu",
    "hgohls",     "hgsh]s",          "hgshfu",          "hgehlk",         "hgjhsu",
    "hguhav",     "hgph]d uav",      "hgehkd uav",      "hgehge uav",     "hgvhfu uav",
    "hgohls uav", "hgsh]s uav",      "hgshfu uav",      "hgehlk uav",     "hgjhsu uav",
    "hguav,k",    "hgph]d ,hguav,k", "hgehkd ,hguav,k", "hgehge ,hguav,k"};

// Lesson index window (Form3).
// "al-safha al-ra'isiyya": the main page (back to the title screen).
inline constexpr std::string_view kIndexHome = "hgwtpm hgvzdsdm";
// "khuruj": exit.
inline constexpr std::string_view kIndexQuit = "ov,[";
// "'awda ila al-dars": back to the lesson.
inline constexpr std::string_view kIndexBack = "u,]m Ygn hg]vs";
inline constexpr std::string_view kIndexCredit1 = "sgsgm jugdl hgo' hguvfd";
inline constexpr std::string_view kIndexCredit2 = "[ldu hgpr,r lpt,/m";
// "al-mustawa": the level (design caption), then levels one to four.
inline constexpr std::string_view kLevelDesign = "hglsj,n";
inline constexpr std::array<std::string_view, 5> kLevelNames{"", "hglsj,n hgH,g", "hglsj,n hgehkd",
                                                             "hglsj,n hgehge", "hglsj,n hgvhfu"};

}  // namespace velora::texts
