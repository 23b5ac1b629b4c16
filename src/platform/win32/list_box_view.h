#pragma once

#include "platform/std_controls.h"
#include "platform/win32/control_view.h"

// The standard list box. A press is a click reported to the form; the selection, the scrolling and the pointer's
// moves over the rows are reported to the list.
class TWin32ListBoxView final : public TWin32ControlView, public TListBoxPeer {
 public:
  explicit TWin32ListBoxView(TListBox& list);
  ~TWin32ListBoxView() override;
  void SetRows(const std::vector<AnsiString>& rows) override;
  void ClearRows() override;
  void AddRow(const AnsiString&) override { AddRowsLater(); }
  void SetItemIndex(int index) override;
  void SetTopIndex(int index) override;
  void Notified(WORD code) override;
  // The rows still on their way to every list, before a form shows them.
  static void AddAllPendingRows();

 protected:
  LRESULT Intercept(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void AddRowsLater();
  void AddRows();
  void AddPendingRows();
  // A shown list draws nothing between a rebuild's start and its end, so it goes from the old rows to the new ones.
  void Freeze();
  void Thaw();
  void PaintBuffered();
  void AddNativeRow(const AnsiString& row);
  int TopRow() const;

  TListBox& list_;
  // The rows of the list that the native list has; the others are on their way.
  size_t shownRows_ = 0;
  bool rowsPosted_ = false;
  bool frozen_ = false;
};
