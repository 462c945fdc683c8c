/*
 * Turns definition text into a FormModel, one line at a time. A header line opens the form or a
 * control, and each property line after it belongs to the one opened last, so the form's own
 * properties must come before its first control. A property's text becomes a Value, its name
 * selects a setter from the owner's table, and the setter converts the Value through PropertyValue
 * and stores it in the model. The first fault throws DefinitionError, so a partly filled model
 * never reaches the caller.
 */
#include "winkit/form_model.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "winkit/utf8.h"

namespace winkit {
namespace {

std::string FormatMessage(const std::string& resource, int line, const std::string& what) {
  if (line <= 0)
    return resource + ": " + what;
  return resource + ", line " + std::to_string(line) + ": " + what;
}

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.append(1, '"').append(text).append(1, '"');
  return quoted;
}

// The value a constant table gives a name, or null. The tables are read-only
// data: nothing to build at first use, and no lock around it.
template <typename T, size_t N>
const T* Named(const std::pair<std::string_view, T> (&table)[N], std::string_view name) {
  // The result points into the table itself, so it stays valid as long as the table does. Names
  // match by exact case.
  for (const auto& [key, value] : table) {
    if (key == name)
      return &value;
  }
  return nullptr;
}

// Shows a byte the reader did not expect without pasting raw bytes into the message.
std::string DescribeChar(char c) {
  // Where char is signed, a byte from 0x80 up would be negative and index kHex out of bounds. The
  // byte 0xC3 prints as "byte 0xC3", and a space, which would be hard to see in quotes, as "byte
  // 0x20".
  const auto byte = static_cast<unsigned char>(c);
  if (byte > 0x20 && byte < 0x7F)
    return std::string("'") + c + "'";
  static const char kHex[] = "0123456789ABCDEF";
  return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 0xF];
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsIdentStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsIdentChar(char c) {
  return IsIdentStart(c) || IsDigit(c);
}

// Changes A to Z only, whatever the locale; the bytes of other UTF-8 characters pass through
// untouched.
std::string AsciiLower(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return result;
}

// A parsed value before its property is known. The kind says which member counts: integer, text
// for both String and Identifier, or items for Set.
struct Value {
  enum class Kind { Integer, String, Identifier, Set };
  Kind kind = Kind::Integer;
  int integer = 0;
  std::string text;  // string contents or identifier
  std::vector<std::string> items;
};

// One property value on its way into the model; the conversions throw with
// the property's name and line so every check reads the same to the user.
class PropertyValue {
 public:
  // Keeps references to the value and the resource and a view of the name, so all three must
  // outlive this object. ParseProperty holds them for just as long as the setter runs.
  PropertyValue(const Value& value, std::string_view name, const std::string& resource, int line)
      : value_(value), name_(name), resource_(resource), line_(line) {}

  int line() const { return line_; }

  [[noreturn]] void Bad(const std::string& why) const {
    throw DefinitionError(resource_, line_, "bad value for " + std::string(name_) + ": " + why);
  }

