/*
 * Parses a stored definition and refuses one whose class differs, by exact case, from the form's
 * own, citing the form header's line.
 */
#include "winkit/form_loader.h"

namespace winkit {

FormModel ReadFormDefinition(std::string_view text, const std::string& resource,
                             const std::string& formClass) {
  FormModel model = ParseFormDefinition(text, resource);
  if (model.className != formClass) {
    throw DefinitionError(
        resource, model.line,
        "the definition is of class " + model.className + ", not of " + formClass);
  }
  return model;
}

}  // namespace winkit
