/*
 * Starts a node process and talks to it over two pipes, one line out and one line back for each
 * request. The other methods build a request, pass it through Ask, which strips the "ok " or
 * throws, and parse the words of the answer into layouts, pixels or text. Requests are strictly in
 * turn: each blocks until its answer is read, so no answer needs matching to its request.
 * Destruction asks a last question about policy violations, then closes the request pipe and reaps
 * the process.
 */
#include "tests/web/page_agent.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "tests/suite/pixels.h"

extern char** environ;

namespace webtest {

PageAgent::PageAgent() {
  // In each pair, [0] is the end to read from and [1] the end to write to.
  int toAgent[2], fromAgent[2];
  if (::pipe(toAgent) != 0 || ::pipe(fromAgent) != 0)
    throw std::runtime_error("no pipes for the page agent");
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, toAgent[0], STDIN_FILENO);
  ::posix_spawn_file_actions_adddup2(&actions, fromAgent[1], STDOUT_FILENO);
  // The child keeps only its standard input and output. If it also held toAgent[1], its input
  // would never reach end of file when the test closes the other copy.
  for (int end : {toAgent[0], toAgent[1], fromAgent[0], fromAgent[1]})
    ::posix_spawn_file_actions_addclose(&actions, end);
  // argv wants writable characters, so both strings are named variables that outlive the spawn.
  std::string node = "node", script = PENPLOT_SOURCE_DIR "/tests/web/page_agent.js";
  char* argv[] = {node.data(), script.data(), nullptr};
  // Returns the error number itself and does not report through errno. The parent closes the
  // child's two ends afterwards, so that an agent that dies shows up as end of file in Ask.
  const int error = ::posix_spawnp(&pid_, "node", &actions, nullptr, argv, environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(toAgent[0]);
  ::close(fromAgent[1]);
  if (error)
    throw std::runtime_error("cannot start node for the page agent");
  requests_ = ::fdopen(toAgent[1], "w");
  answers_ = ::fdopen(fromAgent[0], "r");
}

PageAgent::~PageAgent() {
  // Every page the test opened ran under the content security policy the
  // pages are served with, and nothing on any of them was refused.
  try {
    // Ask and at() can throw, and an exception leaving a destructor would end the whole test
    // program; the catch turns it into a test failure.
    const std::vector<std::string> said = Split(Ask("violations"), '\t');
    EXPECT_EQ(said.at(0), "0") << "content security policy violations: "
                               << (said.size() > 1 ? said[1] : "");
  } catch (const std::exception& error) {
    ADD_FAILURE() << error.what();
  }
  std::fclose(requests_);  // the agent's cue to close the browser and go
  // With WNOHANG, waitpid gives 0 while the agent still runs; its pid, or -1 on an error, ends the
  // wait. After a timeout the kill is followed by a blocking wait, so no zombie is left.
  if (!suite::WaitUntil([&] { return ::waitpid(pid_, nullptr, WNOHANG) != 0; })) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  std::fclose(answers_);
}

// `request` must hold no line break, since one line is one request and brings one answer.
std::string PageAgent::Ask(const std::string& request) {
  std::fputs((request + "\n").c_str(), requests_);
  // Without the flush the line could stay in the stream's buffer, with both sides waiting for each
  // other.
  std::fflush(requests_);
  std::string answer;
  // `c` is an int so that EOF stays distinct from a byte of value 0xFF.
  for (int c; (c = std::fgetc(answers_)) != EOF && c != '\n';)
    answer.push_back(static_cast<char>(c));
  // "ok running" gives "running", and "ok " alone gives an empty string. End of file before any
  // byte is reported as "no answer".
  if (answer.rfind("ok ", 0) != 0)
    throw std::runtime_error("page agent, on " + request.substr(0, 40) + ": " +
                             (answer.empty() ? "no answer" : answer));
  return answer.substr(3);
}

std::string PageAgent::Open(const std::string& folder, double ratio, int width, int height,
                            const std::string& query) {
  if (!std::filesystem::exists(folder + "/index.html"))
    throw std::runtime_error(folder + " has no page: `make web` builds it");
  return Ask("open " + folder + " " + std::to_string(ratio) + " " + std::to_string(width) + " " +
             std::to_string(height) + (query.empty() ? "" : " " + query));
}

PageLayout PageAgent::Layout() {
  const std::vector<std::string> words = Split(Ask("layout"));
  // Three rectangles of four words, the viewport's width and height, the face in hexadecimal and
  // the focus flag: 12 + 2 + 1 + 1 = 16.
  if (words.size() != 16)
    throw std::runtime_error("page agent: a layout of " + std::to_string(words.size()) + " words");
  const auto number = [&](int k) { return std::stoi(words[k]); };
  const auto rect = [&](int k) {
    return Rect{number(k), number(k + 1), number(k + 2), number(k + 3)};
  };
  return {rect(0),         rect(4),
          rect(8),         number(12),
          number(13),      static_cast<std::uint32_t>(std::stoul(words[14], nullptr, 16)),
          words[15] == "1"};
}

Pixels PageAgent::Capture(const Rect& area) {
  const std::vector<std::string> words =
      Split(Ask("capture " + std::to_string(area.left) + " " + std::to_string(area.top) + " " +
                std::to_string(area.Width()) + " " + std::to_string(area.Height())));
  // The size comes from the answer, not from `area`: at two device pixels to the CSS px, an area
  // 100 wide can come back 200 wide.
  const int width = std::stoi(words.at(0)), height = std::stoi(words.at(1));
  const std::vector<std::uint32_t> rgb = FromHex(words.at(2), 3);
  Pixels pixels(width, height);
  // The pixels come row by row: with a width of 800, x = 3 and y = 2 is value 1603. Too few values
  // make at() throw.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      pixels.Set(x, y, rgb.at(static_cast<size_t>(y) * width + x));
  }
  return pixels;
}

std::string PageAgent::Eval(const std::string& expression) {
  return Ask("eval " + expression);
}

// Keeps empty words: "a  b" gives "a", "" and "b", and an empty text gives one empty word. The
// result therefore has at least one element, and callers may read at(0).
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> words;
  size_t from = 0;
  for (size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + 1)
    words.push_back(text.substr(from, at - from));
  words.push_back(text.substr(from));
  return words;
}

std::vector<std::uint32_t> FromHex(const std::string& hex, int bytes) {
  // A value takes 2 * bytes digits, and an incomplete group at the end is dropped: 13 digits at 3
  // bytes give two values. With 4 bytes, alpha lands in the lowest eight bits.
  std::vector<std::uint32_t> values(hex.size() / (2 * bytes));
  for (size_t k = 0; k < values.size(); ++k)
    values[k] =
        static_cast<std::uint32_t>(std::stoul(hex.substr(k * 2 * bytes, 2 * bytes), nullptr, 16));
  return values;
}

}  // namespace webtest
