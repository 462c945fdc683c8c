// How a form's definition reaches the form's C++ members: fields and event
// handlers are looked up by the names the definition uses.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "winkit/object.h"

class TControl;

namespace winkit {

class FormBinder {
 public:
  enum class FieldResult { Bound, Unknown, WrongClass };

  virtual ~FormBinder() = default;
  virtual FieldResult BindField(const std::string& name, TControl& control) const = 0;
  // An empty event when the form has no handler of that name.
  virtual TNotifyEvent FindHandler(const std::string& name) const = 0;
};

// The fields and handlers of one form object, listed by its constructor:
//   Bindings<TForm1>(*this).Field("Image1", &TForm1::Image1).Handler(...)
template <typename Form>
class Bindings : public FormBinder {
 public:
  explicit Bindings(Form& form) : form_(form) {}

  template <typename Control>
  Bindings& Field(const std::string& name, Control* Form::*member) {
    fields_.emplace_back(name, [this, member](TControl& control) {
      auto* typed = dynamic_cast<Control*>(&control);
      if (typed)
        form_.*member = typed;
      return typed != nullptr;
    });
    return *this;
  }

  Bindings& Handler(const std::string& name, void (Form::*method)(TObject*)) {
    handlers_.emplace_back(name, method);
    return *this;
  }

  FieldResult BindField(const std::string& name, TControl& control) const override {
    for (const auto& [fieldName, bind] : fields_) {
      if (fieldName == name)
        return bind(control) ? FieldResult::Bound : FieldResult::WrongClass;
    }
    return FieldResult::Unknown;
  }

  TNotifyEvent FindHandler(const std::string& name) const override {
    for (const auto& [handlerName, method] : handlers_) {
      if (handlerName == name) {
        // Captured by a name of its own: clang before 16 cannot capture a binding.
        return [form = &form_, handler = method](TObject* sender) { (form->*handler)(sender); };
      }
    }
    return {};
  }

 private:
  Form& form_;
  std::vector<std::pair<std::string, std::function<bool(TControl&)>>> fields_;
  std::vector<std::pair<std::string, void (Form::*)(TObject*)>> handlers_;
};

}  // namespace winkit
