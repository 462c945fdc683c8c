/*
 * Keeps its results in the shared platform object, where callers read them.
 */
#include "winkit/offscreen/application.h"

#include <utility>

#include "winkit/offscreen/platform.h"

namespace winkit::offscreen {

std::unique_ptr<FormPeer> Application::CreateForm(FormEvents& events,
                                                  const WindowRequest& request) {
  return std::make_unique<FormWindow>(platform_, events, request);
}

void Application::Quit() {
  platform_.quit_ = true;
}

void Application::ShowErrorBox(FormPeer*, const std::string& title, const std::string& text) {
  platform_.boxes_.push_back({title, text});
  // The callback is taken out before it runs, so an error box raised inside it can't start it
  // again.
  if (const std::function<void()> input = std::exchange(platform_.boxLoop_, nullptr))
    input();
}

}  // namespace winkit::offscreen
