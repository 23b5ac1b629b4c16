#include "form1/app_state.h"
#include "form1/form1.h"
#include "form1/window_numbers.h"

void TForm1::Inprimopiano1Click(TObject*) {
  if (Inprimopiano1->Checked()) {
    AppState.OnTopFlag = 0;
    Inprimopiano1->SetChecked(false);
    SetFormStyle(fsNormal);
  } else {
    AppState.OnTopFlag = 1;
    Inprimopiano1->SetChecked(true);
    SetFormStyle(fsStayOnTop);
  }
}

void TForm1::VediBarra1Click(TObject*) {
  const bool filtersHidden = NascondiFiltri1->Checked();
  if (VediBarra1->Checked()) {
    VediBarra1->SetChecked(false);
    SetBorderStyle(bsNone);
    SetHeight(filtersHidden ? FixedFiltersHiddenHeight : FixedFiltersShownHeight);
    SetWidth(FixedWidth);
    AppState.MoveFlag = 0;
  } else {
    VediBarra1->SetChecked(true);
    SetBorderStyle(bsSingle);
    SetHeight(filtersHidden ? MoveableFiltersHiddenHeight : MoveableHeight);
    SetWidth(MoveableWidth);
    AppState.MoveFlag = 1;
  }
}

void TForm1::NascondiFiltri1Click(TObject*) {
  const bool hide = !NascondiFiltri1->Checked();
  const bool moveable = VediBarra1->Checked();
  NascondiFiltri1->SetChecked(hide);
  if (moveable) {
    SetHeight(hide ? MoveableFiltersHiddenHeight : MoveableFiltersShownHeight);
  } else {
    SetHeight(hide ? FixedFiltersHiddenHeight : FixedFiltersShownHeight);
  }
}