  int Integer() const {
    if (value_.kind != Value::Kind::Integer)
      Bad("expected an integer");
    return value_.integer;
  }
  int NonNegative() const {
    const int result = Integer();
    if (result < 0)
      Bad("must not be negative");
    return result;
  }
  int Positive() const {
    const int result = Integer();
    if (result <= 0)
      Bad("must be positive");
    return result;
  }
  const std::string& String() const {
    if (value_.kind != Value::Kind::String)
      Bad("expected a string");
    return value_.text;
  }
  const std::string& Identifier() const {
    if (value_.kind != Value::Kind::Identifier)
      Bad("expected an identifier");
    return value_.text;
  }
  bool Boolean() const {
    // Only these exact spellings count: "true" and the integer 1 both end in Bad, which does not
    // return.
    if (value_.kind == Value::Kind::Identifier) {
      if (value_.text == "True")
        return true;
      if (value_.text == "False")
        return false;
    }
    Bad("expected True or False");
  }
  // Integers pass through so schemes and custom colours need no names here.
  TColor Colour() const {
    static constexpr std::pair<std::string_view, TColor> kNames[] = {
        {"clBlack", clBlack},
        {"clBlue", clBlue},
        {"clWhite", clWhite},
        {"clBtnFace", clBtnFace},
        {"clWindowText", clWindowText}};
    if (value_.kind == Value::Kind::Integer)
      return value_.integer;
    if (value_.kind != Value::Kind::Identifier)
      Bad("expected a colour name or an integer");
    const TColor* found = Named(kNames, value_.text);
    if (!found)
      Bad("unknown colour " + Quoted(value_.text));
    return *found;
  }
  int Charset() const {
    static constexpr std::pair<std::string_view, int> kNames[] = {{"DEFAULT_CHARSET", 1},
                                                                  {"ANSI_CHARSET", 0},
                                                                  {"RUSSIAN_CHARSET", 204},
                                                                  {"SHIFTJIS_CHARSET", 128}};
    if (value_.kind == Value::Kind::Integer) {
      // Numbers are held to one byte, the range a Windows charset has; the names are shorthand, so
      // RUSSIAN_CHARSET and 204 store the same value.
      if (value_.integer < 0 || value_.integer > 255)
        Bad("must be 0..255");
      return value_.integer;
    }
    if (value_.kind != Value::Kind::Identifier)
      Bad("expected a charset name or an integer");
    const int* found = Named(kNames, value_.text);
    if (!found)
      Bad("unknown charset " + Quoted(value_.text));
    return *found;
  }
  std::vector<std::string> FontStyle() const {
    static constexpr std::string_view kStyles[] = {"fsBold", "fsItalic", "fsUnderline",
                                                   "fsStrikeOut"};
    if (value_.kind != Value::Kind::Set)
      Bad("expected a set like [fsBold]");
    for (auto item = value_.items.begin(); item != value_.items.end(); ++item) {
      if (std::find(std::begin(kStyles), std::end(kStyles), *item) == std::end(kStyles))
        Bad("unknown style " + Quoted(*item));
      // The search covers only the items before this one and returns `item` itself when none is
      // equal. In [fsBold, fsItalic, fsBold] the third item finds the first and is refused.
      if (std::find(value_.items.begin(), item, *item) != item)
        Bad("duplicate " + Quoted(*item));
    }
    return value_.items;
  }
  // Windows keeps a face name in 32 UTF-16 units including the terminator.
  std::string FontName() const {
    const std::string& name = String();
    if (name.empty())
      Bad("must not be empty");
    // Counts UTF-16 units, not bytes or characters: 31 fit, and a character outside the Basic
    // Multilingual Plane takes two. ParseLine has already checked the line as UTF-8, so the
    // conversion has valid input here.
    if (Utf8ToUtf16(name).size() >= 32)
      Bad("must be shorter than 32 characters");
    return name;
  }

