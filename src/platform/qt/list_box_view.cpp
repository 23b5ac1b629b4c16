#include "platform/qt/list_box_view.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "platform/display_text.h"
#include "platform/form.h"

namespace {

const TPaletteRoles ListRoles{{QPalette::Base, QPalette::Window}, {QPalette::Text, QPalette::WindowText}};

// Rows as high as the list says, whatever margins the style would put around them (Breeze adds 6 px).
class TRowHeightDelegate final : public QStyledItemDelegate {
 public:
  TRowHeightDelegate(const TListBox& list, QObject* parent) : QStyledItemDelegate(parent), list_(list) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), list_.ItemHeight()};
  }

 private:
  const TListBox& list_;
};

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

TQtListBoxView::TQtListBoxView(TListBox& list)
    : TQtControlView(list, new TReportingListWidget(HostOf(list)), ListRoles),
      list_(list),
      listWidget_(static_cast<TReportingListWidget*>(Widget())) {
  listWidget_->setSelectionMode(QAbstractItemView::SingleSelection);
  listWidget_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  listWidget_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  listWidget_->setUniformItemSizes(true);
  listWidget_->setItemDelegate(new TRowHeightDelegate(list, listWidget_));
  listWidget_->viewport()->setMouseTracking(true);

  listWidget_->onPointerMoved = [this](QPoint at) { list_.UserMouseMoved(at.x(), at.y()); };
  listWidget_->onPressed = [this] {
    if (TForm* form = list_.ParentForm()) form->UserClicked(list_);
  };
  QObject::connect(listWidget_, &QListWidget::itemSelectionChanged, listWidget_, [this] { ReportSelection(); });
  QObject::connect(listWidget_->verticalScrollBar(), &QScrollBar::valueChanged, listWidget_,
                   [this](int top) { list_.NativeScrolled(top); });
}

void TQtListBoxView::SetRows(const std::vector<AnsiString>& rows) {
  ClearRows();
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(rows.size()));
  for (const AnsiString& row : rows) texts.append(RowText(row));
  listWidget_->addItems(texts);
}

void TQtListBoxView::ClearRows() {
  listWidget_->clear();
  // Qt keeps the old scroll value, clamped to the rows that come next; the list's top row is the first again.
  listWidget_->verticalScrollBar()->setValue(0);
}

void TQtListBoxView::AddRow(const AnsiString& row) { listWidget_->addItem(RowText(row)); }

void TQtListBoxView::SetTopIndex(int index) {
  if (QListWidgetItem* top = listWidget_->item(index)) listWidget_->scrollToItem(top, QAbstractItemView::PositionAtTop);
}

// The rows' height follows the font.
void TQtListBoxView::ApplyLook() {
  TQtControlView::ApplyLook();
  listWidget_->doItemsLayout();
}

QString TQtListBoxView::RowText(const AnsiString& row) const {
  return QString::fromStdString(DisplayText(row, list_.Font()));
}

void TQtListBoxView::ReportSelection() {
  const QModelIndexList selected = listWidget_->selectionModel()->selectedIndexes();
  list_.NativeSelected(selected.isEmpty() ? -1 : selected.first().row());
}
