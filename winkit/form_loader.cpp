#include "winkit/form_loader.h"

#include <algorithm>
#include <climits>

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

void BuildControls(const FormModel& model, const std::string& resource, const FormBinder& binder,
                   ControlMaker& maker) {
  auto controls = model.controls;
  std::stable_sort(controls.begin(), controls.end(), [](const auto& a, const auto& b) {
    return (a.tabOrder < 0 ? INT_MAX : a.tabOrder) < (b.tabOrder < 0 ? INT_MAX : b.tabOrder);
  });
  for (const ControlModel& definition : controls) {
    TControl* control = maker.CreateControl(definition);
    if (!control)
      throw DefinitionError(resource, definition.line, "unknown class " + definition.className);
    switch (binder.BindField(definition.name, *control)) {
      case FormBinder::FieldResult::Unknown:
        throw DefinitionError(resource, definition.line,
                              "the form has no field " + definition.name);
      case FormBinder::FieldResult::WrongClass:
        throw DefinitionError(resource, definition.line,
                              "field " + definition.name + " is not a " + definition.className);
      case FormBinder::FieldResult::Bound:
        break;
    }
    if (!definition.onClick.empty()) {
      TNotifyEvent* event = maker.ClickEvent(*control);
      TNotifyEvent handler = binder.FindHandler(definition.onClick);
      if (!event || !handler) {
        throw DefinitionError(resource, definition.onClickLine,
                              "the form has no handler " + definition.onClick);
      }
      *event = std::move(handler);
    }
    maker.AttachControl(*control);
  }
}

}  // namespace winkit
