// The yardstick for the native program's start-up and memory: a
// GtkApplication of the program's kind (its own id, not unique) with one
// GtkWindow holding one GtkButton of the button's caption, place and size,
// nothing else, built with the program's compiler flags. It opens where the
// main window opens and with its client size, so both paint the same area.
#include <gtk/gtk.h>

namespace {

void Activate(GtkApplication* application, gpointer) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_application(GTK_WINDOW(window), application);
  gtk_window_set_title(GTK_WINDOW(window), "Рисование графика функции пером");
  gtk_window_set_default_size(GTK_WINDOW(window), 542, 350);
  gtk_window_move(GTK_WINDOW(window), 192, 107);

  GtkWidget* button = gtk_button_new_with_label("Построить график");
  gtk_widget_set_size_request(button, 121, 25);
  gtk_widget_set_halign(button, GTK_ALIGN_START);
  gtk_widget_set_valign(button, GTK_ALIGN_START);
  gtk_widget_set_margin_start(button, 208);
  gtk_widget_set_margin_top(button, 312);
  gtk_container_add(GTK_CONTAINER(window), button);

  gtk_widget_show_all(window);
}

}  // namespace

int main(int argc, char** argv) {
  GtkApplication* application =
      gtk_application_new("io.github.penplot.BareWindow", G_APPLICATION_NON_UNIQUE);
  g_signal_connect(application, "activate", G_CALLBACK(Activate), nullptr);
  const int status = g_application_run(G_APPLICATION(application), argc, argv);
  g_object_unref(application);
  return status;
}
