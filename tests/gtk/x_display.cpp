/*
 * Talks to the X server over one connection of its own, kept in display_, to find a program's
 * windows by process id, read their properties and the pixels on the root window, and feed in
 * synthetic input. Property readers copy what Xlib hands back and free it before returning. Input
 * and window requests end in a sync, so the server has handled them on return, but the program may
 * not have reacted yet. Callers therefore poll afterwards, through WaitForWindow or WaitForScreen.
 */
#include "tests/gtk/x_display.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace gtktest {

// The retry tests display_ first, so a connection opened by the initialiser is kept rather than
// opened twice. If all attempts fail the constructor throws, and the destructor, which closes
// display_ without a null check, does not run.
XDisplay::XDisplay() : display_(::XOpenDisplay(nullptr)) {
  // The server resets when its last client leaves and refuses connections
  // for that moment.
  WaitUntil([this] { return display_ || (display_ = ::XOpenDisplay(nullptr)) != nullptr; },
            std::chrono::seconds(5));
  if (!display_)
    throw std::runtime_error("no X display (is DISPLAY set?)");
}

XDisplay::~XDisplay() {
  ::XCloseDisplay(display_);
}

namespace {

// Errors for windows that went away between listing and asking are expected.
int IgnoreErrors(Display*, XErrorEvent*) {
  // Xlib ignores this value; returning at all is what matters, as the default handler ends the
  // process.
  return 0;
}

// Returns -1 unless the property holds exactly one 32-bit CARDINAL; no real process id equals
// that, so windows without _NET_WM_PID drop out in WindowsOf.
long CardinalProperty(Display* display, Window window, const char* name) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long value = -1;
  if (::XGetWindowProperty(display, window, ::XInternAtom(display, name, False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
      data && count == 1 && format == 32) {
    value = *reinterpret_cast<long*>(data);
  }
  // Xlib allocates a buffer even for a property of no items, so it is freed whether or not the
  // value was accepted.
  if (data)
    ::XFree(data);
  return value;
}

}  // namespace

// Looks only at the root's direct children, so a window reparented into a window manager's frame
// is not found. The server lists them from the bottom of the stack up, and the result keeps that
// order.
std::vector<Window> XDisplay::WindowsOf(pid_t pid, const std::string& role) {
  // The handler is process-wide, so the previous one is put back at the end. The XSync before that
  // brings in errors still on their way while this one is installed.
  auto* previous = ::XSetErrorHandler(IgnoreErrors);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  std::vector<Window> found;
  ::XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count);
  for (unsigned int k = 0; k < count; ++k) {
    const Window window = children[k];
    XWindowAttributes attributes{};
    if (!::XGetWindowAttributes(display_, window, &attributes) ||
        attributes.map_state != IsViewable ||
        CardinalProperty(display_, window, "_NET_WM_PID") != pid) {
      continue;
    }
    if (!role.empty() && Text(window, "WM_WINDOW_ROLE", XA_STRING) != role)
      continue;
    found.push_back(window);
  }
  if (children)
    ::XFree(children);
  ::XSync(display_, False);
  ::XSetErrorHandler(previous);
  return found;
}

Window XDisplay::WaitForWindow(pid_t pid, const std::string& role,
                               std::chrono::milliseconds timeout) {
  Window window = 0;
  WaitUntil(
      [&] {
        const auto windows = WindowsOf(pid, role);
        // With several matches this picks the lowest in the stacking order.
        window = windows.empty() ? 0 : windows.front();
        return window != 0;
      },
      timeout);
  return window;
}

std::string XDisplay::Title(Window window) {
  return Text(window, "_NET_WM_NAME", ::XInternAtom(display_, "UTF8_STRING", False));
}

// The length counts 32-bit units, so at most 1024 * 4 = 4096 bytes are read and longer text is
// cut. A property of another type than asked for comes back with no items and gives an empty
// string.
std::string XDisplay::Text(Window window, const char* name, Atom type) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string text;
  if (::XGetWindowProperty(display_, window, ::XInternAtom(display_, name, False), 0, 1024, False,
                           type, &actual, &format, &count, &after, &data) == Success &&
      data && format == 8) {
    text.assign(reinterpret_cast<char*>(data), count);
  }
  if (data)
    ::XFree(data);
  return text;
}

std::pair<std::string, std::string> XDisplay::ClassHint(Window window) {
  XClassHint hint{};
  if (!::XGetClassHint(display_, window, &hint))
    return {};
  // Copies both names before Xlib's strings are freed; a null one becomes empty, as std::string
  // must not be built from null.
  std::pair<std::string, std::string> names{hint.res_name ? hint.res_name : "",
                                            hint.res_class ? hint.res_class : ""};
  ::XFree(hint.res_name);
  ::XFree(hint.res_class);
  return names;
}

