#include "winkit/embedded_resources.h"

#include <utility>

#include "winkit/form_model.h"
#include <vector>

namespace winkit {
namespace {

// A function's static, so resources registered during static
// initialisation of other files always find it made.
std::vector<std::pair<std::string_view, std::string_view>>& Registry() {
  static std::vector<std::pair<std::string_view, std::string_view>> resources;
  return resources;
}

}  // namespace

EmbeddedResource::EmbeddedResource(std::string_view name, std::string_view text) {
  Registry().emplace_back(name, text);
}

std::optional<std::string_view> FindEmbeddedResource(std::string_view name) {
  for (const auto& [resourceName, text] : Registry()) {
    if (resourceName == name)
      return text;
  }
  return std::nullopt;
}

std::string_view EmbeddedResourceText(const std::string& name) {
  const auto text = FindEmbeddedResource(name);
  if (!text)
    throw DefinitionError(name, 0, "resource not found");
  return *text;
}

}  // namespace winkit
