#pragma once
// The grammar of page command names (the last path component of a link's
// target) and the table of sign commands that drive the exercise cards.
#include <optional>
#include <string>
#include <string_view>

namespace velora::activities {

// What a sign command puts on the board.
enum class CardAction {
  None,
  MovieCard,           // ShowMovieCard(IlyText)
  SpokenAnswerCard,    // ShowSpokenAnswerCard(IlyText)
  HiddenAnswerCard,    // ShowHiddenAnswerCard(IlyText)
  UnderlineCard,       // ShowUnderlineCard(LinkText, IlyText)
  TextCardOfValue,     // ShowTextCard(IlyText)
  SplitCard,           // ShowSplitCard(ElementIlyText(ElementText))
  TextCardOfLinkText,  // ShowTextCard(LinkText), picture pop-up at its corner
  GapWord,             // ShowGapWord(IlyText)
  QuestionCard,        // ShowQuestionCard(LinkText, IlyText)
};

inline constexpr int kNoLayout = -1;

struct SignCommand {
  const char* prefix;
  bool opensPanel;  // lays out (when it has a layout), shows P5, stops the pen, shows the card
  int layout;       // SetFramePic id, or kNoLayout
  CardAction card;
  bool showsMedia;  // ShowLinkMedia afterwards
};

// The row of the first sign prefix the name begins with, in testing order
// (three-character prefixes first); null when the name starts with neither
// "+" nor "-".
const SignCommand* FindSignCommand(std::string_view name);

// True when the first character is "-", "+" or "_".
bool IsSignCommand(std::string_view name);

// The name with every "+", "-" and "_" removed: media are looked up by it.
std::string MediaBaseName(std::string_view name);

// The exercise data of a whole link element: the text between the first two
// double quotes after the first "ily" (case-sensitive). "" when there is no
// "ily" or no quote after it; no value when the closing quote is missing.
std::optional<std::string> ElementIlyText(std::string_view elementText);

}  // namespace velora::activities
