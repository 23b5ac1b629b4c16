#pragma once

#include <QListWidget>
#include <functional>

#include "platform/qt/control_view.h"
#include "platform/std_controls.h"

// A list widget that tells of the pointer over its rows and of presses on them; Qt still handles both. Its
// type-ahead takes what the keyboard composes (a dead key and a letter, an input method) like any text input.
class TReportingListWidget : public QListWidget {
 public:
  explicit TReportingListWidget(QWidget* parent);

  std::function<void(QPoint)> onPointerMoved;
  std::function<void()> onPressed;

 protected:
  bool viewportEvent(QEvent* event) override;
  // Qt would take composed input away from a view whose current row cannot be edited.
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
};

// Rows are shown in the code page of the list's font; selection and scrolling by the user are reported back.
class TQtListBoxView final : public TQtControlView, public TListBoxPeer {
 public:
  explicit TQtListBoxView(TListBox& list);
  void SetRows(const std::vector<AnsiString>& rows) override;
  void ClearRows() override;
  void AddRow(const AnsiString& row) override;
  void SetItemIndex(int index) override { listWidget_->setCurrentRow(index); }
  void SetTopIndex(int index) override;

 protected:
  void ApplyLook() override;

 private:
  QString RowText(const AnsiString& row) const;
  void ReportSelection();

  TListBox& list_;
  TReportingListWidget* listWidget_;
};
