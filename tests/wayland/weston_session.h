// A Wayland compositor of the test's own: weston's headless backend drawing
// with pixman into a 1024 × 768 output, in a runtime folder that only this
// test uses, its screen readable through weston's screenshooter.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/gtk/launched_program.h"
#include "tests/suite/pixels.h"

namespace wltest {

using suite::Pixels;

class WestonSession {
 public:
  WestonSession();
  WestonSession(const WestonSession&) = delete;
  WestonSession& operator=(const WestonSession&) = delete;
  ~WestonSession();

  // Whether weston came up and listens on its socket.
  bool Ready() const { return ready_; }
  // What weston said, for a failure's message.
  std::string Log() const;
  // What a program needs to reach this compositor over Wayland, and only it.
  std::vector<std::string> ClientEnvironment() const;
  // The whole output as the compositor shows it; nothing when the
  // screenshooter failed.
  std::optional<Pixels> Screenshot();

 private:
  std::filesystem::path folder_;
  std::unique_ptr<gtktest::LaunchedProgram> weston_;
  bool ready_ = false;
};

}  // namespace wltest