bool XDisplay::SelectionOwned(const char* selection) {
  return ::XGetSelectionOwner(display_, ::XInternAtom(display_, selection, False)) != None;
}

std::vector<unsigned long> XDisplay::Cardinals(Window window, const char* name) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  if (::XGetWindowProperty(display_, window, ::XInternAtom(display_, name, False), 0, 1 << 20,
                           False, AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success &&
      data && format == 32) {
    // Xlib hands 32-bit items over as longs.
    const auto* longs = reinterpret_cast<const unsigned long*>(data);
    items.assign(longs, longs + count);
  }
  if (data)
    ::XFree(data);
  return items;
}

// The attributes give a position relative to the parent, so the window's origin is translated to
// root coordinates instead. Right and bottom are exclusive: a 400 by 200 window at (10, 20) gives
// {10, 20, 410, 220}. IgnoreErrors is not installed here, so the window must still exist.
Rect XDisplay::OnScreen(Window window) {
  XWindowAttributes attributes{};
  ::XGetWindowAttributes(display_, window, &attributes);
  int x = 0, y = 0;
  Window child = 0;
  ::XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  return {x, y, x + attributes.width, y + attributes.height};
}

// Reads the root window, so anything overlapping the area is captured too. The area must lie
// wholly on the screen, or the server refuses the request.
Pixels XDisplay::Capture(const Rect& onScreen) {
  XImage* image = ::XGetImage(display_, DefaultRootWindow(display_), onScreen.left, onScreen.top,
                              onScreen.Width(), onScreen.Height(), AllPlanes, ZPixmap);
  if (!image)
    throw std::runtime_error("XGetImage failed for " + Describe(onScreen));
  Pixels pixels(onScreen.Width(), onScreen.Height());
  for (int y = 0; y < pixels.Height(); ++y) {
    for (int x = 0; x < pixels.Width(); ++x)
      pixels.Set(x, y, XGetPixel(image, x, y) & 0xFFFFFF);
  }
  XDestroyImage(image);
  return pixels;
}

void XDisplay::MoveMouse(int x, int y) {
  ::XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
  Sync();
}

// The button events carry no position and land wherever the pointer is, hence the move first; the
// topmost window there gets the click.
void XDisplay::ClickAt(int x, int y, unsigned button) {
  MoveMouse(x, y);
  ::XTestFakeButtonEvent(display_, button, True, CurrentTime);
  ::XTestFakeButtonEvent(display_, button, False, CurrentTime);
  Sync();
}

// The server accepts only a viewable window here.
void XDisplay::Focus(Window window) {
  ::XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
  Sync();
}

// Presses the key that carries the keysym, without modifiers: XK_A presses the same key as XK_a
// and types the lower-case letter. PressKeyWith adds a held key.
void XDisplay::PressKey(unsigned long keysym) {
  const KeyCode code = ::XKeysymToKeycode(display_, keysym);
  ::XTestFakeKeyEvent(display_, code, True, CurrentTime);
  ::XTestFakeKeyEvent(display_, code, False, CurrentTime);
  Sync();
}

void XDisplay::PressKeyWith(unsigned long held, unsigned long keysym) {
  const KeyCode modifier = ::XKeysymToKeycode(display_, held);
  ::XTestFakeKeyEvent(display_, modifier, True, CurrentTime);
  PressKey(keysym);
  ::XTestFakeKeyEvent(display_, modifier, False, CurrentTime);
  Sync();
}

// Sends a request the program may answer as it likes, for instance with a dialog, so the window
// can outlive this call.
void XDisplay::Close(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = ::XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(::XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  ::XSendEvent(display_, window, False, NoEventMask, &event);
  Sync();
}

void XDisplay::Resize(Window window, int width, int height) {
  ::XResizeWindow(display_, window, width, height);
  Sync();
}

void XDisplay::Move(Window window, int x, int y) {
  ::XMoveWindow(display_, window, x, y);
  Sync();
}

// Sends the buffered requests and waits until the server has processed them; False leaves queued
// events in place.
void XDisplay::Sync() {
  ::XSync(display_, False);
}

Pixels WaitForScreen(XDisplay& display, const Rect& area, const Pixels& expected) {
  return WaitForScreen(display, area, [&](const Pixels& shown) { return shown == expected; });
}

// A time-out returns the last capture just as success does, so the caller must compare the result
// itself.
Pixels WaitForScreen(XDisplay& display, const Rect& area,
                     const std::function<bool(const Pixels&)>& done) {
  Pixels shown = display.Capture(area);
  WaitUntil([&] {
    shown = display.Capture(area);
    return done(shown);
  });
  return shown;
}

}  // namespace gtktest
