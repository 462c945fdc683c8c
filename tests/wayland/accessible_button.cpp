/*
 * Finds a button by its caption in another process's accessibility tree and runs its "click"
 * action. The search goes from the desktop to the application with the wanted pid, then depth
 * first through its children, and repeats until the button turns up or patience ends. Pointing the
 * process at the session's own accessibility bus has to come before the first click, because that
 * click connects to the accessibility service once for the whole process. References travel as raw
 * pointers between the finders and are held by a small owner wherever a function keeps one.
 */
#include "tests/wayland/accessible_button.h"

#include <atspi/atspi.h>
#include <gio/gio.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "tests/suite/pixels.h"

namespace wltest {
namespace {

// Owns one reference to a GObject.
template <typename T>
struct Ref {
  T* object;
  // Adopts the reference that a call returned and adds none; null is accepted and nothing is
  // released for it.
  explicit Ref(T* owned) : object(owned) {}
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  ~Ref() {
    if (object)
      g_object_unref(object);
  }
};

// Copies the text and frees the original, which the accessibility calls hand over to the caller;
// null becomes an empty string.
std::string TakeString(gchar* text) {
  std::string taken = text ? text : "";
  g_free(text);
  return taken;
}

// The accessible's own action named "click", run; false when it has none.
bool Click(AtspiAccessible* button) {
  Ref<AtspiAction> action(atspi_accessible_get_action_iface(button));
  if (!action.object)
    return false;
  // Errors are not collected here or below: a count of zero or less just leaves the loop
  // unentered, and the result is false.
  const int actions = atspi_action_get_n_actions(action.object, nullptr);
  for (int i = 0; i < actions; ++i) {
    if (TakeString(atspi_action_get_action_name(action.object, i, nullptr)) == "click")
      return atspi_action_do_action(action.object, i, nullptr);
  }
  return false;
}

// Depth first through the tree under `node` for the push button `name`; a
// new reference, or null.
AtspiAccessible* FindButton(AtspiAccessible* node, const std::string& name) {
  // The role is compared first, so the name is asked only of push buttons.
  if (atspi_accessible_get_role(node, nullptr) == ATSPI_ROLE_PUSH_BUTTON &&
      TakeString(atspi_accessible_get_name(node, nullptr)) == name)
    return static_cast<AtspiAccessible*>(g_object_ref(node));
  const int children = atspi_accessible_get_child_count(node, nullptr);
  for (int i = 0; i < children; ++i) {
    Ref<AtspiAccessible> child(atspi_accessible_get_child_at_index(node, i, nullptr));
    // A child can disappear between the count and this call; it is skipped and its siblings are
    // still searched.
    if (!child.object)
      continue;
    if (AtspiAccessible* found = FindButton(child.object, name))
      return found;
  }
  return nullptr;
}

AtspiAccessible* FindButtonOf(pid_t pid, const std::string& name) {
  Ref<AtspiAccessible> desktop(atspi_get_desktop(0));
  // Applications come and go: ask afresh each time.
  atspi_accessible_clear_cache(desktop.object);
  const int applications = atspi_accessible_get_child_count(desktop.object, nullptr);
  for (int i = 0; i < applications; ++i) {
    Ref<AtspiAccessible> application(
        atspi_accessible_get_child_at_index(desktop.object, i, nullptr));
    // The first application with this pid decides: if the button is not in it, the result is null
    // and no other application is tried.
    if (application.object &&
        atspi_accessible_get_process_id(application.object, nullptr) == static_cast<guint>(pid))
      return FindButton(application.object, name);
  }
  return nullptr;
}

}  // namespace

std::optional<std::string> UseTheSessionsAccessibilityBus() {
  GError* error = nullptr;
  GDBusConnection* session = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  GVariant* reply =
      session ? g_dbus_connection_call_sync(
                    session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", nullptr,
                    G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error)
              : nullptr;
  if (session)
    g_object_unref(session);
  if (!reply) {
    std::string problem = "no accessibility bus from the session bus: ";
    problem += error ? error->message : "no answer";
    g_clear_error(&error);
    return problem;
  }
  const gchar* address = nullptr;
  // "&s" lends a pointer into `reply` and copies nothing, so the address has to be used before the
  // reply is released below.
  g_variant_get(reply, "(&s)", &address);
  const bool set = ::setenv("AT_SPI_BUS_ADDRESS", address, 1) == 0;
  g_variant_unref(reply);
  if (!set)
    return std::string("cannot set AT_SPI_BUS_ADDRESS: ") + std::strerror(errno);
  return std::nullopt;
}

bool ClickAccessibleButton(pid_t pid, const std::string& name) {
  // Runs once per process, at the first click, and a failure is remembered: later calls return
  // false at once. Zero and above count as started, since atspi_init returns 1 when it was
  // initialised already.
  static const bool started = atspi_init() >= 0;
  if (!started)
    return false;
  AtspiAccessible* found = nullptr;
  suite::WaitUntil(
      [&] {
        // Handles what is already pending on the default main context, without blocking, before
        // each look at the tree.
        while (g_main_context_iteration(nullptr, false)) {
        }
        // A non-null result ends the wait, so just one reference comes out of it, and `button`
        // below takes it over.
        found = FindButtonOf(pid, name);
        return found != nullptr;
      },
      suite::kTreePatience);
  if (!found)
    return false;
  Ref<AtspiAccessible> button(found);
  return Click(button.object);
}

}  // namespace wltest
