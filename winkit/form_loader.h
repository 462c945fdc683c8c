// Reading a form's stored definition and checking it is the form's own.
#pragma once

#include <string>
#include <string_view>

#include "winkit/form_model.h"

namespace winkit {

// Parses the definition stored as `resource` and checks that it is one of
// `formClass`. Throws DefinitionError.
FormModel ReadFormDefinition(std::string_view text, const std::string& resource,
                             const std::string& formClass);

}  // namespace winkit
