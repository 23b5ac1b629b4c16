#include "platform/win32/list_box_view.h"

#include <windowsx.h>

#include "platform/form.h"

namespace {

// The messages by which the user scrolls a list: the scroll bar, the wheel, keys, type-ahead, and a drag past its
// edge.
constexpr UINT AddPendingRows = WM_APP;

bool ScrollsBy(UINT message) {
  switch (message) {
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_TIMER:
      return true;
    default:
      return false;
  }
}

}  // namespace

TListBoxView::TListBoxView(TListBox& list)
    : TControlView(list, L"LISTBOX", WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                   WS_EX_CLIENTEDGE, HostOf(list)),
      list_(list) {
  Sync();
  AddRows();
}

void TListBoxView::ClearRows() {
  const TApplyingChange applying;
  SendMessageW(Handle(), LB_RESETCONTENT, 0, 0);
  shownRows_ = 0;
  reportedTop_ = 0;
}

void TListBoxView::SetItemIndex(int index) {
  const TApplyingChange applying;
  AddRows();
  SendMessageW(Handle(), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  reportedTop_ = TopRow();
}

void TListBoxView::SetTopIndex(int index) {
  const TApplyingChange applying;
  AddRows();
  SendMessageW(Handle(), LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
  reportedTop_ = TopRow();
}

void TListBoxView::Notified(WORD code) {
  if (code == LBN_SELCHANGE && !TApplyingChange::Active()) {
    list_.UserSelected(static_cast<int>(SendMessageW(Handle(), LB_GETCURSEL, 0, 0)));
  }
}

// The font decides the code page the rows are read in.
void TListBoxView::ApplyLook() {
  TControlView::ApplyLook();
  if (shownRows_ == 0) return;
  SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
  SendMessageW(Handle(), LB_RESETCONTENT, 0, 0);
  shownRows_ = 0;
  AddRows();
  SendMessageW(Handle(), LB_SETCURSEL, static_cast<WPARAM>(list_.ItemIndex()), 0);
  SendMessageW(Handle(), LB_SETTOPINDEX, static_cast<WPARAM>(list_.TopIndex()), 0);
  SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
  InvalidateRect(Handle(), nullptr, TRUE);
  reportedTop_ = TopRow();
}

// A rebuild adds its rows one by one, and a start rebuilds the list several times before it is shown: the rows go
// to the native list together, when the program next takes a message, or before anything else is done to the list.
void TListBoxView::AddRowsLater() {
  if (rowsPosted_) return;
  rowsPosted_ = true;
  PostMessageW(Handle(), AddPendingRows, 0, 0);
}

void TListBoxView::AddRows() {
  const std::vector<AnsiString>& rows = list_.Items();
  for (; shownRows_ < rows.size(); ++shownRows_) AddNativeRow(rows[shownRows_]);
}

void TListBoxView::AddNativeRow(const AnsiString& row) {
  const std::wstring text = DisplayWide(row, list_.Font());
  SendMessageW(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

LRESULT TListBoxView::Intercept(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == AddPendingRows) {
    rowsPosted_ = false;
    const TApplyingChange applying;
    AddRows();
    return 0;
  }
  if (message == WM_MOUSEMOVE) list_.UserMouseMoved(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  if (message == WM_LBUTTONDOWN) {
    if (TForm* form = Form()) form->UserClicked(list_);
  }
  const LRESULT result = PassOn(message, wParam, lParam);
  if (ScrollsBy(message) && !TApplyingChange::Active()) ReportScroll();
  return result;
}

int TListBoxView::TopRow() const { return static_cast<int>(SendMessageW(Handle(), LB_GETTOPINDEX, 0, 0)); }

void TListBoxView::ReportScroll() {
  const int top = TopRow();
  if (top == reportedTop_) return;
  reportedTop_ = top;
  list_.UserScrolled(top);
}
