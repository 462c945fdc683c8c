// The main window: a picture area and a button that draws the plot into it.
#pragma once

#include "winkit/application.h"
#include "winkit/button.h"
#include "winkit/image.h"

class TForm1 : public TForm {
 public:
  // Filled in by name from the window's definition.
  TImage* Image1 = nullptr;
  TButton* Button1 = nullptr;

  explicit TForm1(TApplication& owner);

  void Button1Click(TObject* sender);
};

extern TForm1* Form1;
