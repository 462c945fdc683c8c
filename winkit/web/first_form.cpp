/*
 * Runs a program's start-up against peers that record instead of show, then writes the first form
 * as HTML and CSS. RecordFirstForm hands StartProgram a RecordingPlatform, whose application makes
 * one FirstForm record per form; the peers of the form and its controls write into that record.
 * Run copies the first record into the platform's shown. Markup and style must be made from the
 * same record, since the style finds controls by their place in the markup.
 */
#include "winkit/web/first_form.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "winkit/application.h"
#include "winkit/form_metrics.h"
#include "winkit/software_platform.h"
#include "winkit/web/page_style.h"

namespace winkit::web {
namespace {

// The peers: each keeps what it is asked to show in the form's record.
class RecordedButton final : public ButtonPeer {
 public:
  RecordedButton(FirstForm& form, std::size_t index) : form_(form), index_(index) {}
  void Place(const Bounds& bounds) override { form_.controls[index_].bounds = bounds; }

 private:
  FirstForm& form_;
  // A position instead of a pointer to the control, so it still holds after more controls are
  // pushed on.
  std::size_t index_;
};

class RecordedPicture final : public PicturePeer {
 public:
  RecordedPicture(FirstForm& form, std::size_t index) : form_(form), index_(index) {}
  void Place(const Bounds& bounds) override { form_.controls[index_].bounds = bounds; }
  void Invalidate() override {}
  void Describe(const AccessibleText& text, Telling) override {
    form_.controls[index_].name = text.name;
    form_.controls[index_].description = text.description;
  }

 private:
  FirstForm& form_;
  std::size_t index_;
};

class RecordedForm final : public FormPeer {
 public:
  explicit RecordedForm(FirstForm& form) : form_(form) {}
  // Showing and hiding leave no trace in the record, so a form reads the same either way.
  void Show() override {}
  void Hide() override {}
  void ControlsPlaced() override {}
  void SetFont(const FontModel& font, int height) override {
    form_.fontName = font.name;
    form_.fontHeight = height;
  }
  void SetExtent(Size extent) override { form_.extent = extent; }
  std::unique_ptr<ButtonPeer> CreateButton(ButtonEvents&, const std::string& caption,
                                           const Bounds& bounds) override {
    // The events object is not kept, so nothing recorded can call back into the program. The order
    // of creation becomes the order of the elements on the page.
    form_.controls.push_back({FirstControl::Kind::Button, caption, bounds, {}, {}});
    return std::make_unique<RecordedButton>(form_, form_.controls.size() - 1);
  }
  std::unique_ptr<PicturePeer> CreatePicture(PictureEvents&, const Bounds& bounds) override {
    form_.controls.push_back({FirstControl::Kind::Picture, {}, bounds, {}, {}});
    return std::make_unique<RecordedPicture>(form_, form_.controls.size() - 1);
  }

 private:
  FirstForm& form_;
};

class RecordingApplication final : public ApplicationPeer {
 public:
  RecordingApplication(std::optional<FirstForm>& shown, std::string& error)
      : shown_(shown), error_(error) {}
  void Initialize(const std::string& title) override { title_ = title; }
  std::unique_ptr<FormPeer> CreateForm(FormEvents&, const WindowRequest& request) override {
    // Each record is allocated on its own, so the reference its peers hold stays good when forms_
    // grows.
    auto& form = *forms_.emplace_back(std::make_unique<FirstForm>());
    form.caption = request.caption;
    form.color = request.color;
    form.extent = request.extent;
    form.fontName = request.font.name;
    form.fontHeight = request.fontHeight;
    return std::make_unique<RecordedForm>(form);
  }
  // The main form is the first made.
  void Run(FormPeer&) override {
    if (forms_.empty())
      return;
    // A copy as things stand when the loop would start; what the peers are told later doesn't
    // reach it.
    shown_ = *forms_.front();
    shown_->title = title_;
  }
  void Quit() override {}
  void ShowErrorBox(FormPeer*, const std::string& title, const std::string& text) override {
    // Kept for RecordFirstForm to throw; a second error replaces the first.
    error_ = title + ": " + text;
  }

 private:
  std::optional<FirstForm>& shown_;
  std::string& error_;
  std::string title_;
  std::vector<std::unique_ptr<FirstForm>> forms_;
};

// A page at ratio 1: the class layer's design density, the program's own
// resources, no drawing before the first press.
class RecordingPlatform final : public SoftwarePlatform {
 public:
  explicit RecordingPlatform(std::string modulePath) : modulePath_(std::move(modulePath)) {}

