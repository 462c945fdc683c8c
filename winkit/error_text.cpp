/*
 * Finishes an error message's punctuation for display.
 */
#include "winkit/error_text.h"

namespace winkit {

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  // Unsigned, so UTF-8 bytes above 0x7F compare as greater than the full stop.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
    text += '.';
  return text;
}

}  // namespace winkit
