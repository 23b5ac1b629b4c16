#include "form1/form1.h"
#include "form1/window_numbers.h"

void TForm1::ApplyStayOnTop(bool onTop) {
  State.OnTopFlag = onTop ? 1 : 0;
  Inprimopiano1->SetChecked(onTop);
  SetFormStyle(onTop ? fsStayOnTop : fsNormal);
}

// The height goes before the width.
void TForm1::ApplyCaptionBar(bool shown, int width, int height) {
  VediBarra1->SetChecked(shown);
  SetBorderStyle(shown ? bsSingle : bsNone);
  SetHeight(height);
  SetWidth(width);
  State.MoveFlag = shown ? 1 : 0;
}

void TForm1::ApplyFiltersHidden(bool hidden, int height) {
  NascondiFiltri1->SetChecked(hidden);
  SetHeight(height);
}

void TForm1::Inprimopiano1Click(TObject*) { ApplyStayOnTop(!Inprimopiano1->Checked()); }

void TForm1::VediBarra1Click(TObject*) {
  const bool filtersHidden = NascondiFiltri1->Checked();
  if (VediBarra1->Checked()) {
    ApplyCaptionBar(false, FixedWidth, filtersHidden ? FixedFiltersHiddenHeight : FixedFiltersShownHeight);
  } else {
    ApplyCaptionBar(true, MoveableWidth, filtersHidden ? MoveableFiltersHiddenHeight : MoveableHeight);
  }
}

void TForm1::NascondiFiltri1Click(TObject*) {
  const bool hide = !NascondiFiltri1->Checked();
  if (VediBarra1->Checked()) {
    ApplyFiltersHidden(hide, hide ? MoveableFiltersHiddenHeight : MoveableFiltersShownHeight);
  } else {
    ApplyFiltersHidden(hide, hide ? FixedFiltersHiddenHeight : FixedFiltersShownHeight);
  }
}
