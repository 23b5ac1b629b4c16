#include "platform/qt/list_box_view.h"

#include <QMouseEvent>
#include <QScrollBar>

#include "platform/display_text.h"
#include "platform/form.h"

namespace {

const TPaletteRoles ListRoles{{QPalette::Base, QPalette::Window}, {QPalette::Text, QPalette::WindowText}};

}  // namespace

TReportingListWidget::TReportingListWidget(QWidget* parent) : QListWidget(parent) {}

QVariant TReportingListWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImEnabled) return true;
  return QListWidget::inputMethodQuery(query);
}

bool TReportingListWidget::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::MouseMove && onPointerMoved) {
    onPointerMoved(static_cast<QMouseEvent*>(event)->position().toPoint());
  } else if (event->type() == QEvent::MouseButtonPress && onPressed) {
    onPressed();
  }
  return QListWidget::viewportEvent(event);
}

TListBoxView::TListBoxView(TListBox& list, const TViewLookup& find)
    : TControlView(list, new TReportingListWidget(HostOf(list, find)), ListRoles),
      list_(list),
      listWidget_(static_cast<TReportingListWidget*>(Widget())) {
  listWidget_->setSelectionMode(QAbstractItemView::SingleSelection);
  listWidget_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  listWidget_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  listWidget_->setUniformItemSizes(true);
  listWidget_->viewport()->setMouseTracking(true);

  listWidget_->onPointerMoved = [this](QPoint at) { list_.UserMouseMoved(at.x(), at.y()); };
  listWidget_->onPressed = [this] {
    if (TForm* form = list_.ParentForm()) form->UserClicked(list_);
  };
  QObject::connect(listWidget_, &QListWidget::itemSelectionChanged, listWidget_, [this] { ReportSelection(); });
  QObject::connect(listWidget_->verticalScrollBar(), &QScrollBar::valueChanged, listWidget_,
                   [this](int top) { list_.UserScrolled(top); });
  Sync();
}

void TListBoxView::Apply(TChange change) {
  switch (change) {
    case TChange::ItemsCleared:
      listWidget_->clear();
      // Qt keeps the old scroll value, clamped to the rows that come next; the list's top row is the first again.
      listWidget_->verticalScrollBar()->setValue(list_.TopIndex());
      break;
    case TChange::ItemAdded:
      listWidget_->addItem(RowText(list_.Items().back()));
      break;
    case TChange::ItemIndex:
      listWidget_->setCurrentRow(list_.ItemIndex());
      break;
    case TChange::TopIndex:
      if (QListWidgetItem* top = listWidget_->item(list_.TopIndex())) {
        listWidget_->scrollToItem(top, QAbstractItemView::PositionAtTop);
      }
      break;
    case TChange::Bounds:
    case TChange::Caption:
    case TChange::Visible:
    case TChange::Enabled:
    case TChange::Color:
    case TChange::Font:
    case TChange::Hint:
    case TChange::ShowHint:
      TControlView::Apply(change);
      break;
    // Not sent by a list box.
    case TChange::Bevels:
    case TChange::Checked:
    case TChange::BorderStyle:
    case TChange::FormStyle:
    case TChange::Focus:
    case TChange::FocusControl:
      break;
  }
}

void TListBoxView::ApplyLook() {
  TControlView::ApplyLook();
  // The font decides the code page the rows are read in.
  const std::vector<AnsiString>& rows = list_.Items();
  for (int row = 0; row < listWidget_->count(); ++row) {
    listWidget_->item(row)->setText(RowText(rows[static_cast<std::size_t>(row)]));
  }
}

QString TListBoxView::RowText(const AnsiString& row) const {
  return QString::fromStdString(DisplayText(row, list_.Font()));
}

void TListBoxView::ReportSelection() {
  const QModelIndexList selected = listWidget_->selectionModel()->selectedIndexes();
  list_.UserSelected(selected.isEmpty() ? -1 : selected.first().row());
}
