#pragma once
// The Key button's (Form1's Command3) tag names the card the exercise board
// shows; the Key and eraser buttons act on it. The page opener sets it to the
// question card's tag for every page it opens.

namespace velora::cards {

inline constexpr char kNoCard[] = "0";  // the window has just opened
inline constexpr char kGapWord[] = "1";
inline constexpr char kQuestion[] = "2";
inline constexpr char kUnderline[] = "3";
inline constexpr char kSplitWord[] = "4";
inline constexpr char kText[] = "5";
inline constexpr char kHiddenAnswer[] = "6";
inline constexpr char kSpokenAnswer[] = "7";
inline constexpr char kMovie[] = "8";

}  // namespace velora::cards