 private:
  const Value& value_;
  std::string_view name_;
  const std::string& resource_;
  int line_;
};

// Ties a property name to the code that stores it. `apply` is a plain function pointer, so a
// lambda in the tables must not capture anything.
template <class Target>
struct PropertySetter {
  std::string_view name;
  void (*apply)(Target&, const PropertyValue&);
};

// These setters are templates because FormModel and ControlModel share the field names. Positions
// may be negative; sizes may not.
template <class T>
void SetLeft(T& o, const PropertyValue& v) {
  o.left = v.Integer();
}
template <class T>
void SetTop(T& o, const PropertyValue& v) {
  o.top = v.Integer();
}
template <class T>
void SetWidth(T& o, const PropertyValue& v) {
  o.width = v.NonNegative();
}
template <class T>
void SetHeight(T& o, const PropertyValue& v) {
  o.height = v.NonNegative();
}
template <class T>
void SetCaption(T& o, const PropertyValue& v) {
  o.caption = v.String();
}

// A dotted name such as Font.Height is one flat key, not a nested lookup. Properties the text
// leaves out keep the FormModel defaults. Font.Height accepts either sign because the sign tells
// character height from cell height, while PixelsPerInch and TextHeight must be positive because
// scaling divides by them.
const PropertySetter<FormModel> kFormProperties[] = {
    {"Left", SetLeft<FormModel>},
    {"Top", SetTop<FormModel>},
    {"Width", SetWidth<FormModel>},
    {"Height", SetHeight<FormModel>},
    {"Caption", SetCaption<FormModel>},
    {"Color", [](FormModel& f, const PropertyValue& v) { f.color = v.Colour(); }},
    {"Font.Charset", [](FormModel& f, const PropertyValue& v) { f.font.charset = v.Charset(); }},
    {"Font.Color", [](FormModel& f, const PropertyValue& v) { f.font.color = v.Colour(); }},
    {"Font.Height", [](FormModel& f, const PropertyValue& v) { f.font.height = v.Integer(); }},
    {"Font.Name", [](FormModel& f, const PropertyValue& v) { f.font.name = v.FontName(); }},
    {"Font.Style", [](FormModel& f, const PropertyValue& v) { f.font.style = v.FontStyle(); }},
    // Accepted as the designer writes it; forms are always created in order.
    {"OldCreateOrder", [](FormModel&, const PropertyValue& v) { static_cast<void>(v.Boolean()); }},
    {"PixelsPerInch", [](FormModel& f, const PropertyValue& v) { f.pixelsPerInch = v.Positive(); }},
    {"TextHeight", [](FormModel& f, const PropertyValue& v) { f.textHeight = v.Positive(); }},
};

// An image takes a place and a size only; a Caption or OnClick on a TImage is reported as an
// unknown property.
const PropertySetter<ControlModel> kImageProperties[] = {
    {"Left", SetLeft<ControlModel>},
    {"Top", SetTop<ControlModel>},
    {"Width", SetWidth<ControlModel>},
    {"Height", SetHeight<ControlModel>},
};

// TabOrder refuses negative numbers, which leaves the model's default of -1 to mean that none was
// given.
const PropertySetter<ControlModel> kButtonProperties[] = {
    {"Left", SetLeft<ControlModel>},
    {"Top", SetTop<ControlModel>},
    {"Width", SetWidth<ControlModel>},
    {"Height", SetHeight<ControlModel>},
    {"Caption", SetCaption<ControlModel>},
    {"TabOrder", [](ControlModel& c, const PropertyValue& v) { c.tabOrder = v.NonNegative(); }},
    {"OnClick",
     [](ControlModel& c, const PropertyValue& v) {
       // Only the handler's name is recorded; the parser does not check that the form has such a
       // handler. The line is kept as well because it differs from the control's header line.
       c.onClick = v.Identifier();
       c.onClickLine = v.line();
     }},
};

// Every class a definition may name: what the parser accepts of it, and
// what the form builds for it.
struct ControlClass {
  std::string_view name;
  ControlKind kind;
  std::span<const PropertySetter<ControlModel>> properties;
};

// FindControlClass hands out pointers into this table, and the parser keeps one while it reads a
// control's properties. A new class needs a row here with its kind and its property table.
const ControlClass kControlClasses[] = {
    {"TImage", ControlKind::Image, kImageProperties},
    {"TButton", ControlKind::Button, kButtonProperties},
};

const ControlClass* FindControlClass(std::string_view name) {
  for (const ControlClass& known : kControlClasses) {
    if (known.name == name)
      return &known;
  }
  return nullptr;
}

template <class Target>
bool HasProperty(std::span<const PropertySetter<Target>> table, std::string_view name) {
  return std::any_of(table.begin(), table.end(), [&](const auto& p) { return p.name == name; });
}

// Serves only to choose an error message: for a line like `Caption "OK"` it lets ParseLine report
// the missing '=' instead of an unknown keyword.
bool IsKnownPropertyName(std::string_view name) {
  if (HasProperty<FormModel>(kFormProperties, name))
    return true;
  return std::any_of(std::begin(kControlClasses), std::end(kControlClasses),
                     [&](const ControlClass& c) { return HasProperty(c.properties, name); });
}

// Good for one Run, which uses up text_ and moves the model out. line_ and pos_ are the cursor
// within the current line, and the Parse methods each leave pos_ just past what they read.
class Parser {
 public:
  Parser(std::string_view text, std::string_view resource) : text_(text), resource_(resource) {}

