#include "winkit/gtk/form_window.h"

#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "winkit/event_guard.h"
#include "winkit/gtk/platform.h"
#include "winkit/gtk/theme_colors.h"
#include "winkit/scroll_layout.h"
#include "winkit/soft_canvas.h"

namespace winkit::gtk {
namespace {

void SetSourcePixel(cairo_t* cr, std::uint32_t pixel) {
  cairo_set_source_rgb(cr, (pixel >> 16 & 0xFF) / 255.0, (pixel >> 8 & 0xFF) / 255.0,
                       (pixel & 0xFF) / 255.0);
}

// A CSS string naming `text`: quotes and backslashes escaped.
std::string CssString(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\')
      quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

// The theme's padding and minimum sizes would make the button larger than
// its stored rectangle: keep its border and let the caption have the rest.
// The font's height is in device pixels, CSS's in logical ones, written
// with CSS's decimal point whatever the user's locale writes numbers with; a
// face the system lacks falls back to its sans-serif one.
std::string ButtonStyle(const std::string& fontName, int fontHeight, int scale) {
  char size[32];
  const double pixels = (fontHeight < 0 ? -fontHeight : fontHeight) / double(scale);
  const std::string_view written(size, std::to_chars(size, size + sizeof size, pixels).ptr - size);
  return "button { margin: 0; padding: 0 2px; min-width: 0; min-height: 0; box-shadow: none; "
         "font-family: " +
         CssString(fontName) + ", sans-serif; font-size: " + std::string(written) + "px; }";
}

}  // namespace

FormWindow::FormWindow(FormEvents& events, const WindowRequest& request)
    : events_(events),
      window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)),
      color_(request.color),
      extent_(request.extent),
      fontName_(request.font.name),
      fontHeight_(request.fontHeight),
      pixelsPerInch_(request.pixelsPerInch) {
  GtkWidget* window = window_.get();
  scale_ = CurrentDensity(window).scale;
  if (GtkApplication* application = RunningApplication())
    gtk_window_set_application(GTK_WINDOW(window), application);
  gtk_window_set_title(GTK_WINDOW(window), request.caption.c_str());
  // WM_CLASS names the program; other programs find the window by its
  // class's name in its role.
  gtk_window_set_role(GTK_WINDOW(window), request.className.c_str());
  gtk_window_move(GTK_WINDOW(window), request.left, request.top);
  const Bounds client = ToLogical({0, 0, request.client.width, request.client.height}, scale_);
  gtk_window_set_default_size(GTK_WINDOW(window), client.width, client.height);
  WatchDensity();
  g_signal_connect(window, "delete-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) {
                     auto* form = static_cast<FormWindow*>(self);
                     GuardEvent([form] { form->events_.CloseRequested(); });
                     return TRUE;  // the window goes with the form object
                   }),
                   this);

  // The controls' layout sits in the window itself until the client area is
  // too small for it: a window that fits shows nothing of a scrolled window,
  // whose bars and gadgets are work before the first frame (docs/performance.md).
  area_ = gtk_layout_new(nullptr, nullptr);
  SetExtent(extent_);
  g_signal_connect(area_, "draw", G_CALLBACK(+[](GtkWidget* area, cairo_t* cr, gpointer self) {
                     // The face first; the controls are drawn over it after this.
                     SetSourcePixel(cr, ThemePixel(area, static_cast<FormWindow*>(self)->color_));
                     cairo_paint(cr);
                     return FALSE;
                   }),
                   this);
  g_signal_connect(area_, "size-allocate",
                   G_CALLBACK(+[](GtkWidget*, GdkRectangle* client, gpointer self) {
                     static_cast<FormWindow*>(self)->ScrollIfTooSmall(*client);
                   }),
                   this);
  gtk_container_add(GTK_CONTAINER(window), area_);
  gtk_widget_show(area_);
}

FormWindow::~FormWindow() = default;

void FormWindow::PutWidget(GtkWidget* widget, const Bounds& bounds) {
  placed_.emplace_back(widget, bounds);
  const Bounds logical = ToLogical(bounds, scale_);
  gtk_widget_set_size_request(widget, logical.width, logical.height);
  gtk_layout_put(GTK_LAYOUT(area_), widget, logical.left, logical.top);
  gtk_widget_show(widget);
}

