// The main window is described by a small line-oriented text compiled into the
// program. This turns that text into a checked model, so no platform ever
// sees a value it cannot use as it is.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "winkit/color.h"
#include "winkit/graphics.h"

namespace winkit {

// Raised for anything wrong with a definition. The message reads
// "TFORM1, line 12: unknown property \"Foo\" of TButton", or "TFORM1: ..."
// when no line applies (line() is 0 then).
class DefinitionError : public std::runtime_error {
 public:
  DefinitionError(std::string resource, int line, std::string what);

  const std::string& resource() const { return resource_; }
  int line() const { return line_; }
  // The message without the resource and line prefix.
  const std::string& detail() const { return detail_; }

 private:
  std::string resource_;
  int line_;
  std::string detail_;
};

struct FontModel {
  int charset = kDefaultCharset;
  TColor color = clWindowText;
  int height = -11;
  std::string name = "MS Sans Serif";
  std::vector<std::string> style;  // fsBold, fsItalic, fsUnderline, fsStrikeOut

  bool operator==(const FontModel&) const = default;
};

struct ControlModel {
  std::string name, className;
  int line = 0;
  int left = 0, top = 0, width = 0, height = 0;
  std::string caption;  // UTF-8
  int tabOrder = -1;    // -1: not given
  std::string onClick;  // handler name, empty when none
  int onClickLine = 0;

  bool operator==(const ControlModel&) const = default;
};

struct FormModel {
  std::string name, className;
  int line = 0;
  int left = 0, top = 0, width = 0, height = 0;
  std::string caption;  // UTF-8
  TColor color = clBtnFace;
  FontModel font;
  int pixelsPerInch = 96;
  int textHeight = 13;
  std::vector<ControlModel> controls;  // in definition order

  bool operator==(const FormModel&) const = default;
};

// The kinds of control a definition can create; the class names that stand
// for them are listed once, in the parser.
enum class ControlKind { Image, Button };
std::optional<ControlKind> ControlKindOf(std::string_view className);

// resourceName only labels error messages. Throws DefinitionError.
FormModel ParseFormDefinition(std::string_view text, std::string_view resourceName);

}  // namespace winkit
