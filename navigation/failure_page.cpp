/*
 * Turns a content file that cannot be shown into a page of the program's own. ShowFailurePage
 * reports the detail, reads the texts for the session's language, has FailurePageHtml build the
 * page and writes it over the working page file. It does not navigate: the caller's browser has to
 * be sent to that file afterwards. WorkingPagePath must therefore be set before the call.
 */
#include "navigation/failure_page.h"

#include "platform/host/file_system.h"
#include "platform/toolkit.h"

namespace velora::navigation {
namespace {

// One pass over the bytes, so the ampersand of an entity just written is not escaped again: "<b>"
// becomes "&lt;b&gt;". Bytes above 127 pass unchanged and keep their meaning in the page's
// character set.
std::string Escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Goes into the page unescaped, so it must stay fixed text that never closes the style element.
// The break-all rules let long paths, which have no spaces, wrap inside the page.
constexpr char kStyle[] =
    "body { margin: 0; padding: 24px 32px; background: #fbf5e9; color: #1d2d44;"
    " font-family: 'DejaVu Sans', sans-serif; font-size: 15px; }"
    " h1 { margin: 0 0 16px; padding: 8px 14px; border-radius: 8px; background: #c8553d;"
    " color: #fff; font-size: 20px; font-weight: normal; }"
    " p { margin: 10px 0; line-height: 1.5; } .label { color: #3d5a6c; }"
    " .file { font-family: 'DejaVu Sans Mono', monospace; word-break: break-all; }"
    " .note { margin-top: 18px; color: #3d5a6c; font-style: italic; }"
    " .line { margin-top: 6px; padding: 8px 10px; border-radius: 6px; background: #fff;"
    " box-shadow: 0 1px 3px #0003; font-family: 'DejaVu Sans Mono', monospace; font-size: 12px;"
    " white-space: pre-wrap; word-break: break-all; }";

}  // namespace

std::string FailurePageHtml(const RetrievalTexts& texts, const std::string& file,
                            const std::string& reason, const std::string& detail,
                            FailureKind kind) {
  // Escaped once here, then used as it is in both the title and the h1.
  const std::string heading =
      Escaped(kind == FailureKind::Damaged ? texts.DamagedHeading : texts.Heading);
  return "<!DOCTYPE html>\n<html><head><meta charset=\"windows-1256\"><title>" + heading +
         "</title><style>" + kStyle + "</style></head><body>\n<h1>" + heading +
         "</h1>\n<p><span class=\"label\">" + Escaped(texts.Reason) +
         "</span> <b class=\"reason\">" + Escaped(reason) + "</b></p>\n<p><span class=\"label\">" +
         Escaped(texts.File) + "</span> <span class=\"file\">" + Escaped(file) +
         "</span></p>\n<p class=\"note\">" + Escaped(texts.Advice) + "</p>\n<div class=\"line\">" +
         Escaped(detail) + "</div>\n</body></html>\n";
}

void ShowFailurePage(VeloraApp& app, const std::string& file, const std::string& reason,
                     const std::string& detail, FailureKind kind) {
  // The diagnostics get the detail as given; only the page's copy is escaped.
  app.toolkit().writeDiagnostic(detail);
  const RetrievalTexts texts = ReadRetrievalTexts(app.platform.files, app.state);
  app.platform.files.writeAll(app.state.WorkingPagePath,
                              FailurePageHtml(texts, file, reason, detail, kind));
}

}  // namespace velora::navigation
