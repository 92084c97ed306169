// Peer of grids: a table widget without headers; fixed rows and columns are
// painted in the button face colour.
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>

#include "platform/controls/grids.h"
#include "platform/qt/qt_controls.h"

// Reads a cell's text through the grid's CellText for the peer. The column comes before the row
// here, while QTableWidget's item calls take the row first.
class TGridPeerAccess {
 public:
  static std::string CellText(const TCustomGrid* grid, int col, int row) {
    return grid->CellText(col, row);
  }
};

namespace {

class GridPeer : public TQtControlPeer {
 public:
  explicit GridPeer(TCustomGrid* grid) : TQtControlPeer(grid), grid_(grid) {}

  // Sync rebuilds the table's size, section sizes, text and fixed colouring from the grid on every
  // call. The QSignalBlocker keeps the table from emitting signals while it is being changed.
  void Sync() override {
    auto* table = WidgetAs<QTableWidget>();
    if (!table) return;
    const TCustomGrid* g = grid_;
    QSignalBlocker block(table);
    table->setColumnCount(g->ColCount());
    table->setRowCount(g->RowCount());
    table->setShowGrid(g->GridLineWidth() > 0);
    // Negative widths and heights are clamped to 0 before they reach the table.
    for (int c = 0; c < g->ColCount(); ++c) table->setColumnWidth(c, std::max(0, g->ColWidths(c)));
    for (int r = 0; r < g->RowCount(); ++r) table->setRowHeight(r, std::max(0, g->RowHeights(r)));
    const QColor fixed = ColorToQColor(clBtnFace);
    for (int r = 0; r < g->RowCount(); ++r)
      for (int c = 0; c < g->ColCount(); ++c) {
        const QString text = ToQString(TGridPeerAccess::CellText(g, c, r));
        const bool isFixed = r < g->FixedRows() || c < g->FixedCols();
        QTableWidgetItem* item = table->item(r, c);
        // A cell that has no item, no text and is not fixed gets no item, so a sparse grid creates
        // items only where they are needed. An existing item is always rewritten, so text cleared
        // in the grid shows as empty.
        if (!item && text.isEmpty() && !isFixed) continue;
        if (!item) {
          item = new QTableWidgetItem;
          table->setItem(r, c, item);
        }
        item->setText(text);
        // The default QBrush clears the colour of a cell that has stopped being fixed.
        item->setBackground(isFixed ? QBrush(fixed) : QBrush());
      }
  }

 protected:
  QWidget* MakeWidget(QWidget* parent) override {
    auto* table = new QTableWidget(parent);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    // A minimum section size of 0 lets the sizes set by Sync go as small as the grid asks.
    table->horizontalHeader()->setMinimumSectionSize(0);
    table->verticalHeader()->setMinimumSectionSize(0);
    // The table is display only: its text comes from Sync and is never edited in place.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    return table;
  }

 private:
  TCustomGrid* grid_;
};

}  // namespace

void RegisterGridsPeers() {
  RegisterQtPeer<GridPeer, TCustomGrid>();
}
