#include "platform/win32/list_box_view.h"

#include <windowsx.h>

#include <algorithm>
#include <vector>

#include "platform/form.h"
#include "platform/win32/private_messages.h"
#include "platform/win32/screen_scale.h"

namespace {

// The lists whose rows wait for the next message the program takes, of whichever form: the message loop is the
// process's.
std::vector<TWin32ListBoxView*>& ListsWithPendingRows() {
  static std::vector<TWin32ListBoxView*> lists;
  return lists;
}

// The messages by which the user scrolls a list: the scroll bar, the wheel, keys, type-ahead, and a drag past its
// edge.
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

TWin32ListBoxView::TWin32ListBoxView(TListBox& list)
    : TWin32ControlView(list, L"LISTBOX", WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                   WS_EX_CLIENTEDGE),
      list_(list) {
  MakeWindowIfHosted();
}

TWin32ListBoxView::~TWin32ListBoxView() { std::erase(ListsWithPendingRows(), this); }

void TWin32ListBoxView::AddAllPendingRows() {
  const std::vector<TWin32ListBoxView*> lists = ListsWithPendingRows();
  for (TWin32ListBoxView* list : lists) list->AddPendingRows();
}

// All at once, without a redraw on each: a new window's rows, or the rows read anew in a new font.
void TWin32ListBoxView::SetRows(const std::vector<AnsiString>&) {
  if (!Handle()) return;
  SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
  SendMessageW(Handle(), LB_RESETCONTENT, 0, 0);
  shownRows_ = 0;
  AddRows();
  SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
  InvalidateRect(Handle(), nullptr, TRUE);
}

void TWin32ListBoxView::ClearRows() {
  if (!Handle()) return;
  Freeze();
  SendMessageW(Handle(), LB_RESETCONTENT, 0, 0);
  shownRows_ = 0;
  // The new rows, or none, end the rebuild.
  AddRowsLater();
}

void TWin32ListBoxView::SetItemIndex(int index) {
  if (!Handle()) return;
  AddRows();
  SendMessageW(Handle(), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void TWin32ListBoxView::SetTopIndex(int index) {
  if (!Handle()) return;
  AddRows();
  SendMessageW(Handle(), LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
}

void TWin32ListBoxView::Notified(WORD code) {
  if (code == LBN_SELCHANGE) list_.NativeSelected(static_cast<int>(SendMessageW(Handle(), LB_GETCURSEL, 0, 0)));
}

// A rebuild adds its rows one by one: the rows go to the native list together, when the program next takes a
// message, or before anything else is done to the list.
void TWin32ListBoxView::AddRowsLater() {
  if (rowsPosted_ || !Handle()) return;
  rowsPosted_ = true;
  ListsWithPendingRows().push_back(this);
  PostMessageW(Handle(), AddPendingRowsMessage, 0, 0);
}

// The rows on their way, and the end of a rebuild: what the list shows is whole again.
void TWin32ListBoxView::AddPendingRows() {
  if (rowsPosted_) {
    rowsPosted_ = false;
    std::erase(ListsWithPendingRows(), this);
  }
  AddRows();
  Thaw();
}

void TWin32ListBoxView::Freeze() {
  if (frozen_ || !IsWindowVisible(Handle())) return;
  SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
  frozen_ = true;
}

void TWin32ListBoxView::Thaw() {
  if (!frozen_) return;
  frozen_ = false;
  SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
}

// The list box draws its face, then its rows: into a bitmap first, so the screen never shows the face alone.
void TWin32ListBoxView::PaintBuffered() {
  PAINTSTRUCT paint;
  HDC screen = BeginPaint(Handle(), &paint);
  RECT area;
  GetClientRect(Handle(), &area);
  HDC buffer = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, area.right, area.bottom);
  const HGDIOBJ old = SelectObject(buffer, bitmap);
  FillRect(buffer, &area, Background());
  PassOn(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(buffer), PRF_CLIENT);
  BitBlt(screen, 0, 0, area.right, area.bottom, buffer, 0, 0, SRCCOPY);
  SelectObject(buffer, old);
  DeleteObject(bitmap);
  DeleteDC(buffer);
  EndPaint(Handle(), &paint);
}

void TWin32ListBoxView::AddRows() {
  const std::vector<AnsiString>& rows = list_.Items();
  for (; shownRows_ < rows.size(); ++shownRows_) AddNativeRow(rows[shownRows_]);
}

void TWin32ListBoxView::AddNativeRow(const AnsiString& row) {
  const std::wstring text = DisplayWide(row, list_.Font());
  SendMessageW(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

LRESULT TWin32ListBoxView::Intercept(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == AddPendingRowsMessage) {
    if (rowsPosted_) AddPendingRows();
    return 0;
  }
  // The paint draws the face too; an erase of its own would show an empty list for a frame.
  if (message == WM_ERASEBKGND) return 1;
  if (message == WM_PAINT) {
    // Not even the face while frozen: the thaw draws it all.
    if (frozen_) {
      ValidateRect(Handle(), nullptr);
    } else {
      PaintBuffered();
    }
    return 0;
  }
  if (message == WM_MOUSEMOVE) list_.UserMouseMoved(ToDesign(GET_X_LPARAM(lParam)), ToDesign(GET_Y_LPARAM(lParam)));
  if (message == WM_LBUTTONDOWN) {
    if (TForm* form = Form()) form->UserClicked(list_);
  }
  const LRESULT result = PassOn(message, wParam, lParam);
  if (ScrollsBy(message)) list_.NativeScrolled(TopRow());
  return result;
}

int TWin32ListBoxView::TopRow() const { return static_cast<int>(SendMessageW(Handle(), LB_GETTOPINDEX, 0, 0)); }
