/*
 * Turns a button definition into a GTK button whose clicks reach OnClick. Apply has to run before
 * Attach, which reads the caption and rectangle once to build the widget. A press then goes
 * through the parent's Dispatch to Click.
 */
#include "winkit/gtk/button.h"

#include <string>

namespace {

// The theme's padding and minimum sizes would make the button larger than
// its stored rectangle: keep its border and let the caption have the rest.
std::string ButtonStyle(int fontHeight) {
  // Either sign of the height gives the same size: -11 and 11 both become 11px.
  return "button { margin: 0; padding: 0 2px; min-width: 0; min-height: 0; box-shadow: none; "
         "font-family: \"MS Sans Serif\", sans-serif; font-size: " +
         std::to_string(fontHeight < 0 ? -fontHeight : fontHeight) + "px; }";
}

}  // namespace

void TButton::Apply(const winkit::ControlModel& model) {
  TControl::Apply(model);
  Caption = model.caption;
  TabOrder = model.tabOrder;
}

void TButton::Attach(winkit::gtk::ControlParent& parent) {
  TControl::Attach(parent);
  widget_ = gtk_button_new_with_label(Caption.c_str());
  GtkCssProvider* style = gtk_css_provider_new();
  gtk_css_provider_load_from_data(style, ButtonStyle(parent.FontHeight()).c_str(), -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(widget_), GTK_STYLE_PROVIDER(style),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // A provider added to one style context does not reach child widgets, so the label gets it too.
  if (GtkWidget* label = gtk_bin_get_child(GTK_BIN(widget_))) {
    gtk_style_context_add_provider(gtk_widget_get_style_context(label), GTK_STYLE_PROVIDER(style),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  }
  // The style contexts hold their own references.
  g_object_unref(style);
  gtk_widget_set_size_request(widget_, Width, Height);
  gtk_widget_set_can_focus(widget_, TRUE);
  g_signal_connect(widget_, "clicked", G_CALLBACK(+[](GtkButton*, gpointer self) {
                     auto* button = static_cast<TButton*>(self);
                     // Dispatch keeps a handler's exception from unwinding through GTK's C frames.
                     button->parent_->Dispatch([button] { button->Click(); });
                   }),
                   this);
  parent.PutWidget(widget_, Left, Top);
}

void TButton::Click() {
  if (OnClick)
    OnClick(this);
}
