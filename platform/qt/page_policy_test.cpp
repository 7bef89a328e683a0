#include "platform/qt/page_policy.h"

#include <gtest/gtest.h>

namespace velora::platform::qt {
namespace {

// The policy comes before anything of the page's own but a byte order mark
// and a document type, which run nothing and which the engine reads only
// where they are.
TEST(PagePolicy, GoesBeforeEverythingThatCouldRun) {
  const QByteArray policy = WithPagePolicy("");
  ASSERT_TRUE(policy.startsWith("<meta http-equiv=\"Content-Security-Policy\""));
  const struct {
    QByteArray kept;  // before the policy
    QByteArray rest;  // after it
  } cases[] = {
      {"", "<html><script>x()</script></html>"},
      {"", "<script>x()</script><!DOCTYPE html>"},
      {"\xEF\xBB\xBF", "<html>"},
      {"\xEF\xBB\xBF\r\n <!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">", "\n<html>"},
      {"<!doctype html>", "<!-- <!doctype html> --><body onload=\"x()\">"},
      // A comment is not passed over: "<!-->" ends one where a search for
      // "-->" would not.
      {"", "<!--><script>x()</script>--><!DOCTYPE html><html>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WithPagePolicy(c.kept + c.rest), c.kept + policy + c.rest) << c.rest.toStdString();
}

TEST(PagePolicy, DocumentsThatCannotCarryItAreTold) {
  for (const char* file : {"a.svg", "a.SVG", "a.xhtml", "a.xml", "a.xsl"})
    EXPECT_TRUE(IsScriptableWithoutPolicy(file)) << file;
  for (const char* file : {"a.htm", "a.HTML", "a.jpg", "a.gif", "a.css", "a.txt"})
    EXPECT_FALSE(IsScriptableWithoutPolicy(file)) << file;
  EXPECT_TRUE(IsHtmlFile("c.HTM"));
  EXPECT_FALSE(IsHtmlFile("pic.svg"));
}

}  // namespace
}  // namespace velora::platform::qt
