#pragma once
// The program's own page for a content file that cannot be shown (a failed
// retrieval, a damaged file): which file, and why, in the explanation
// language, in the look of the course's pages.
#include <string>

#include "navigation/retrieval_texts.h"
#include "shell/velora_app.h"

namespace velora::navigation {

// A file that could not be fetched, or one that is there but damaged: they
// differ in the page's heading.
enum class FailureKind { NotFetched, Damaged };

// The page's HTML (Windows-1256, no script); every text is escaped.
std::string FailurePageHtml(const RetrievalTexts& texts, const std::string& file,
                            const std::string& reason, const std::string& detail,
                            FailureKind kind = FailureKind::NotFetched);

// Shows the failure page in the browser that was to show the file: the page
// takes the place of the working page file (WorkingPagePath), which the page
// opener and the lesson index send their browser to next, as they do for
// every page. detail, the technician's line, goes to the diagnostics too.
void ShowFailurePage(VeloraApp& app, const std::string& file, const std::string& reason,
                     const std::string& detail, FailureKind kind = FailureKind::NotFetched);

}  // namespace velora::navigation