  FormModel Run() {
    static constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text_.starts_with(kBom))
      text_.remove_prefix(kBom.size());
    // Text of nothing but a byte order mark counts as empty too. Text with only blank lines or
    // comments gets past this and fails below for want of a form header.
    if (text_.empty())
      throw DefinitionError(resource_, 0, "empty definition");
    while (!text_.empty()) {
      const std::size_t end = text_.find('\n');
      std::string_view line = text_.substr(0, end);
      // A last line without a newline gives npos, and npos + 1 wraps to 0: nothing would be
      // removed and the loop would never end. Hence the separate case.
      text_.remove_prefix(end == std::string_view::npos ? text_.size() : end + 1);
      if (line.ends_with('\r'))
        line.remove_suffix(1);
      // Counted before parsing, so the first line is 1 and blank or comment lines count too.
      ++lineNo_;
      ParseLine(line);
    }
    if (!haveForm_)
      Fail("no form header");
    return std::move(form_);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw DefinitionError(resource_, lineNo_, what);
  }

  // The '\0' for the end of the line looks the same as a NUL byte in the text, so code that must
  // tell them apart compares pos_ with the line's size instead.
  char Peek() const { return pos_ < line_.size() ? line_[pos_] : '\0'; }
  void SkipSpace() {
    while (pos_ < line_.size() && IsSpace(line_[pos_]))
      ++pos_;
  }
  // A '#' ends the meaningful part of a line wherever a token may start.
  bool AtLineEnd() const { return pos_ >= line_.size() || line_[pos_] == '#'; }

  std::string_view ReadWhile(bool (*accept)(char)) {
    const std::size_t start = pos_;
    while (pos_ < line_.size() && accept(line_[pos_]))
      ++pos_;
    return line_.substr(start, pos_ - start);
  }

  void ExpectLineEnd(const char* after) {
    SkipSpace();
    if (!AtLineEnd())
      Fail(std::string("unexpected text after ") + after);
  }

  void ParseLine(std::string_view line) {
    try {
      // Called only for its check; the result is dropped. The whole line is checked, comments
      // included, before any of it is stored in the model.
      Utf8ToUtf16(line);
    } catch (const std::invalid_argument&) {
      Fail("invalid UTF-8");
    }
    line_ = line;
    pos_ = 0;
    SkipSpace();
    if (AtLineEnd())
      return;
    if (!IsIdentStart(Peek()))
      Fail("unexpected " + DescribeChar(Peek()) + " at line start");
    // Dots are let through so that Font.Height reads as one word; ParseProperty rejects misplaced
    // ones.
    const std::string_view word = ReadWhile([](char c) { return IsIdentChar(c) || c == '.'; });
    SkipSpace();
    // Tested before the keywords, so `form = 1` is handled as a property named form and not as a
    // broken header.
    if (Peek() == '=') {
      ++pos_;
      ParseProperty(word);
    } else if (word == "form" || word == "control") {
      ParseHeader(word);
    } else if (word.find('.') != std::string_view::npos || IsKnownPropertyName(word)) {
      Fail("missing '=' after " + Quoted(word));
    } else {
      Fail("unknown keyword " + Quoted(word));
    }
  }

