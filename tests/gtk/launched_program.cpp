#include "tests/gtk/launched_program.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace gtktest {

LaunchedProgram::LaunchedProgram(const std::string& path,
                                 const std::vector<std::string>& environment) {
  std::vector<std::string> variables(environment);
  for (char** variable = environ; *variable; ++variable)
    variables.emplace_back(*variable);
  std::vector<char*> envp;
  for (auto& variable : variables)
    envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::string program = path;
  char* argv[] = {program.data(), nullptr};
  if (const int error = ::posix_spawn(&pid_, path.c_str(), nullptr, nullptr, argv, envp.data()))
    throw std::runtime_error("cannot start " + path + ": " + std::strerror(error));
}

LaunchedProgram::~LaunchedProgram() {
  if (!ended_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

std::optional<int> LaunchedProgram::WaitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!ended_) {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      ended_ = true;
      if (WIFEXITED(status))
        return WEXITSTATUS(status);
      return std::nullopt;
    }
    if (std::chrono::steady_clock::now() > deadline)
      return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return std::nullopt;
}

}  // namespace gtktest
