// Building a form from its stored definition, the same on every platform:
// read and check the definition, create each control by its class name,
// fill the form's fields and bind OnClick by name. The backend only says
// how a control of a class is made and where it goes.
#pragma once

#include <string>
#include <string_view>

#include "winkit/form_bindings.h"
#include "winkit/form_model.h"

namespace winkit {

// What a backend's form does for the builder.
class ControlMaker {
 public:
  virtual ~ControlMaker() = default;
  // A new control of the class the definition names, owned by the form from
  // now on; nullptr when the backend has no such class.
  virtual TControl* CreateControl(const ControlModel& definition) = 0;
  // The control's OnClick, or nullptr when it has none.
  virtual TNotifyEvent* ClickEvent(TControl& control) = 0;
  // Puts the bound control into the form.
  virtual void AttachControl(TControl& control) = 0;
};

// Parses the definition stored as `resource` and checks that it is one of
// `formClass`. Throws DefinitionError.
FormModel ReadFormDefinition(std::string_view text, const std::string& resource,
                             const std::string& formClass);

// Creates, binds and attaches the controls in tab order (controls without one
// after the rest, in definition order): the order they take the focus in.
// Throws DefinitionError for an unknown class, field or handler.
void BuildControls(const FormModel& model, const std::string& resource, const FormBinder& binder,
                   ControlMaker& maker);

}  // namespace winkit