void FormWindow::MoveWidget(GtkWidget* widget, const Bounds& bounds) {
  for (auto& [placed, where] : placed_)
    where = placed == widget ? bounds : where;
  const Bounds logical = ToLogical(bounds, scale_);
  gtk_widget_set_size_request(widget, logical.width, logical.height);
  gtk_layout_move(GTK_LAYOUT(area_), widget, logical.left, logical.top);
}

void FormWindow::ScrollIntoView(const Bounds& bounds) {
  if (movingArea_)
    return;  // the focus only comes back to where it was
  const Bounds logical = ToLogical(bounds, scale_);
  auto* scrollable = GTK_SCROLLABLE(area_);
  gtk_adjustment_clamp_page(gtk_scrollable_get_hadjustment(scrollable), logical.left,
                            logical.left + logical.width);
  gtk_adjustment_clamp_page(gtk_scrollable_get_vadjustment(scrollable), logical.top,
                            logical.top + logical.height);
}

void FormWindow::SetExtent(Size extent) {
  deviceExtent_ = extent;
  const Bounds logical = ToLogical({0, 0, extent.width, extent.height}, scale_);
  extent_ = {logical.width, logical.height};
  gtk_layout_set_size(GTK_LAYOUT(area_), extent_.width, extent_.height);
}

void FormWindow::SetFont(const FontModel& font, int height) {
  fontName_ = font.name;
  fontHeight_ = height;
  LoadButtonStyle();
}

void FormWindow::LoadButtonStyle() {
  if (buttonStyle_) {
    gtk_css_provider_load_from_data(
        buttonStyle_.get(), ButtonStyle(fontName_, fontHeight_, scale_).c_str(), -1, nullptr);
  }
}

GtkStyleProvider* FormWindow::ButtonStyleProvider() {
  if (!buttonStyle_) {
    buttonStyle_ = ObjectRef(gtk_css_provider_new());
    LoadButtonStyle();
  }
  return GTK_STYLE_PROVIDER(buttonStyle_.get());
}

void FormWindow::FitClient(Size client) {
  const Bounds logical = ToLogical({0, 0, client.width, client.height}, scale_);
  gtk_window_resize(GTK_WINDOW(window_.get()), logical.width, logical.height);
}

void FormWindow::WatchDensity() {
  // Xft.dpi is the screen's, the scale the window's: a desktop that changes
  // either while the program runs has the form laid out again. It changes
  // them one after the other (200 %: the scale doubles, then Xft.dpi halves),
  // so the form is laid out once all of them are in, before GTK lays out
  // and draws the window.
  const auto changed = +[](FormWindow* form) {
    if (!form->densityCheck_) {
      form->densityCheck_.Set(g_idle_add_full(
          G_PRIORITY_HIGH_IDLE,
          +[](gpointer self) {
            auto* form = static_cast<FormWindow*>(self);
            form->densityCheck_.Ran();
            form->DensityMayHaveChanged();
            return G_SOURCE_REMOVE;
          },
          form, nullptr));
    }
  };
  GdkScreen* screen = gtk_widget_get_screen(window_.get());
  resolutionWatch_.Set(
      screen, g_signal_connect_swapped(screen, "notify::resolution", G_CALLBACK(changed), this));
  g_signal_connect_swapped(window_.get(), "notify::scale-factor", G_CALLBACK(changed), this);
}

void FormWindow::DensityMayHaveChanged() {
  const ScreenDensity density = CurrentDensity(window_.get());
  if (density.scale == scale_ && density.PixelsPerInch() == pixelsPerInch_)
    return;
  int width = 0, height = 0;
  gtk_window_get_size(GTK_WINDOW(window_.get()), &width, &height);
  const int oldScale = std::exchange(scale_, density.scale);
  if (density.PixelsPerInch() == pixelsPerInch_) {
    // The same density in device pixels (Xft.dpi halved as the scale
    // doubles): the form keeps its layout and picture, in new logical pixels.
    for (const auto& [widget, bounds] : std::vector(placed_))
      MoveWidget(widget, bounds);
    SetExtent(deviceExtent_);
    LoadButtonStyle();                                 // the same font in new logical pixels
    FitClient({width * oldScale, height * oldScale});  // and its device pixels
    return;
  }
  pixelsPerInch_ = density.PixelsPerInch();
  GuardEvent([this] { events_.DensityChanged(pixelsPerInch_); });
}

