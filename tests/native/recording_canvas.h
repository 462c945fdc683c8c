// A canvas that draws nothing and writes down every call, so that a drawing
// routine's exact sequence of operations can be compared.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "winkit/canvas_ops.h"

// Records drawing as data: each CanvasOps override appends one CanvasCall to a shared list, so the
// list's order is the order of the calls. A test hands the canvas to a drawing routine and then
// compares the list with the one it expects. Equality covers the kind, both numbers and the text,
// and arguments a call lacks stay 0 or empty.
struct CanvasCall {
  enum Kind { PenWidth, PenColor, FontSize, MoveTo, LineTo, TextOut };
  Kind kind;
  int a, b;
  std::string text;

  CanvasCall(Kind kind, int a = 0, int b = 0, std::string text = {})
      : kind(kind), a(a), b(b), text(std::move(text)) {}

  bool operator==(const CanvasCall&) const = default;
};

class RecordingCanvas : public winkit::CanvasOps {
 public:
  std::vector<CanvasCall> calls;
  int pixelsPerInch = 96;

  int PixelsPerInch() const override { return pixelsPerInch; }

  void SetPenWidth(int width) override { calls.push_back({CanvasCall::PenWidth, width}); }
  void SetPenColor(TColor color) override { calls.push_back({CanvasCall::PenColor, color}); }
  void SetFontSize(int points) override { calls.push_back({CanvasCall::FontSize, points}); }
  void MoveTo(int x, int y) override { calls.push_back({CanvasCall::MoveTo, x, y}); }
  void LineTo(int x, int y) override { calls.push_back({CanvasCall::LineTo, x, y}); }
  void TextOut(int x, int y, std::string_view text) override {
    // Copied into a string, since a view may not outlive the call.
    calls.push_back({CanvasCall::TextOut, x, y, std::string(text)});
  }
};
