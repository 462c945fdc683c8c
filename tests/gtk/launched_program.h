// A program started in a process of its own, for tests that drive it from
// outside; killed when the test is done with it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gtktest {

struct LaunchOptions {
  std::vector<std::string> arguments;  // after the program's own name
  std::vector<std::string> unset;      // names of our variables it does not get
  std::string errorFile;               // where its standard error goes, when given
};

class LaunchedProgram {
 public:
  // Starts `path` with the environment plus `environment` (NAME=value).
  explicit LaunchedProgram(const std::string& path,
                           const std::vector<std::string>& environment = {},
                           const LaunchOptions& options = {});
  LaunchedProgram(const LaunchedProgram&) = delete;
  LaunchedProgram& operator=(const LaunchedProgram&) = delete;
  ~LaunchedProgram();

  pid_t Pid() const { return pid_; }
  // The exit code once the program has ended by itself; nullopt while it
  // still runs after `timeout`, or when a signal ended it.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10));

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
};

// The whole of a text file; empty when there is none.
std::string ReadFile(const std::string& path);

}  // namespace gtktest
