// How an error's text is put to the user.
#pragma once

#include <string>
#include <string_view>

namespace winkit {

// The text with a full stop added when its last character sorts after the
// full stop: "LineTo failed" gets one, "...(error 8)" and "Done." do not.
std::string ErrorBoxText(std::string_view message);

}  // namespace winkit
