// The test page: its settings from the page's address ("?WINKIT_FAIL=line:3").
#include <cstdlib>

#include "tests/faults/failing_program.h"
#include "winkit/web/page_script.h"
#include "winkit/web/platform.h"

namespace {

std::optional<std::string> Query(const char* name) {
  char* value = winkit_page_query(name);
  if (!value)
    return std::nullopt;
  std::string text = value;
  std::free(value);
  return text;
}

}  // namespace

int main() {
  return faults::RunFailingProgram(winkit::web::ThePlatform(),
                                   {Query("WINKIT_FAIL"), Query("WINKIT_DEFINITION")});
}
