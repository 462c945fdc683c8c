// A canvas that draws nothing and keeps what a drawing would show: each
// stroke with the pen it was drawn with, each text with its size in points,
// in the order they were drawn. How the drawing got there (which tools it
// set when, where it moved without drawing) is left to the drawing.
#pragma once

#include <string>
#include <vector>

#include "winkit/canvas_ops.h"

struct Point {
  int x, y;
  bool operator==(const Point&) const = default;
};

struct Stroke {
  Point from, to;
  int width;
  TColor color;
  bool operator==(const Stroke&) const = default;
};

struct Text {
  Point at;
  int points;
  std::string text;
  bool operator==(const Text&) const = default;
};

class SceneCanvas : public winkit::CanvasOps {
 public:
  std::vector<Stroke> strokes;
  std::vector<Text> texts;
  // How many strokes were drawn before each text.
  std::vector<std::size_t> strokesBeforeText;
  int pixelsPerInch = 96;

  int PixelsPerInch() const override { return pixelsPerInch; }
  void SetPenWidth(int width) override { width_ = width; }
  void SetPenColor(TColor color) override { color_ = color; }
  void SetFontSize(int points) override { points_ = points; }
  void MoveTo(int x, int y) override { at_ = {x, y}; }
  void LineTo(int x, int y) override {
    strokes.push_back({at_, {x, y}, width_, color_});
    at_ = {x, y};
  }
  void TextOut(int x, int y, std::string_view text) override {
    texts.push_back({{x, y}, points_, std::string(text)});
    strokesBeforeText.push_back(strokes.size());
  }

 private:
  Point at_{0, 0};
  int width_ = 1, points_ = 8;
  TColor color_ = clBlack;
};