std::unique_ptr<ButtonPeer> FormWindow::CreateButton(ButtonEvents& events,
                                                     const std::string& caption,
                                                     const Bounds& bounds) {
  auto button = std::make_unique<ButtonWidget>(*this, events, caption, bounds);
  focusable_.push_back(button->Handle());
  return button;
}

std::unique_ptr<PicturePeer> FormWindow::CreatePicture(PictureEvents& events,
                                                       const Bounds& bounds) {
  return std::make_unique<PictureArea>(*this, events, bounds);
}

void FormWindow::ScrollIfTooSmall(const GdkRectangle& client) {
  // Bars are only ever needed where the extent does not fit.
  if (scrolled_ || scrolling_ || (client.width >= extent_.width && client.height >= extent_.height))
    return;
  // The window's children are not changed while GTK lays it out.
  scrolling_.Set(g_idle_add(
      +[](gpointer self) {
        auto* form = static_cast<FormWindow*>(self);
        form->scrolling_.Ran();
        form->MoveAreaIntoScrolledWindow();
        return G_SOURCE_REMOVE;
      },
      this));
}

void FormWindow::MoveAreaIntoScrolledWindow() {
  GtkAllocation client;
  gtk_widget_get_allocation(area_, &client);
  // The layout's own adjustments keep where it is scrolled to.
  auto* scrollable = GTK_SCROLLABLE(area_);
  GtkWidget* scrolled = scrolled_ = gtk_scrolled_window_new(
      gtk_scrollable_get_hadjustment(scrollable), gtk_scrollable_get_vadjustment(scrollable));
  // Bars appear beside the area, not over it, only when it needs them.
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER, GTK_POLICY_NEVER);
  gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(scrolled), FALSE);
  g_signal_connect(scrolled, "size-allocate",
                   G_CALLBACK(+[](GtkWidget* scrolled, GdkRectangle* client, gpointer self) {
                     static_cast<FormWindow*>(self)->UpdateScrollBars(scrolled, *client);
                   }),
                   this);

  // Taking the layout out of the window takes the focus from the control in
  // it; the control has it back as it was, scrolled nowhere.
  GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window_.get()));
  movingArea_ = true;
  {
    const ObjectRef<GtkWidget> kept(GTK_WIDGET(g_object_ref(area_)));
    gtk_container_remove(GTK_CONTAINER(window_.get()), area_);
    gtk_container_add(GTK_CONTAINER(scrolled), area_);
  }
  gtk_container_add(GTK_CONTAINER(window_.get()), scrolled);
  gtk_widget_show(scrolled);
  if (focus)
    gtk_widget_grab_focus(focus);
  movingArea_ = false;
  // The bars measured in their place, in the next layout already.
  const auto [horizontal, vertical] = BarsFor(scrolled, client);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), horizontal, vertical);
}

std::pair<GtkPolicyType, GtkPolicyType> FormWindow::BarsFor(GtkWidget* scrolled,
                                                            const GdkRectangle& client) const {
  // GTK's own choice flips between showing and hiding a bar when the other
  // bar's room decides it; the rule here takes that room into account.
  auto* window = GTK_SCROLLED_WINDOW(scrolled);
  int barWidth = 0, barHeight = 0;
  gtk_widget_get_preferred_width(gtk_scrolled_window_get_vscrollbar(window), nullptr, &barWidth);
  gtk_widget_get_preferred_height(gtk_scrolled_window_get_hscrollbar(window), nullptr, &barHeight);
  const ScrollLayout layout = FitScrollBars(client.width, client.height, extent_.width,
                                            extent_.height, barWidth, barHeight);
  const auto policy = [](bool shown) { return shown ? GTK_POLICY_ALWAYS : GTK_POLICY_NEVER; };
  return {policy(layout.horizontal), policy(layout.vertical)};
}

void FormWindow::UpdateScrollBars(GtkWidget* scrolled, const GdkRectangle& client) {
  auto* window = GTK_SCROLLED_WINDOW(scrolled);
  const auto wanted = BarsFor(scrolled, client);
  GtkPolicyType horizontal, vertical;
  gtk_scrolled_window_get_policy(window, &horizontal, &vertical);
  if (std::pair(horizontal, vertical) == wanted)
    return;
  // A change made while GTK lays the window out waits for the next layout;
  // make it right after this one.
  wantedBars_ = wanted;
  if (!barsUpdate_) {
    barsUpdate_.Set(g_idle_add(
        +[](gpointer self) {
          auto* form = static_cast<FormWindow*>(self);
          form->barsUpdate_.Ran();
          gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(form->scrolled_),
                                         form->wantedBars_.first, form->wantedBars_.second);
          return G_SOURCE_REMOVE;
        },
        this));
  }
}

