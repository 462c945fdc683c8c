/*
 * Passes drawing calls to the drawing service with the current tools; MoveTo skips Changed because
 * it draws nothing.
 */
#include "winkit/canvas.h"

void TCanvas::MoveTo(int x, int y) {
  drawing_.MoveTo(x, y);
}

void TCanvas::LineTo(int x, int y) {
  drawing_.LineTo(Pen, x, y);
  Changed();
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
  drawing_.TextOut(Font, Brush, x, y, text);
  Changed();
}

void TCanvas::FillRect(int left, int top, int right, int bottom) {
  drawing_.FillRect(Brush, left, top, right, bottom);
  Changed();
}
