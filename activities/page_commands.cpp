/*
 * Sorts page command names by their leading signs and cuts the names and exercise text out of what
 * a link gives. The functions keep no state; the one shared thing is a constant table, searched
 * from top to bottom.
 */
#include "activities/page_commands.h"

#include <array>

namespace velora::activities {

namespace {

// The order of the rows matters, since the first match wins. With "-" at the top, "--+x" would
// give GapWord instead of MovieCard.
constexpr std::array<SignCommand, 12> kSignCommands{{
    {"+-+", false, kNoLayout, CardAction::None, true},
    {"--+", true, 0, CardAction::MovieCard, false},
    {"---", true, 0, CardAction::SpokenAnswerCard, true},
    {"++-", true, 2, CardAction::HiddenAnswerCard, true},
    {"-+-", true, kNoLayout, CardAction::UnderlineCard, true},
    {"+++", true, 2, CardAction::TextCardOfValue, true},
    {"--", true, 1, CardAction::SplitCard, true},
    {"++", false, kNoLayout, CardAction::None, true},
    {"-+", true, 0, CardAction::HiddenAnswerCard, true},
    {"+-", true, 2, CardAction::TextCardOfLinkText, true},
    {"-", true, kNoLayout, CardAction::GapWord, true},
    {"+", true, kNoLayout, CardAction::QuestionCard, true},
}};

}  // namespace

// The result points into the constant table, so it stays valid and must not be freed.
const SignCommand* FindSignCommand(std::string_view name) {
  for (const auto& row : kSignCommands)
    if (name.starts_with(row.prefix)) return &row;
  return nullptr;
}

// "_" counts as a sign here but has no row, so true does not promise that FindSignCommand finds
// one.
bool IsSignCommand(std::string_view name) {
  return !name.empty() && (name[0] == '-' || name[0] == '+' || name[0] == '_');
}

std::string MediaBaseName(std::string_view name) {
  std::string base;
  for (char c : name)
    if (c != '+' && c != '-' && c != '_') base += c;
  return base;
}

std::optional<std::string> ElementIlyText(std::string_view elementText) {
  size_t ily = elementText.find("ily");
  if (ily == std::string_view::npos) return std::string();
  size_t open = elementText.find('"', ily);
  if (open == std::string_view::npos) return std::string();
  // Searching from open + 1 lets an empty value work: for ily="" the closing quote is at open + 1
  // and the length is 0.
  size_t close = elementText.find('"', open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  return std::string(elementText.substr(open + 1, close - open - 1));
}

}  // namespace velora::activities
