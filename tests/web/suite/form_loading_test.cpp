// Forms built in-process on the page: what its elements show of a form loaded
// by class and name. The cases every platform shares are in
// tests/suite/form_loading_suite.cpp and tests/suite/application_suite.cpp.
#include "tests/suite/form_loading.h"

#include <emscripten.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "winkit/web/platform.h"

namespace suite {

bool OpenWindowSystem() {
  winkit::UsePlatform(winkit::web::ThePlatform());
  return !winkit::web::ThePlatform().Open();
}

namespace {

// What the page says of its form's button, and of its title, as new text.
// Compiled in, not evaluated: the page's policy allows no eval.
// clang-format off
EM_JS(char*, PageAnswer, (const char* question), {
  var button = document.querySelector('#client button');
  var answers = {
    title: function () { return document.title; },
    buttons: function () { return String(document.querySelectorAll('#client button').length); },
    text: function () { return button.textContent; },
    box: function () {
      return [button.offsetLeft, button.offsetTop, button.offsetWidth, button.offsetHeight]
          .join(' ');
    },
    focused: function () { return String(document.activeElement === button); },
  };
  var text = answers[UTF8ToString(question)]();
  var size = lengthBytesUTF8(text) + 1;
  var answer = _malloc(size);
  stringToUTF8(text, answer, size);
  return answer;
});

EM_JS(void, ClickTheButton, (), { document.querySelector('#client button').click(); });
// clang-format on

std::string Ask(const char* question) {
  char* answer = PageAnswer(question);
  std::string text = answer ? answer : "";
  std::free(answer);
  return text;
}

TEST_F(FormLoading, CreatesControlsByClassAndBindsThemByName) {
  TTestForm form(*application, L"TGOOD");
  ASSERT_NE(form.Picture, nullptr);
  ASSERT_NE(form.Press, nullptr);
  EXPECT_EQ(form.Caption, "Проба");
  EXPECT_EQ(Ask("title"), "Проба");
  form.Show();
  EXPECT_EQ(Ask("buttons"), "1");
  EXPECT_EQ(Ask("text"), "Нажать");
  EXPECT_EQ(Ask("box"), "150 100 90 24");
  EXPECT_EQ(Ask("focused"), "true") << "the button takes the focus when the form shows";
  ClickTheButton();
  EXPECT_EQ(form.presses, 1);
}

}  // namespace
}  // namespace suite
