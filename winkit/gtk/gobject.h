// GTK's objects, each owned by a type that lets it go exactly once: a
// reference, a list of references, a cairo surface, a main-loop source, a
// signal handler, a toplevel widget.
#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <utility>

namespace winkit::gtk {

// Holds one reference to a GObject.
template <typename T>
class ObjectRef {
 public:
  ObjectRef() = default;
  // Takes over a reference the caller owns (a *_new function's).
  explicit ObjectRef(T* owned) : object_(owned) {}
  ObjectRef(ObjectRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ObjectRef& operator=(ObjectRef other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~ObjectRef() {
    if (object_)
      g_object_unref(object_);
  }
  T* get() const { return object_; }
  // Hands the reference to the caller.
  T* release() { return std::exchange(object_, nullptr); }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

struct ObjectListFreer {
  void operator()(GList* list) const { g_list_free_full(list, g_object_unref); }
};
// A GList of references to GObjects, as GTK hands such lists over
// (gtk_window_set_default_icon_list...): the list and each reference.
using ObjectList = std::unique_ptr<GList, ObjectListFreer>;

// Puts `object`'s reference at the end of the list.
template <typename T>
void Append(ObjectList& list, ObjectRef<T> object) {
  GList* const items = list.release();
  list.reset(g_list_append(items, object.release()));
}

struct SurfaceDestroyer {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
// A cairo surface, destroyed when let go.
using CairoSurface = std::unique_ptr<cairo_surface_t, SurfaceDestroyer>;

// A source added to the main loop (g_idle_add...), removed when it is let
// go before it ran; the callback calls Ran() when it removes itself.
class LoopSource {
 public:
  LoopSource() = default;
  LoopSource(const LoopSource&) = delete;
  LoopSource& operator=(const LoopSource&) = delete;
  ~LoopSource() { Remove(); }
  void Set(guint id) {
    Remove();
    id_ = id;
  }
  void Ran() { id_ = 0; }
  void Remove() {
    if (id_)
      g_source_remove(std::exchange(id_, 0));
  }
  explicit operator bool() const { return id_ != 0; }

 private:
  guint id_ = 0;
};

// A handler connected to an object's signal, disconnected when let go.
class SignalConnection {
 public:
  SignalConnection() = default;
  SignalConnection(const SignalConnection&) = delete;
  SignalConnection& operator=(const SignalConnection&) = delete;
  ~SignalConnection() { Disconnect(); }
  // Holds the handler `id` that g_signal_connect gave for `instance`.
  void Set(gpointer instance, gulong id) {
    Disconnect();
    instance_ = instance;
    id_ = id;
  }
  void Disconnect() {
    if (id_)
      g_signal_handler_disconnect(instance_, std::exchange(id_, 0));
  }

 private:
  gpointer instance_ = nullptr;
  gulong id_ = 0;
};

// A toplevel widget, which GTK keeps alive until it is destroyed.
class Toplevel {
 public:
  explicit Toplevel(GtkWidget* widget) : widget_(widget) {}
  Toplevel(const Toplevel&) = delete;
  Toplevel& operator=(const Toplevel&) = delete;
  ~Toplevel() {
    if (widget_)
      gtk_widget_destroy(widget_);
  }
  GtkWidget* get() const { return widget_; }

 private:
  GtkWidget* widget_;
};

}  // namespace winkit::gtk