  // "form NAME: CLASS" or "control NAME: CLASS"
  void ParseHeader(std::string_view keyword) {
    if (!IsIdentStart(Peek()))
      Fail("missing name after " + Quoted(keyword));
    const std::string_view name = ReadWhile(IsIdentChar);
    SkipSpace();
    if (Peek() != ':')
      Fail("missing ':' after " + Quoted(name));
    ++pos_;
    SkipSpace();
    if (!IsIdentStart(Peek()))
      Fail("missing class name after ':'");
    const std::string_view className = ReadWhile(IsIdentChar);
    ExpectLineEnd("the class name");

    if (keyword == "form") {
      if (haveForm_)
        Fail("second form header (the form is on line " + std::to_string(form_.line) + ")");
      haveForm_ = true;
      form_.name = name;
      form_.className = className;
      form_.line = lineNo_;
    } else {
      if (!haveForm_)
        Fail("control before the form header");
      // Sets the table for the property lines that follow. It must change together with the
      // control appended below, since ParseProperty pairs currentClass_ with controls.back(). The
      // form's class is not looked up here; ReadFormDefinition compares it.
      currentClass_ = FindControlClass(className);
      if (currentClass_ == nullptr)
        Fail("unknown class " + Quoted(className));
      ControlModel control;
      control.name = name;
      control.className = className;
      control.line = lineNo_;
      form_.controls.push_back(std::move(control));
    }
    const auto [previous, isNew] = names_.emplace(AsciiLower(name), lineNo_);
    if (!isNew) {
      Fail("duplicate name " + Quoted(name) + " (first used on line " +
           std::to_string(previous->second) + ")");
    }
    // A new owner starts afresh; otherwise the second control's Left would count as a duplicate of
    // the first's.
    seenProperties_.clear();
  }

  void ParseProperty(std::string_view name) {
    for (std::size_t start = 0;;) {
      // At the last part `dot` is npos, and substr cuts the oversized length to what remains.
      // "Font." fails because its last part is empty, "Font.1x" because a part must start with a
      // letter or underscore.
      const std::size_t dot = name.find('.', start);
      const std::string_view part = name.substr(start, dot - start);
      if (part.empty() || !IsIdentStart(part.front()))
        Fail("malformed property name " + Quoted(name));
      if (dot == std::string_view::npos)
        break;
      start = dot + 1;
    }
    SkipSpace();
    if (AtLineEnd())
      Fail("missing value for " + std::string(name));
    // The value and the rest of the line are read before the name is looked up, so a malformed
    // value is reported ahead of an unknown property. `value` must stay alive until the setter has
    // run, as PropertyValue only refers to it.
    const Value value = ParseValue();
    ExpectLineEnd("the value");

    if (!haveForm_)
      Fail("property " + Quoted(name) + " before the form header");
    const bool onForm = form_.controls.empty();
    const std::string_view owner = onForm ? form_.name : form_.controls.back().name;
    // Property names are compared by exact case, unlike the names of the form and its controls.
    if (!seenProperties_.emplace(name).second) {
      Fail("duplicate property " + Quoted(name) + " of " + std::string(owner));
    }
    const PropertyValue property(value, name, resource_, lineNo_);
    if (onForm) {
      // The template argument is spelled out because it cannot be deduced through the conversion
      // from array to span; the call for controls already passes a span.
      Apply<FormModel>(kFormProperties, form_, property, name, form_.className);
    } else {
      ControlModel& control = form_.controls.back();
      Apply(currentClass_->properties, control, property, name, control.className);
    }
  }

  template <class Target>
  void Apply(std::span<const PropertySetter<Target>> table, Target& target,
             const PropertyValue& value, std::string_view name, std::string_view className) {
    for (const PropertySetter<Target>& setter : table) {
      if (setter.name == name)
        return setter.apply(target, value);
    }
    Fail("unknown property " + Quoted(name) + " of " + std::string(className));
  }

  // The first character alone decides the kind of value, so a leading '+' is refused.
  Value ParseValue() {
    const char c = Peek();
    if (c == '"')
      return ParseString();
    if (c == '[')
      return ParseSet();
    if (c == '-' || IsDigit(c))
      return ParseInteger();
    if (IsIdentStart(c)) {
      Value value;
      value.kind = Value::Kind::Identifier;
      value.text = ReadWhile(IsIdentChar);
      return value;
    }
    Fail("unexpected " + DescribeChar(c) + " in value");
  }

