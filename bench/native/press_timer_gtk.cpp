/*
 * Backs the press timer with GTK: the platform is chosen and opened before any form exists, and
 * events are then pumped by hand, since the timer never enters Run.
 */
#include <chrono>

#include "bench/native/press_timer.h"
#include "winkit/gtk/native.h"
#include "winkit/gtk/platform.h"

namespace bench {

bool StartWindowSystem() {
  winkit::UsePlatform(winkit::gtk::ThePlatform());
  // Open's result is inverted: a null or zero one counts as started.
  return !winkit::gtk::ThePlatform().Open();
}

void ShowMainWindow(TApplication&, TForm1& form) {
  form.Show();
  // Until the window is on the screen, then a moment more for its first paint.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!gtk_widget_get_mapped(winkit::gtk::WidgetOf(form)) &&
         std::chrono::steady_clock::now() < deadline) {
    HandleMessages();
    g_usleep(1000);
  }
  // Mapping precedes drawing, so these 200 ms pump events; a plain sleep would leave the first
  // paint to a later HandleMessages.
  const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  while (std::chrono::steady_clock::now() < settled) {
    HandleMessages();
    g_usleep(1000);
  }
}

void HandleMessages() {
  while (gtk_events_pending())
    gtk_main_iteration_do(FALSE);
}

}  // namespace bench
