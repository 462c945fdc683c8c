// The browser as the class layer's platform: the page is the screen, the
// browser owns the loop, and the program lives on after its start-up.
#include "winkit/web/platform.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "winkit/software_platform.h"
#include "winkit/web/page.h"
#include "winkit/web/page_script.h"

namespace winkit::web {
namespace {

// A C string the page made with malloc, as a std::string ("" for none).
std::string TakeText(char* text) {
  std::string taken = text ? text : "";
  std::free(text);
  return taken;
}

class PageApplication final : public ApplicationPeer {
 public:
  // The icon is the page's favicon and its manifest's icons, drawn when the
  // page is built (tools/write_page.cpp).
  void Initialize(const std::string&) override {}

  std::unique_ptr<FormPeer> CreateForm(FormEvents& events, const WindowRequest& request) override {
    return std::make_unique<FormPage>(events, request);
  }

  // The browser runs the loop: showing the form is all there is to do.
  void Run(FormPeer& mainForm) override {
    mainForm.Show();
    running_ = true;
    winkit_page_set_state("running");
  }

  // A page cannot close itself; it stays as it is.
  void Quit() override {}

  void ShowErrorBox(FormPeer*, const std::string& title, const std::string& text) override {
    // The dialog is modal but cannot hold up the caller: the page goes on
    // once it is answered, and no second box opens over it.
    winkit_page_error_box(title.c_str(), text.c_str());
    if (!running_)
      winkit_page_set_state("failed");
  }

 private:
  bool running_ = false;
};

class PagePlatform final : public SoftwarePlatform {
 public:
  std::optional<std::string> Open() override { return std::nullopt; }
  bool LoopOutlivesStartUp() const override { return true; }
  std::unique_ptr<ApplicationPeer> CreateApplication() override {
    return std::make_unique<PageApplication>();
  }
  // The module's address: its file name gives the application's title.
  std::string ProgramPath() override { return TakeText(winkit_page_module_path()); }
  int ScreenPixelsPerInch() override { return PagePixelsPerInch(); }
  GlyphRenderer PictureGlyphs() override { return TextGlyphs(); }
};

}  // namespace

Platform& ThePlatform() {
  static PagePlatform platform;
  return platform;
}

}  // namespace winkit::web
