// Forms built in-process on the page: what its elements show of a form loaded
// by class and name. The cases every platform shares are in
// tests/suite/form_loading_suite.cpp and tests/suite/application_suite.cpp.
#include "tests/suite/form_loading.h"

#include <emscripten.h>
#include <gtest/gtest.h>

#include <string>

#include "winkit/web/platform.h"

namespace suite {

bool OpenWindowSystem() {
  winkit::UsePlatform(winkit::web::ThePlatform());
  return !winkit::web::ThePlatform().Open();
}

namespace {

// What the page's script answers, as text.
std::string Ask(const char* script) {
  char* answer = emscripten_run_script_string(script);
  return answer ? answer : "";
}

TEST_F(FormLoading, CreatesControlsByClassAndBindsThemByName) {
  TTestForm form(*application, L"TGOOD");
  ASSERT_NE(form.Picture, nullptr);
  ASSERT_NE(form.Press, nullptr);
  EXPECT_EQ(form.Caption, "Проба");
  EXPECT_EQ(Ask("document.title"), "Проба");
  form.Show();
  EXPECT_EQ(Ask("String(document.querySelectorAll('#client button').length)"), "1");
  EXPECT_EQ(Ask("document.querySelector('#client button').textContent"), "Нажать");
  EXPECT_EQ(Ask("(function (b) { return [b.offsetLeft, b.offsetTop, b.offsetWidth, "
                "b.offsetHeight].join(' '); })(document.querySelector('#client button'))"),
            "150 100 90 24");
  EXPECT_EQ(Ask("String(document.activeElement === document.querySelector('#client button'))"),
            "true")
      << "the button takes the focus when the form shows";
  emscripten_run_script("document.querySelector('#client button').click()");
  EXPECT_EQ(form.presses, 1);
}

}  // namespace
}  // namespace suite
