#pragma once
// Control properties as the play command prints them: "visible = true",
// "backcolour = 0000FF" (BBGGRR), "caption = "1"" (bytes outside printable
// ASCII as \xNN), "position = 528,576,13,13".
#include <optional>
#include <string>
#include <vector>

#include "platform/control.h"
#include "platform/window.h"

namespace velora::tools {

// Text in double quotes; '"' as \" and bytes outside 32..126 as \xNN.
std::string Quote(const std::string& text);
// "true" or "false".
std::string Flag(bool value);
std::string HexColour(platform::Colour colour);

// The property's printed value; nullopt when the control has no such property.
std::optional<std::string> ControlProperty(platform::Control& control, const std::string& name);
// What "print CONTROL" shows for a control of this kind.
std::vector<std::string> DefaultProperties(const platform::Control& control);

// Window properties: "position" (left,top,width,height in twips), "pixels"
// (the same in pixels of the screen), "border", "state", "taskbar",
// "topmost", "closebox", "caption", "backcolour", "icon"; nullopt for any
// other name.
std::optional<std::string> WindowProperty(const platform::Window& window, const std::string& name,
                                          const platform::Screen& screen);
// Every window property name, in the order "print window NAME all" shows them.
const std::vector<std::string>& WindowPropertyNames();

}  // namespace velora::tools
