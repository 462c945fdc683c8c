// What a control needs of the form it sits in, and a form of its owner:
// small interfaces, so controls, forms and the application do not include
// one another.
#pragma once

#include <gtk/gtk.h>

#include <exception>
#include <functional>

class TForm;

namespace winkit::gtk {

class ControlParent {
 public:
  // Puts a control's widget at (left, top) of the form's scrolled area.
  virtual void PutWidget(GtkWidget* widget, int left, int top) = 0;
  // The density the form is laid out for.
  virtual int PixelsPerInch() const = 0;
  // The form's font height in pixels (negative: the character height).
  virtual int FontHeight() const = 0;
  // Runs an event handler; a std::exception escaping it is reported and
  // the program goes on, anything else ends the program at once.
  virtual void Dispatch(const std::function<void()>& handler) = 0;

 protected:
  ~ControlParent() = default;
};

class FormOwner {
 public:
  // The form's window was closed by the user.
  virtual void FormClosed(TForm& form) = 0;
  // Puts an error that escaped an event handler before the user.
  virtual void ReportError(const std::exception& error) = 0;

 protected:
  ~FormOwner() = default;
};

}  // namespace winkit::gtk
