// TCanvas: a picture's drawing surface with a pen, a brush and a font. The
// tools are plain values here; the picture's drawing service is handed them
// when something is drawn. In test builds each operation can be made to
// fail (fault_seam.h), under the name the drawing service would fail with.
#pragma once

#include <optional>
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
  // A drawing service makes a pen or a font of its own when the canvas's
  // changes; that is where it may fail.
  void UsePen();
  void UseFont();

  winkit::DrawingPeer& drawing_;
#ifdef WINKIT_FAULT_SEAM
  // The tools the drawing service was last asked to draw with.
  std::optional<TPen> pen_;
  std::optional<TFont> font_;
#endif
};
