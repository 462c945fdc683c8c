/*
 * Builds the main window from its definition and redraws the plot on each button press.
 */
#include "ui/main2.h"

#include "plot/function_plot.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TApplication& owner) : TForm(owner, L"TForm1") {
  LoadDefinition(L"TFORM1", winkit::Bindings<TForm1>(*this)
                                .Field("Image1", &TForm1::Image1)
                                .Field("Button1", &TForm1::Button1)
                                .Handler("Button1Click", &TForm1::Button1Click));
  // Image1 is null until LoadDefinition binds it, so this must come second.
  Image1->SetEmptyDescription(plot::DescribeNoPlot());
}

void TForm1::Button1Click(TObject*) {
  Image1->SetDescription(plot::DrawFunctionPlot(Image1->Canvas(), Image1->Width, Image1->Height));
}
