#pragma once
// The loading-indicator flags the companion program VuRi.exe reads: "Visible"
// (busy opening something) and "Nothing" (the courseware has ended), stored
// under application "vek\Scriptorium", section "Verb", as "True" or "False".
// SetLoadingFlag is their only writer.
#include <string>

namespace velora {
class VeloraApp;
}

namespace velora::shell {

inline constexpr char kFlagApplication[] = "vek\\Scriptorium";
inline constexpr char kFlagSection[] = "Verb";
inline constexpr char kFlagVisible[] = "Visible";
inline constexpr char kFlagNothing[] = "Nothing";

void SetLoadingFlag(VeloraApp& app, const std::string& flag, bool value);
// Returns once the flags set so far are where the companion reads them: before
// it starts, and before the program ends.
void PublishLoadingFlags(VeloraApp& app);

}  // namespace velora::shell
