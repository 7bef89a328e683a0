#pragma once
// Message boxes for the command line: the text of the last one is kept
// instead of being shown; input boxes are cancelled.
#include <string>

#include "platform/message_box.h"

namespace velora::tools {

class LastMessageBox : public platform::MessageBoxes {
 public:
  int messageBox(const std::string& message, int, const std::string&) override {
    text = message;
    return platform::kMsgOk;
  }
  bool inputBox(const std::string&, const std::string&, const std::string&, std::string&) override {
    return false;
  }
  std::string text;
};

}  // namespace velora::tools