  Value ParseInteger() {
    const bool negative = Peek() == '-';
    if (negative)
      ++pos_;
    const std::string_view digits = ReadWhile(IsDigit);
    if (digits.empty())
      Fail("'-' without digits");
    // One past INT32_MAX is allowed so that the most negative value parses.
    const std::int64_t limit = std::int64_t{INT32_MAX} + (negative ? 1 : 0);
    std::int64_t magnitude = 0;
    for (char digit : digits) {
      magnitude = magnitude * 10 + (digit - '0');
      // Tested after every digit, so magnitude stays far below the 64-bit limit however long the
      // number is. 2147483648 exceeds the limit and fails, while -2147483648 just meets its own.
      if (magnitude > limit)
        Fail("integer out of range");
    }
    Value value;
    // Negated while still 64 bits wide, because 2147483648 does not fit an int before its sign is
    // applied.
    value.integer = static_cast<int>(negative ? -magnitude : magnitude);
    return value;
  }

  // Reads to the closing quote on the same line. A '#' in here is ordinary text, since AtLineEnd
  // is not consulted. The text "say \"hi\"" gives say "hi".
  Value ParseString() {
    Value value;
    value.kind = Value::Kind::String;
    ++pos_;  // opening quote
    for (;;) {
      if (pos_ >= line_.size())
        Fail("unterminated string");
      const char c = line_[pos_++];
      if (c == '"')
        break;
      if (c == '\\') {
        // A backslash may be the last character of the line, so the end is tested again before the
        // next read.
        if (pos_ >= line_.size())
          Fail("unterminated string");
        const char escaped = line_[pos_++];
        if (escaped != '"' && escaped != '\\')
          Fail("unknown escape \\" + DescribeChar(escaped));
        value.text += escaped;
      } else if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
        // The cast to unsigned keeps bytes of non-ASCII characters, negative where char is signed,
        // from landing here. A tab is the one control character allowed.
        Fail("control character in string");
      } else {
        value.text += c;
      }
    }
    return value;
  }

  Value ParseSet() {
    Value value;
    value.kind = Value::Kind::Set;
    ++pos_;  // '['
    SkipSpace();
    // [] is a valid empty set. Past this point an identifier must follow each '[' or ',', so
    // [fsBold,] is refused at the bracket.
    if (Peek() == ']') {
      ++pos_;
      return value;
    }
    for (;;) {
      SkipSpace();
      if (pos_ >= line_.size())
        Fail("unterminated set");
      if (!IsIdentStart(Peek()))
        Fail("expected an identifier in set, found " + DescribeChar(Peek()));
      value.items.emplace_back(ReadWhile(IsIdentChar));
      SkipSpace();
      if (pos_ >= line_.size())
        Fail("unterminated set");
      const char next = line_[pos_++];
      if (next == ']')
        return value;
      if (next != ',')
        Fail("expected ',' or ']' in set, found " + DescribeChar(next));
    }
  }

  std::string_view text_;
  // An owned copy, because DefinitionError and PropertyValue take a std::string.
  const std::string resource_;
  int lineNo_ = 0;
  std::string_view line_;
  std::size_t pos_ = 0;

  FormModel form_;
  bool haveForm_ = false;
  // Null until the first control header, and set whenever form_.controls is not empty;
  // ParseProperty relies on this.
  const ControlClass* currentClass_ = nullptr;
  std::map<std::string, int> names_;  // lower-cased: Button1 and button1 are one name to a reader
  std::set<std::string, std::less<>> seenProperties_;
};

}  // namespace

// The base class is initialised first, so the message is built from `resource` and `what` before
// the members move them away.
DefinitionError::DefinitionError(std::string resource, int line, std::string what)
    : std::runtime_error(FormatMessage(resource, line, what)),
      resource_(std::move(resource)),
      line_(line),
      detail_(std::move(what)) {}

FormModel ParseFormDefinition(std::string_view text, std::string_view resourceName) {
  return Parser(text, resourceName).Run();
}

// Gives no value for a class the table lacks. Controls of a parsed model do have a kind, because
// ParseHeader refuses unknown classes.
std::optional<ControlKind> ControlKindOf(std::string_view className) {
  const ControlClass* known = FindControlClass(className);
  if (!known)
    return std::nullopt;
  return known->kind;
}

}  // namespace winkit
