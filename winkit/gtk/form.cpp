#include "winkit/gtk/form.h"

#include <cstdlib>
#include <stdexcept>

#include "winkit/embedded_resources.h"
#include "winkit/form_metrics.h"
#include "winkit/gtk/button.h"
#include "winkit/gtk/canvas.h"
#include "winkit/gtk/fail_fast.h"
#include "winkit/gtk/image.h"
#include "winkit/gtk/screen.h"
#include "winkit/gtk/text.h"
#include "winkit/scroll_layout.h"

namespace {

std::string_view DefinitionText(const std::string& resource) {
#ifdef WINKIT_FAULT_SEAM
  // Tests start the program with a broken definition in its place.
  if (const char* replacement = std::getenv("PENPLOT_DEFINITION"))
    return replacement;
#endif
  const auto text = winkit::FindEmbeddedResource(resource);
  if (!text)
    throw winkit::DefinitionError(resource, 0, "resource not found");
  return *text;
}

void SetSourcePixel(cairo_t* cr, std::uint32_t pixel) {
  cairo_set_source_rgb(cr, (pixel >> 16 & 0xFF) / 255.0, (pixel >> 8 & 0xFF) / 255.0,
                       (pixel & 0xFF) / 255.0);
}

}  // namespace

TForm::TForm(winkit::gtk::FormOwner& owner, std::wstring_view className)
    : owner_(owner), className_(winkit::gtk::WideToUtf8(className)) {}

TForm::~TForm() {
  if (barsUpdate_)
    g_source_remove(barsUpdate_);
  if (window_)
    gtk_widget_destroy(window_);
}

void TForm::LoadDefinition(const wchar_t* resourceName, const winkit::FormBinder& binder) {
  const std::string resource = winkit::gtk::WideToUtf8(resourceName);
  winkit::FormModel model =
      winkit::ReadFormDefinition(DefinitionText(resource), resource, className_);

  // Fit the design to this screen: the font follows the density, the
  // controls and the client area follow the font's text height.
  pixelsPerInch_ = winkit::gtk::ScreenPixelsPerInch();
  fontHeight_ = winkit::ScaledFontHeight(model, pixelsPerInch_);
  const int textHeight = winkit::ProportionalTextHeight(model, fontHeight_);
  const winkit::Size client =
      winkit::ScaledClientSize(winkit::DesignedClientSize(model), model, textHeight);
  model = winkit::ScaleControls(model, textHeight);
  extent_ = winkit::ControlsExtent(model);

  Caption = model.caption;
  Color = model.color;
  CreateWindow(model, client);
  winkit::BuildControls(model, resource, binder, *this);
}

void TForm::CreateWindow(const winkit::FormModel& model, winkit::Size client) {
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window_), Caption.c_str());
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  // Other programs find the window by its class, as on Windows.
  gtk_window_set_wmclass(GTK_WINDOW(window_), g_get_prgname(), className_.c_str());
  G_GNUC_END_IGNORE_DEPRECATIONS
  gtk_window_move(GTK_WINDOW(window_), model.left, model.top);
  gtk_window_set_default_size(GTK_WINDOW(window_), client.width, client.height);
  g_signal_connect(window_, "delete-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) {
                     auto* form = static_cast<TForm*>(self);
                     form->owner_.FormClosed(*form);
                     return TRUE;  // the window goes with the form object
                   }),
                   this);

  // Bars appear beside the area, not over it, only when it needs them.
  GtkWidget* scrolled = scrolled_ = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER, GTK_POLICY_NEVER);
  gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(scrolled), FALSE);
  g_signal_connect(scrolled, "size-allocate",
                   G_CALLBACK(+[](GtkWidget* scrolled, GdkRectangle* client, gpointer self) {
                     static_cast<TForm*>(self)->UpdateScrollBars(scrolled, *client);
                   }),
                   this);
  area_ = gtk_layout_new(nullptr, nullptr);
  gtk_layout_set_size(GTK_LAYOUT(area_), extent_.width, extent_.height);
  g_signal_connect(area_, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t* cr, gpointer self) {
                     // The face first; the controls are drawn over it after this.
                     SetSourcePixel(cr, winkit::ColorToPixel(static_cast<TForm*>(self)->Color));
                     cairo_paint(cr);
                     return FALSE;
                   }),
                   this);
  gtk_container_add(GTK_CONTAINER(scrolled), area_);
  gtk_container_add(GTK_CONTAINER(window_), scrolled);
  gtk_widget_show_all(scrolled);
}

TControl* TForm::CreateControl(const winkit::ControlModel& definition) {
  std::unique_ptr<TControl> control;
  if (definition.className == "TImage")
    control = std::make_unique<TImage>();
  else if (definition.className == "TButton")
    control = std::make_unique<TButton>();
  if (!control)
    return nullptr;
  control->Apply(definition);
  controls_.push_back(std::move(control));
  return controls_.back().get();
}

TNotifyEvent* TForm::ClickEvent(TControl& control) {
  auto* button = dynamic_cast<TButton*>(&control);
  return button ? &button->OnClick : nullptr;
}

void TForm::AttachControl(TControl& control) {
  control.Attach(*this);
}

void TForm::PutWidget(GtkWidget* widget, int left, int top) {
  gtk_layout_put(GTK_LAYOUT(area_), widget, left, top);
  gtk_widget_show(widget);
}

void TForm::Dispatch(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    owner_.ReportError(error);
  } catch (...) {
    // Not ours to understand, so not ours to carry on from: as on Windows.
    winkit::gtk::FailFast("an exception of unknown type in an event handler");
  }
}

void TForm::UpdateScrollBars(GtkWidget* scrolled, const GdkRectangle& client) {
  // GTK's own choice flips between showing and hiding a bar when the other
  // bar's room decides it; the rule here takes that room into account.
  auto* window = GTK_SCROLLED_WINDOW(scrolled);
  int barWidth = 0, barHeight = 0;
  gtk_widget_get_preferred_width(gtk_scrolled_window_get_vscrollbar(window), nullptr, &barWidth);
  gtk_widget_get_preferred_height(gtk_scrolled_window_get_hscrollbar(window), nullptr, &barHeight);
  const winkit::ScrollLayout layout = winkit::FitScrollBars(
      client.width, client.height, extent_.width, extent_.height, barWidth, barHeight);
  const auto policy = [](bool shown) { return shown ? GTK_POLICY_ALWAYS : GTK_POLICY_NEVER; };
  GtkPolicyType horizontal, vertical;
  gtk_scrolled_window_get_policy(window, &horizontal, &vertical);
  if (horizontal == policy(layout.horizontal) && vertical == policy(layout.vertical))
    return;
  // A change made while GTK lays the window out waits for the next layout;
  // make it right after this one.
  wantedBars_ = {policy(layout.horizontal), policy(layout.vertical)};
  if (!barsUpdate_) {
    barsUpdate_ = g_idle_add(
        +[](gpointer self) {
          auto* form = static_cast<TForm*>(self);
          form->barsUpdate_ = 0;
          gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(form->scrolled_),
                                         form->wantedBars_.first, form->wantedBars_.second);
          return G_SOURCE_REMOVE;
        },
        this);
  }
}

void TForm::FocusFirstControl() {
  for (const auto& control : controls_) {
    if (auto* button = dynamic_cast<TButton*>(control.get())) {
      gtk_widget_grab_focus(button->Handle());
      return;
    }
  }
}

void TForm::Show() {
  FocusFirstControl();
  gtk_widget_show(window_);
}

void TForm::Hide() {
  gtk_widget_hide(window_);
}
