// Peer of grids: a table widget without headers; fixed rows and columns are
// painted in the button face colour.
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>

#include "platform/controls/grids.h"
#include "platform/qt/qt_controls.h"

QWidget* TCustomGrid::CreatePeer(QWidget* parent) {
  auto* table = new QTableWidget(parent);
  table->horizontalHeader()->hide();
  table->verticalHeader()->hide();
  table->horizontalHeader()->setMinimumSectionSize(0);
  table->verticalHeader()->setMinimumSectionSize(0);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  return table;
}

void TCustomGrid::SyncPeer() {
  auto* table = PeerAs<QTableWidget>();
  if (!table) return;
  QSignalBlocker block(table);
  table->setColumnCount(ColCount());
  table->setRowCount(RowCount());
  table->setShowGrid(gridLineWidth_ > 0);
  for (int c = 0; c < ColCount(); ++c) table->setColumnWidth(c, std::max(0, colWidths_[c]));
  for (int r = 0; r < RowCount(); ++r) table->setRowHeight(r, std::max(0, rowHeights_[r]));
  const QColor fixed = ColorToQColor(clBtnFace);
  for (int r = 0; r < RowCount(); ++r)
    for (int c = 0; c < ColCount(); ++c) {
      const QString text = ToQString(CellText(c, r));
      const bool isFixed = r < fixedRows_ || c < fixedCols_;
      QTableWidgetItem* item = table->item(r, c);
      if (!item && text.isEmpty() && !isFixed) continue;
      if (!item) {
        item = new QTableWidgetItem;
        table->setItem(r, c, item);
      }
      item->setText(text);
      item->setBackground(isFixed ? QBrush(fixed) : QBrush());
    }
}
