// What a control says of itself to screen readers: a short name, read first,
// and a longer description, read on request. UTF-8 text that lives as long
// as the control says it, such as string literals: telling it costs nothing.
#pragma once

#include <string_view>

namespace winkit {

struct AccessibleText {
  std::string_view name;
  std::string_view description;

  bool operator==(const AccessibleText&) const = default;
};

}  // namespace winkit
