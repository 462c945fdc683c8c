// How a form's definition reaches the form's C++ members: fields and event
// handlers are looked up by the names the definition uses.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "winkit/control.h"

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
    fields_[name] = [this, member](TControl& control) {
      auto* typed = dynamic_cast<Control*>(&control);
      if (typed) form_.*member = typed;
      return typed != nullptr;
    };
    return *this;
  }

  Bindings& Handler(const std::string& name, void (Form::*method)(TObject*)) {
    handlers_[name] = method;
    return *this;
  }

  FieldResult BindField(const std::string& name, TControl& control) const override {
    const auto field = fields_.find(name);
    if (field == fields_.end()) return FieldResult::Unknown;
    return field->second(control) ? FieldResult::Bound : FieldResult::WrongClass;
  }

  TNotifyEvent FindHandler(const std::string& name) const override {
    const auto handler = handlers_.find(name);
    if (handler == handlers_.end()) return {};
    Form* form = &form_;
    auto method = handler->second;
    return [form, method](TObject* sender) { (form->*method)(sender); };
  }

 private:
  Form& form_;
  std::map<std::string, std::function<bool(TControl&)>> fields_;
  std::map<std::string, void (Form::*)(TObject*)> handlers_;
};

}  // namespace winkit
