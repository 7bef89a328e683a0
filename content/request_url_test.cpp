/*
 * Checks RequestUrl with a table of names and the exact URLs expected for them. The root given
 * already contains "%20", which must come out unchanged while a "%" in a name is escaped.
 */
#include "content/request_url.h"

#include <gtest/gtest.h>

namespace velora::content {
namespace {

TEST(RequestUrl, EscapesWhatAUrlPathMustAndKeepsTheRoot) {
  // Both encodings of the same Arabic name must lead to one URL.
  const struct {
    const char* relative;
    const char* url;
  } cases[] = {
      {"/m1/ka 1.htm", "http://h:8/c%20d/m1/ka%201.htm"},
      {"/Sounds/a#b?c%20.mp3", "http://h:8/c%20d/Sounds/a%23b%3Fc%2520.mp3"},
      {"\\m1\\quiz\\p1.htm", "http://h:8/c%20d/m1/quiz/p1.htm"},
      {"/Images/a-b_c.d~e(1)+,;=:@!$&'*.jpg",
       "http://h:8/c%20d/Images/a-b_c.d~e(1)+,;=:@!$&'*.jpg"},
      // Windows-1256 "\xC8\xC7" (beh, alef) and the same in UTF-8.
      {"/m1/\xC8\xC7.htm", "http://h:8/c%20d/m1/%D8%A8%D8%A7.htm"},
      {"/m1/\xD8\xA8\xD8\xA7.htm", "http://h:8/c%20d/m1/%D8%A8%D8%A7.htm"},
      {"/a\"<>^`{|}\x7f.htm", "http://h:8/c%20d/a%22%3C%3E%5E%60%7B%7C%7D%7F.htm"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RequestUrl("http://h:8/c%20d", c.relative), c.url) << c.relative;
}

}  // namespace
}  // namespace velora::content