void FormWindow::Show() {
  if (!focusable_.empty())
    gtk_widget_grab_focus(focusable_.front());
  gtk_widget_show(window_.get());
}

void FormWindow::Hide() {
  gtk_widget_hide(window_.get());
}

ButtonWidget::ButtonWidget(FormWindow& form, ButtonEvents& events, const std::string& caption,
                           const Bounds& bounds)
    : form_(form),
      events_(events),
      widget_(gtk_button_new_with_label(caption.c_str())),
      bounds_(bounds) {
  GtkStyleProvider* style = form.ButtonStyleProvider();
  gtk_style_context_add_provider(gtk_widget_get_style_context(widget_), style,
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  if (GtkWidget* label = gtk_bin_get_child(GTK_BIN(widget_))) {
    gtk_style_context_add_provider(gtk_widget_get_style_context(label), style,
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  }
  gtk_widget_set_can_focus(widget_, TRUE);
  g_signal_connect(widget_, "clicked", G_CALLBACK(+[](GtkButton*, gpointer self) {
                     auto* button = static_cast<ButtonWidget*>(self);
                     GuardEvent([button] { button->events_.Clicked(); });
                   }),
                   this);
  // The keyboard's focus is in sight, however small the window.
  g_signal_connect(widget_, "focus-in-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) {
                     auto* button = static_cast<ButtonWidget*>(self);
                     button->form_.ScrollIntoView(button->bounds_);
                     return FALSE;
                   }),
                   this);
  form.PutWidget(widget_, bounds);
}

void ButtonWidget::Place(const Bounds& bounds) {
  bounds_ = bounds;
  form_.MoveWidget(widget_, bounds);
}

PictureArea::PictureArea(FormWindow& form, PictureEvents& events, const Bounds& bounds)
    : form_(form), events_(events), widget_(gtk_drawing_area_new()), bounds_(bounds) {
  // No window of its own: the form's face colour shows while it is empty.
  gtk_widget_set_has_window(widget_, FALSE);
  atk_object_set_role(gtk_widget_get_accessible(widget_), ATK_ROLE_IMAGE);
  g_signal_connect(widget_, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t* cr, gpointer self) {
                     GuardEvent([self, cr] { static_cast<PictureArea*>(self)->Paint(cr); });
                     return FALSE;
                   }),
                   this);
  form.PutWidget(widget_, bounds);
}

void PictureArea::Place(const Bounds& bounds) {
  bounds_ = bounds;
  form_.MoveWidget(widget_, bounds);
}

void PictureArea::Invalidate() {
  gtk_widget_queue_draw(widget_);
}

void PictureArea::Describe(const AccessibleText& text, Telling telling) {
  // Each change is told to screen readers as the property's change event,
  // and, as readers speak those only of the object with the focus, also
  // announced.
  AtkObject* accessible = gtk_widget_get_accessible(widget_);
  atk_object_set_name(accessible, std::string(text.name).c_str());
  atk_object_set_description(accessible, std::string(text.description).c_str());
  if (telling == Telling::Change)
    announcer_.Announce(text);
}

void PictureArea::Paint(cairo_t* cr) {
  const PixelBuffer* shown = events_.PixelsToPaint();
  if (!shown)
    return;
  const PixelBuffer& pixels = *shown;
  // The buffer's 0x00RRGGBB words are cairo's RGB24 pixels: shown in place,
  // one to a device pixel, as drawn for the form's density.
  const CairoSurface surface(cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels.Data())),
      CAIRO_FORMAT_RGB24, pixels.Width(), pixels.Height(), pixels.Width() * 4));
  const int scale = form_.Scale();
  cairo_surface_set_device_scale(surface.get(), scale, scale);
  // The widget starts at a whole logical pixel; the picture at its own
  // device pixel within it.
  const Bounds logical = ToLogical(bounds_, scale);
  const double x = double(bounds_.left - logical.left * scale) / scale;
  const double y = double(bounds_.top - logical.top * scale) / scale;
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, surface.get(), x, y);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, x, y, double(pixels.Width()) / scale, double(pixels.Height()) / scale);
  cairo_fill(cr);
}

}  // namespace winkit::gtk