  // The application holds references to these two and fills them; RecordFirstForm reads them once
  // StartProgram has returned.
  std::optional<FirstForm> shown;
  std::string error;

  std::optional<std::string> Open() override { return std::nullopt; }
  bool LoopOutlivesStartUp() const override { return false; }
  std::unique_ptr<ApplicationPeer> CreateApplication() override {
    return std::make_unique<RecordingApplication>(shown, error);
  }
  std::string ProgramPath() override { return modulePath_; }
  int ScreenPixelsPerInch() override { return kDesignPixelsPerInch; }
  // Nothing is drawn here: no text either.
  GlyphRenderer PictureGlyphs() override { return {}; }
  std::unique_ptr<DrawingPeer> CreateDrawing(int, int) override {
    throw std::runtime_error("the program drew before it was shown");
  }
  [[noreturn]] void FailFast(const char* program, const char* what) noexcept override {
    std::fprintf(stderr, "%s: %s\n", program ? program : "page writer", what);
    std::exit(1);
  }

 private:
  std::string modulePath_;
};

}  // namespace

FirstForm RecordFirstForm(const std::string& modulePath, const std::function<void()>& startUp) {
  RecordingPlatform platform(modulePath);
  StartProgram(platform, startUp);
  // Looked at before shown, because a failed start-up may have left no form either, and the
  // program's own message says more.
  if (!platform.error.empty())
    throw std::runtime_error(platform.error);
  if (!platform.shown)
    throw std::runtime_error("the program showed no form");
  return *platform.shown;
}

// Fits element text and attribute values in double quotes; a single quote passes unchanged, so it
// must not delimit an attribute. Bytes of longer UTF-8 sequences pass through as they are.
std::string HtmlEscaped(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped.push_back(c);
    }
  }
  return escaped;
}

std::string FirstFormMarkup(const FirstForm& form) {
  // FirstFormStyle selects by this id and attribute, so a change to either has to be made there
  // too.
  std::string markup = "<div id=\"client\" data-stand-in>";
  for (const FirstControl& control : form.controls) {
    if (control.kind == FirstControl::Kind::Button) {
      markup += "<button type=\"button\">" + HtmlEscaped(control.caption) + "</button>";
      continue;
    }
    // The canvas starts without pixels of its own; FirstFormStyle gives the element its place and
    // size on the page.
    markup += "<canvas width=\"0\" height=\"0\"";
    // A picture without a name gets neither role nor label.
    if (!control.name.empty())
      markup += " role=\"img\" aria-label=\"" + HtmlEscaped(control.name) + "\"";
    if (!control.description.empty())
      markup += " aria-description=\"" + HtmlEscaped(control.description) + "\"";
    markup += "></canvas>";
  }
  return markup + "</div>";
}

std::string FirstFormStyle(const FirstForm& form) {
  const std::string client = "#client[data-stand-in]";
  std::string style = client + " {\n  width: " + CssPixels(form.extent.width) +
                      ";\n  height: " + CssPixels(form.extent.height) +
                      ";\n  background-color: " + CssColor(form.color) + ";\n}\n";
  for (std::size_t k = 0; k < form.controls.size(); ++k) {
    const FirstControl& control = form.controls[k];
    const Bounds& at = control.bounds;
    // nth-child counts from 1, so control 0 is child 1. This holds because the markup writes
    // exactly one element per control, in the same order, and nothing else inside the client.
    style += client + " > :nth-child(" + std::to_string(k + 1) +
             ") {\n  left: " + CssPixels(at.left) + ";\n  top: " + CssPixels(at.top) +
             ";\n  width: " + CssPixels(at.width) + ";\n  height: " + CssPixels(at.height) + ";\n";
    if (control.kind == FirstControl::Kind::Button) {
      // A font height may be negative, as in GDI, where the sign tells character height from cell
      // height, but a CSS size may not: -13 and 13 come out the same.
      style += "  font-family: " + CssFontFamily(form.fontName) +
               ";\n  font-size: " + CssPixels(std::abs(form.fontHeight)) + ";\n";
    }
    style += "}\n";
  }
  return style;
}

}  // namespace winkit::web
