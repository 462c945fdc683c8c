// TCanvas: a picture's drawing surface with a pen, a brush and a font. The
// tools are plain values here; the picture's drawing service is handed them
// when something is drawn.
#pragma once

#include <string_view>

#include "winkit/canvas_state.h"
#include "winkit/peer.h"

class TCanvas : public winkit::CanvasState {
 public:
  // Draws through `drawing`, which must outlive the canvas.
  explicit TCanvas(winkit::DrawingPeer& drawing) : drawing_(drawing) {}
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, std::string_view text) override;
  // Fills [left, right) × [top, bottom) with the brush colour.
  void FillRect(int left, int top, int right, int bottom);

 private:
  winkit::DrawingPeer& drawing_;
};
