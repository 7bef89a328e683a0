#pragma once
// Modal message and input boxes. Both block until answered; pending events
// run meanwhile (they are modal windows). Texts are UTF-8 (one message of the
// lesson index is Arabic).
#include <string>

#include "platform/types.h"

namespace velora::platform {

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Returns the button pressed (kMsgOk for an OK-only box).
  virtual int messageBox(const std::string& text, int buttons = kMsgOkOnly,
                         const std::string& title = "") = 0;
  // Returns false when cancelled; answer holds the text typed.
  virtual bool inputBox(const std::string& prompt, const std::string& title,
                        const std::string& defaultText, std::string& answer) = 0;
};

}  // namespace velora::platform
