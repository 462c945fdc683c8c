// What a control says of itself to screen readers: a short name, read first,
// and a longer description, read on request. UTF-8.
#pragma once

#include <string>

namespace winkit {

struct AccessibleText {
  std::string name;
  std::string description;

  bool operator==(const AccessibleText&) const = default;
};

}  // namespace winkit
