/*
 * Runs a program as a child process: the constructor builds its environment and argument lists and
 * spawns it, WaitForExit polls for its end, and the destructor kills it if it has not been reaped.
 * ended_ ties the last two together, since a reaped pid must not be signalled or waited for again.
 */
#include "tests/gtk/launched_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tests/suite/pixels.h"

extern char** environ;

namespace gtktest {

namespace {

// The "=" is part of the comparison, so the name DISPLAY matches "DISPLAY=:0" (8 characters
// compared) but not "DISPLAYS=1".
bool Names(const std::string& variable, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (variable.compare(0, name.size() + 1, name + "=") == 0)
      return true;
  }
  return false;
}

}  // namespace

LaunchedProgram::LaunchedProgram(const std::string& path,
                                 const std::vector<std::string>& environment,
                                 const LaunchOptions& options) {
  // The test's own variables take the place of this process's of the same
  // names: a shell started with both would keep the last.
  std::vector<std::string> replaced(options.unset);
  for (const std::string& variable : environment)
    replaced.push_back(variable.substr(0, variable.find('=')));
  std::vector<std::string> variables(environment);
  for (char** variable = environ; *variable; ++variable) {
    if (!Names(*variable, replaced))
      variables.emplace_back(*variable);
  }
  // These pointers lead into the strings of `variables`, which must not grow or go away before the
  // spawn.
  std::vector<char*> envp;
  for (auto& variable : variables)
    envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::vector<std::string> arguments{path};
  arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> argv;
  for (auto& argument : arguments)
    argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  if (!options.errorFile.empty()) {
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, options.errorFile.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  const int error =
      ::posix_spawnp(&pid_, path.c_str(), &actions, nullptr, argv.data(), envp.data());
  ::posix_spawn_file_actions_destroy(&actions);
  // The error is the return value, not errno. Throwing here skips the destructor, so kill never
  // gets a pid_ of -1, which would signal every process it may.
  if (error)
    throw std::runtime_error("cannot start " + path + ": " + std::strerror(error));
}

LaunchedProgram::~LaunchedProgram() {
  if (!ended_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

std::optional<int> LaunchedProgram::WaitForExit(std::chrono::milliseconds timeout) {
  int status = 0;
  // Once the end has been seen, a further call gives nullopt even after a normal exit, so the
  // caller has to keep the first answer.
  if (ended_ ||
      !suite::WaitUntil([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, timeout))
    return std::nullopt;
  ended_ = true;
  if (WIFEXITED(status))
    return WEXITSTATUS(status);
  return std::nullopt;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace gtktest
