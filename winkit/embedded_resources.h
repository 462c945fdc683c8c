// Texts compiled into the program under a name, for platforms whose
// executables have no resource section: the build turns a file into a source
// that defines one EmbeddedResource, and code finds it by name.
#pragma once

#include <optional>
#include <string_view>

namespace winkit {

class EmbeddedResource {
 public:
  // Both views must outlive the program: string literals.
  EmbeddedResource(std::string_view name, std::string_view text);
};

std::optional<std::string_view> FindEmbeddedResource(std::string_view name);

// The text compiled in under `name`; throws DefinitionError when there is none.
std::string_view EmbeddedResourceText(const std::string& name);

}  // namespace winkit
