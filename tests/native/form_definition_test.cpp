/*
 * Checks the parser that turns a textual form definition into a FormModel, and the UTF-8 to UTF-16
 * conversion. Valid text is compared with a model built by hand, where most cases start from a
 * default model and change just the one property under test. Malformed text must raise
 * DefinitionError with the right line and a telling message. The tests share only constant inputs,
 * so they can run in any order. The tables keep going after a failed case, and SCOPED_TRACE or the
 * failure text tells which input it was.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "winkit/form_model.h"
#include "winkit/utf8.h"

namespace winkit {
namespace {

constexpr std::string_view kMainWindow = R"(# penplot's main window
form Form1: TForm1
  Left = 192
  Top = 107
  Width = 550
  Height = 377
  Caption = "Рисование графика функции пером"
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = "MS Sans Serif"
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13

control Image1: TImage
  Left = 4
  Top = 0
  Width = 536
  Height = 297

control Button1: TButton
  Left = 208
  Top = 312
  Width = 121
  Height = 25
  Caption = "Построить график"
  TabOrder = 0
  OnClick = Button1Click
)";

// Spelled as bytes so the check does not depend on how the compiler reads the source.
const std::string kFormCaption =
    "\xD0\xA0\xD0\xB8\xD1\x81\xD0\xBE\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xB8\xD0\xB5"
    " \xD0\xB3\xD1\x80\xD0\xB0\xD1\x84\xD0\xB8\xD0\xBA\xD0\xB0"
    " \xD1\x84\xD1\x83\xD0\xBD\xD0\xBA\xD1\x86\xD0\xB8\xD0\xB8"
    " \xD0\xBF\xD0\xB5\xD1\x80\xD0\xBE\xD0\xBC";
// The two words of the button's caption in kMainWindow. Each Cyrillic letter takes two bytes: 0xD0
// 0x9F is U+041F, the first letter.
const std::string kButtonCaption =
    "\xD0\x9F\xD0\xBE\xD1\x81\xD1\x82\xD1\x80\xD0\xBE\xD0\xB8\xD1\x82\xD1\x8C"
    " \xD0\xB3\xD1\x80\xD0\xB0\xD1\x84\xD0\xB8\xD0\xBA";

// The hand-written counterpart of kMainWindow. OldCreateOrder has no field here because the parser
// accepts it without recording it. Fields not set keep the model's defaults, so a change of
// defaults shows up in this comparison only where the text is silent too.
FormModel ExpectedMainWindow() {
  FormModel form;
  form.name = "Form1";
  form.className = "TForm1";
  // Lines are counted from 1 and include comments and blank lines, so this is the header's place
  // in the text, not among the objects.
  form.line = 2;
  form.left = 192;
  form.top = 107;
  form.width = 550;
  form.height = 377;
  form.caption = kFormCaption;
  form.color = clBtnFace;
  // The charset is stored as its number: DEFAULT_CHARSET is 1. The empty braces stand for the
  // empty style set.
  form.font = FontModel{1, clWindowText, -11, "MS Sans Serif", {}};
  form.pixelsPerInch = 96;
  form.textHeight = 13;

  ControlModel image;
  image.name = "Image1";
  image.className = "TImage";
  image.line = 18;
  image.left = 4;
  image.top = 0;
  image.width = 536;
  image.height = 297;

  ControlModel button;
  button.name = "Button1";
  button.className = "TButton";
  button.line = 24;
  button.left = 208;
  button.top = 312;
  button.width = 121;
  button.height = 25;
  button.caption = kButtonCaption;
  button.tabOrder = 0;
  button.onClick = "Button1Click";
  button.onClickLine = 31;

  // Controls stay in the order of the text, and the comparison depends on it.
  form.controls = {image, button};
  return form;
}

// Puts a carriage return before each newline, so "a\nb" becomes "a\r\nb". The input must use bare
// newlines; one that already has a carriage return would get a second.
std::string WithCrlf(std::string_view text) {
  std::string result;
  for (char c : text) {
    if (c == '\n')
      result += '\r';
    result += c;
  }
  return result;
}

// The captions are compared on their own first, so that an encoding problem shows as a short
// string mismatch before the whole model is compared.
TEST(FormDefinition, MainWindowParsesToExactModel) {
  const FormModel form = ParseFormDefinition(kMainWindow, "TFORM1");
  EXPECT_EQ(form.caption, kFormCaption);
  // Must stop the test on failure, since the next line indexes the second control.
  ASSERT_EQ(form.controls.size(), 2u);
  EXPECT_EQ(form.controls[1].caption, kButtonCaption);
  EXPECT_EQ(form, ExpectedMainWindow());
}

// All variants must give the very same model, line numbers included, so neither the mark nor the
// carriage returns may shift a line or end up in a value.
TEST(FormDefinition, ByteOrderMarkAndCrlfAreAccepted) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string variants[] = {
      bom + std::string(kMainWindow),
      WithCrlf(kMainWindow),
      bom + WithCrlf(kMainWindow),
      // The last line may end without a newline, also right after a carriage return.
      WithCrlf(kMainWindow.substr(0, kMainWindow.size() - 1)).append("\r"),
  };
  for (const std::string& text : variants) {
    // A short prefix is enough to tell which variant failed without printing the whole definition.
    SCOPED_TRACE(text.substr(0, 20));
    EXPECT_EQ(ParseFormDefinition(text, "TFORM1"), ExpectedMainWindow());
  }
}

// The definition has headers only, so whatever the expected model does not set here must come out
// as the model's own default.
TEST(FormDefinition, UnsetPropertiesKeepDefaults) {
  const FormModel form =
      ParseFormDefinition("form F: TF\ncontrol B: TButton\ncontrol I: TImage\n", "R");
  FormModel expected;
  expected.name = "F";
  expected.className = "TF";
  expected.line = 1;
  ControlModel button;
  button.name = "B";
  button.className = "TButton";
  button.line = 2;
  ControlModel image;
  image.name = "I";
  image.className = "TImage";
  image.line = 3;
  expected.controls = {button, image};
  EXPECT_EQ(form, expected);
  // The expected model takes its defaults from the same types, so the comparison above cannot
  // notice a changed default. These two checks pin actual values: -1 marks a button without a tab
  // order.
  EXPECT_EQ(form.controls[0].tabOrder, -1);
  EXPECT_EQ(form.font.name, "MS Sans Serif");
}

// One property line and its effect. An empty change means that the line is accepted but leaves the
// model as it was.
struct ValueCase {
  std::string line;
  std::function<void(FormModel&)> change;  // applied to the header-only model
};

// Covers the accepted spellings and the edges of each range: both ends of a 32-bit integer,
// leading zeros read as decimal, and a font name of 31 characters, one below the rejected length.
// A colour may be a name or a number, and -2147483640 has the bits 0x80000008, which is
// clWindowText. The lowest integer is written as -2147483647 - 1 because 2147483648 alone does not
// fit an int.
TEST(FormDefinition, FormPropertyValues) {
  const ValueCase cases[] = {
      {"Left = -20", [](FormModel& f) { f.left = -20; }},
      {"Left=5#no spaces needed", [](FormModel& f) { f.left = 5; }},
      {"Top = 2147483647", [](FormModel& f) { f.top = 2147483647; }},
      {"Top = -2147483648", [](FormModel& f) { f.top = -2147483647 - 1; }},
      {"Width = 0", [](FormModel& f) { f.width = 0; }},
      {"Height = 007", [](FormModel& f) { f.height = 7; }},
      {"Color = clWhite", [](FormModel& f) { f.color = clWhite; }},
      {"Color = clBlack", [](FormModel& f) { f.color = clBlack; }},
      {"Color = 255", [](FormModel& f) { f.color = 0xFF; }},
      {"Color = -2147483640", [](FormModel& f) { f.color = clWindowText; }},
      {"Font.Color = clBlue  # trailing comment", [](FormModel& f) { f.font.color = clBlue; }},
      {"Font.Charset = RUSSIAN_CHARSET", [](FormModel& f) { f.font.charset = 204; }},
      {"Font.Charset = SHIFTJIS_CHARSET", [](FormModel& f) { f.font.charset = 128; }},
      {"Font.Charset = ANSI_CHARSET", [](FormModel& f) { f.font.charset = 0; }},
      {"Font.Charset = 255", [](FormModel& f) { f.font.charset = 255; }},
      {"Font.Height = 16", [](FormModel& f) { f.font.height = 16; }},
      {"Font.Name = \"Tahoma\"", [](FormModel& f) { f.font.name = "Tahoma"; }},
      {"Font.Name = \"" + std::string(31, 'x') + "\"",
       [](FormModel& f) { f.font.name = std::string(31, 'x'); }},
      {"Font.Style = [ fsBold ,fsItalic,fsUnderline,  fsStrikeOut ]",
       [](FormModel& f) {
         f.font.style = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
       }},
      {"Font.Style = [fsItalic]", [](FormModel& f) { f.font.style = {"fsItalic"}; }},
      {"Caption = \"say \\\"hi\\\" \\\\ bye\"",
       [](FormModel& f) { f.caption = "say \"hi\" \\ bye"; }},
      {"Caption = \"\"", [](FormModel& f) { f.caption = ""; }},
      {"Caption = \"a\tb # not a comment\"",
       [](FormModel& f) { f.caption = "a\tb # not a comment"; }},
      {"Caption = \"\xF0\x9F\x98\x80\"", [](FormModel& f) { f.caption = "\xF0\x9F\x98\x80"; }},
      {"OldCreateOrder = True", [](FormModel&) {}},  // accepted; changes nothing
      {"PixelsPerInch = 120", [](FormModel& f) { f.pixelsPerInch = 120; }},
      {"TextHeight = 1", [](FormModel& f) { f.textHeight = 1; }},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.line);
    FormModel expected;
    expected.name = "F";
    expected.className = "TF";
    expected.line = 1;
    c.change(expected);
    // Catching the error here turns a wrongly rejected line into one failure, so the remaining
    // cases still run.
    try {
      EXPECT_EQ(ParseFormDefinition("form F: TF\n\t" + c.line + "\n", "R"), expected);
    } catch (const DefinitionError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

struct MalformedCase {
  std::string text;
  int line;
  std::string message;  // must occur in DefinitionError::detail()
};

const std::string kForm = "form Form1: TForm1\n";                  // line 1
const std::string kButton = kForm + "control Button1: TButton\n";  // line 2
const std::string kImage = kForm + "control Image1: TImage\n";     // line 2

TEST(FormDefinition, MalformedInputIsRejectedWithLine) {
  // Letter case counts for keywords and for True and False, but not when object names are
  // compared: "button1" clashes with "Button1". The form's own name is taken as well. Text in
  // comments must also be valid UTF-8, and a byte order mark is allowed only at the very start.
  const MalformedCase cases[] = {
      // Missing or misplaced headers.
      {"", 0, "empty definition"},
      {"\xEF\xBB\xBF", 0, "empty definition"},
      {"# only a comment\n\n", 2, "no form header"},
      {"Left = 1\n" + kForm, 1, "property \"Left\" before the form header"},
      {"control Button1: TButton\n" + kForm, 1, "control before the form header"},
      {kForm + "form Form2: TForm2\n", 2, "second form header"},
      {kForm + "window W: TWindow\n", 2, "unknown keyword \"window\""},
      {kForm + "Form F2: TForm2\n", 2, "unknown keyword \"Form\""},
      {kForm + "= 5\n", 2, "unexpected '=' at line start"},
      {kForm + "\xEF\xBB\xBF# mark only allowed first\n", 2, "unexpected byte 0xEF"},
      {"form Form1 TForm1\n", 1, "missing ':' after \"Form1\""},
      {"form Form1.x: TForm1\n", 1, "missing ':' after \"Form1\""},
      {"form Form1:\n", 1, "missing class name"},
      {"form Form1: # class\n", 1, "missing class name"},
      {"form : TForm1\n", 1, "missing name after \"form\""},
      {"form\n", 1, "missing name after \"form\""},
      {"form Form1: TForm1 extra\n", 1, "unexpected text after the class name"},
      // Objects.
      {kForm + "control Label1: TLabel\n", 2, "unknown class \"TLabel\""},
      {kButton + "control button1: TButton\n", 3,
       "duplicate name \"button1\" (first used on line 2)"},
      {kForm + "control Form1: TImage\n", 2, "duplicate name \"Form1\""},
      {kForm + "Foo = 1\n", 2, "unknown property \"Foo\" of TForm1"},
      {kForm + "TabOrder = 1\n", 2, "unknown property \"TabOrder\" of TForm1"},
      {kButton + "Color = clBlue\n", 3, "unknown property \"Color\" of TButton"},
      {kImage + "Caption = \"x\"\n", 3, "unknown property \"Caption\" of TImage"},
      {kImage + "OnClick = Image1Click\n", 3, "unknown property \"OnClick\" of TImage"},
      {kForm + "Left = 1\n  Left = 2\n", 3, "duplicate property \"Left\" of Form1"},
      {kButton + "Caption = \"a\"\nTop = 1\nCaption = \"b\"\n", 5,
       "duplicate property \"Caption\" of Button1"},
      // Property syntax.
      {kForm + "Left 5\n", 2, "missing '=' after \"Left\""},
      {kForm + "Font.Name \"Arial\"\n", 2, "missing '=' after \"Font.Name\""},
      {kForm + "Font..Name = \"Arial\"\n", 2, "malformed property name"},
      {kForm + "Font.1 = 2\n", 2, "malformed property name"},
      {kForm + "Left =\n", 2, "missing value for Left"},
      {kForm + "Left =   # later\n", 2, "missing value for Left"},
      {kForm + "Left = 5 6\n", 2, "unexpected text after the value"},
      {kForm + "Left = 5x\n", 2, "unexpected text after the value"},
      {kForm + "Caption = \"a\"b\n", 2, "unexpected text after the value"},
      {kForm + "OldCreateOrder = True False\n", 2, "unexpected text after the value"},
      {kForm + "Left = $10\n", 2, "unexpected '$' in value"},
      // Lexical errors.
      {kForm + "Left = -\n", 2, "'-' without digits"},
      {kForm + "Left = 2147483648\n", 2, "integer out of range"},
      {kForm + "Left = -2147483649\n", 2, "integer out of range"},
      {kForm + "Left = 99999999999999999999999999\n", 2, "integer out of range"},
      {kForm + "Caption = \"abc\n", 2, "unterminated string"},
      {kForm + "Caption = \"abc\\\"\n", 2, "unterminated string"},
      {kForm + "Caption = \"abc\\\n", 2, "unterminated string"},
      {kForm + "Caption = \"a\\nb\"\n", 2, "unknown escape \\'n'"},
      {kForm + "Caption = \"a\x01z\"\n", 2, "control character in string"},
      {kForm + "Caption = \"a\rb\"\n", 2, "control character in string"},
      {kForm + "Caption = \"\xC3\x28\"\n", 2, "invalid UTF-8"},
      {kForm + "Caption = \"\xED\xA0\x80\"\n", 2, "invalid UTF-8"},
      {kForm + "# \xFF in a comment\n", 2, "invalid UTF-8"},
      {kForm + "Font.Style = [fsBold\n", 2, "unterminated set"},
      {kForm + "Font.Style = [fsBold,\n", 2, "unterminated set"},
      {kForm + "Font.Style = [fsBold fsItalic]\n", 2, "expected ',' or ']'"},
      {kForm + "Font.Style = [,]\n", 2, "expected an identifier in set"},
      // Values of the wrong kind or out of range.
      {kForm + "Left = \"5\"\n", 2, "bad value for Left: expected an integer"},
      {kForm + "Top = Ten\n", 2, "bad value for Top: expected an integer"},
      {kForm + "Width = -1\n", 2, "bad value for Width: must not be negative"},
      {kImage + "Height = -5\n", 3, "bad value for Height: must not be negative"},
      {kForm + "Caption = Hello\n", 2, "bad value for Caption: expected a string"},
      {kForm + "Color = \"red\"\n", 2, "bad value for Color: expected a colour"},
      {kForm + "Color = clRed\n", 2, "bad value for Color: unknown colour \"clRed\""},
      {kForm + "Font.Color = [clBlue]\n", 2, "bad value for Font.Color: expected a colour"},
      {kForm + "Font.Charset = KOI8_CHARSET\n", 2, "unknown charset \"KOI8_CHARSET\""},
      {kForm + "Font.Charset = 256\n", 2, "bad value for Font.Charset: must be 0..255"},
      {kForm + "Font.Charset = -1\n", 2, "bad value for Font.Charset: must be 0..255"},
      {kForm + "Font.Charset = \"1\"\n", 2, "bad value for Font.Charset"},
      {kForm + "Font.Height = 1.5\n", 2, "unexpected text after the value"},
      {kForm + "Font.Name = \"\"\n", 2, "bad value for Font.Name: must not be empty"},
      {kForm + "Font.Name = \"" + std::string(32, 'x') + "\"\n", 2, "shorter than 32"},
      {kForm + "Font.Name = Arial\n", 2, "bad value for Font.Name: expected a string"},
      {kForm + "Font.Style = fsBold\n", 2, "bad value for Font.Style: expected a set"},
      {kForm + "Font.Style = [fsBlink]\n", 2, "unknown style \"fsBlink\""},
      {kForm + "Font.Style = [fsBold, fsBold]\n", 2, "duplicate \"fsBold\""},
      {kForm + "OldCreateOrder = 1\n", 2, "bad value for OldCreateOrder: expected True or False"},
      {kForm + "OldCreateOrder = true\n", 2, "expected True or False"},
      {kForm + "PixelsPerInch = 0\n", 2, "bad value for PixelsPerInch: must be positive"},
      {kForm + "TextHeight = -13\n", 2, "bad value for TextHeight: must be positive"},
      {kButton + "TabOrder = -1\n", 3, "bad value for TabOrder: must not be negative"},
      {kButton + "OnClick = 5\n", 3, "bad value for OnClick: expected an identifier"},
      {kButton + "OnClick = \"Button1Click\"\n", 3,
       "bad value for OnClick: expected an identifier"},
      // Line numbers count CRLF lines and skipped lines alike.
      {WithCrlf(kForm + "# c\n\n  Bogus = 1\n"), 4, "unknown property \"Bogus\""},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      // Reached only if the text was accepted; the name in the failure helps to see what the
      // parser made of it.
      const FormModel form = ParseFormDefinition(c.text, "TFORM1");
      ADD_FAILURE() << "accepted; form name " << form.name;
    } catch (const DefinitionError& e) {
      // Line and wording are checked separately, so a failure tells whether the position or the
      // message is off. Both print the full error.
      EXPECT_EQ(e.line(), c.line) << e.what();
      EXPECT_NE(e.detail().find(c.message), std::string::npos) << e.what();
    }
  }
}

// Pins the full wording of what(), where the table above looks only for fragments of the detail.
// An error without a line leaves out the ", line N" part altogether.
TEST(FormDefinition, ErrorMessageNamesResourceAndLine) {
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {kButton + "Foo = 1\n", "TFORM1, line 3: unknown property \"Foo\" of TButton"},
      {"", "TFORM1: empty definition"},
  };
  for (const auto& c : cases) {
    try {
      ParseFormDefinition(c.text, "TFORM1");
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const DefinitionError& e) {
      EXPECT_STREQ(e.what(), c.message.c_str());
      EXPECT_EQ(e.resource(), "TFORM1");
    }
  }
}

// The pairs sit at the edges of the encoding lengths and of the surrogate range. Characters above
// U+FFFF become two units: for U+1F600, subtracting 0x10000 leaves 0xF600, whose upper ten bits
// give 0xD800 + 0x3D = 0xD83D and lower ten 0xDC00 + 0x200 = 0xDE00. The last pair passes its
// length explicitly, since a plain literal would end at the embedded NUL.
TEST(Utf8ToUtf16, ConvertsValidText) {
  const struct {
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"", u""},
      {"Ab1", u"Ab1"},
      {"\xC3\xA9", {0x00E9}},
      {"\xD0\x9F\xD0\xBE", {0x041F, 0x043E}},
      {"\xE2\x82\xAC", {0x20AC}},
      {"\xED\x9F\xBF", {0xD7FF}},  // just below the surrogates
      {"\xEE\x80\x80", {0xE000}},  // just above them
      {"\xEF\xBF\xBF", {0xFFFF}},
      {"\xF0\x90\x80\x80", {0xD800, 0xDC00}},
      {"x\xF0\x9F\x98\x80y", {u'x', 0xD83D, 0xDE00, u'y'}},
      {"\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
  }
}

// Invalid text must be refused, not replaced or skipped: stray continuation bytes, overlong forms,
// encoded surrogates, values above U+10FFFF and sequences cut short.
TEST(Utf8ToUtf16, RejectsInvalidText) {
  const struct {
    std::string utf8;
    // Counts bytes from 0 to the start of the bad sequence, not to the byte that breaks it. In the
    // case with the third byte missing, a valid two-byte character comes first, so the answer is
    // 2, although the wrong byte is at 4.
    int offset;  // of the offending sequence
  } cases[] = {
      {"\x80", 0},                  // stray continuation
      {"ab\xBF", 2},                // stray continuation after ASCII
      {"\xC0\x80", 0},              // overlong NUL
      {"\xC1\xBF", 0},              // overlong two-byte
      {"\xE0\x80\x80", 0},          // overlong three-byte
      {"\xE0\x9F\xBF", 0},          // overlong three-byte, top of range
      {"\xF0\x80\x80\x80", 0},      // overlong four-byte
      {"\xF0\x8F\xBF\xBF", 0},      // overlong four-byte, top of range
      {"\xED\xA0\x80", 0},          // high surrogate
      {"\xED\xBF\xBF", 0},          // low surrogate
      {"\xF4\x90\x80\x80", 0},      // U+110000
      {"\xF5\x80\x80\x80", 0},      // lead byte past U+10FFFF
      {"\xFF", 0},                  // never valid
      {"z\xC3", 1},                 // truncated at end
      {"\xE2\x82", 0},              // truncated at end
      {"\xF0\x9F\x98", 0},          // truncated at end
      {"\xC3\x28", 0},              // ASCII where a continuation belongs
      {"\xC3\xA9\xE2\x82(", 2},     // third byte missing
      {"\xF0\x9F\x98\xC3\xA9", 0},  // fourth byte is a new lead
  };
  for (const auto& c : cases) {
    // Prints the bytes in escaped form, since these strings are not valid text.
    SCOPED_TRACE(testing::PrintToString(c.utf8));
    try {
      Utf8ToUtf16(c.utf8);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      // The colon closes the number, so an expected offset of 2 cannot match a message that says
      // 20.
      EXPECT_NE(std::string(e.what()).find("at byte " + std::to_string(c.offset) + ":"),
                std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
}  // namespace winkit
