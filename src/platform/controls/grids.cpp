// Model side of grids.
#include "platform/controls/grids.h"

#include <algorithm>

// --------------------------------------------------------------- TCustomGrid

TClass TCustomGrid::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TCustomGrid>("TCustomGrid", TCustomControl::StaticClass())
          .Int("ColCount", &TCustomGrid::ColCount, &TCustomGrid::SetColCount, 5)
          .Range(1, MaxGridCount)
          .Int("DefaultColWidth", &TCustomGrid::DefaultColWidth, &TCustomGrid::SetDefaultColWidth,
               64)
          .Range(-MaxCoord, MaxCoord)
          .Int("DefaultRowHeight", &TCustomGrid::DefaultRowHeight,
               &TCustomGrid::SetDefaultRowHeight, 24)
          .Range(-MaxCoord, MaxCoord)
          .Int("FixedCols", &TCustomGrid::FixedCols, &TCustomGrid::SetFixedCols, 1)
          .Int("RowCount", &TCustomGrid::RowCount, &TCustomGrid::SetRowCount, 5)
          .Range(1, MaxGridCount)
          .Int("FixedRows", &TCustomGrid::FixedRows, &TCustomGrid::SetFixedRows, 1)
          .Int("GridLineWidth", &TCustomGrid::GridLineWidth, &TCustomGrid::SetGridLineWidth, 1)
          .Range(0, MaxCoord)
          .Build();
  return &info;
}

TCustomGrid::TCustomGrid(TOwner owner) : TCustomControl(owner) {
  SetBounds(0, 0, 320, 120);
  SetTabStop(true);
  SetColor(clWindow);
  // The column and row counts are the sizes of these vectors, so filling five entries is what
  // gives a new grid its five columns and rows.
  colWidths_.assign(5, defaultColWidth_);
  rowHeights_.assign(5, defaultRowHeight_);
}

void TCustomGrid::SetColCount(int n) {
  // Too large a count throws, but too small a one is raised: 0 or -3 becomes 1, while 1001 is
  // refused.
  if (n > MaxGridCount)
    throw EInvalidOperation("A grid cannot have more than " + IntToStr(MaxGridCount) + " columns");
  if (n < 1) n = 1;
  if (n == ColCount()) return;
  // Existing columns keep their widths, added ones get the current default, and shrinking drops
  // the last ones.
  colWidths_.resize(n, defaultColWidth_);
  // Keeps the rule SetFixedCols enforces, fewer fixed columns than columns: shrinking to 3 columns
  // with 3 fixed leaves 2.
  if (fixedCols_ >= n) fixedCols_ = n - 1;
  SizeChanged();
  PeerChanged();
}

void TCustomGrid::SetRowCount(int n) {
  if (n > MaxGridCount)
    throw EInvalidOperation("A grid cannot have more than " + IntToStr(MaxGridCount) + " rows");
  if (n < 1) n = 1;
  if (n == RowCount()) return;
  rowHeights_.resize(n, defaultRowHeight_);
  if (fixedRows_ >= n) fixedRows_ = n - 1;
  SizeChanged();
  PeerChanged();
}

void TCustomGrid::SetFixedCols(int n) {
  if (n < 0) throw EInvalidOperation("Fixed column count cannot be negative");
  // At least one column must stay non-fixed: with 5 columns, 0 to 4 are accepted.
  if (n >= ColCount()) throw EInvalidOperation("Fixed column count must be less than column count");
  fixedCols_ = n;
  PeerChanged();
}

void TCustomGrid::SetFixedRows(int n) {
  if (n < 0) throw EInvalidOperation("Fixed row count cannot be negative");
  if (n >= RowCount()) throw EInvalidOperation("Fixed row count must be less than row count");
  fixedRows_ = n;
  PeerChanged();
}

void TCustomGrid::SetDefaultColWidth(int w) {
  // Negative defaults become 0, and every column is reset, so widths set one by one through
  // SetColWidths are lost.
  if (w < 0) w = 0;
  defaultColWidth_ = w;
  std::fill(colWidths_.begin(), colWidths_.end(), w);
  PeerChanged();
}

void TCustomGrid::SetDefaultRowHeight(int h) {
  if (h < 0) h = 0;
  defaultRowHeight_ = h;
  std::fill(rowHeights_.begin(), rowHeights_.end(), h);
  PeerChanged();
}

void TCustomGrid::SetColWidths(int col, int w) {
  // at() throws for a column outside 0 to ColCount() - 1; widths below -1 are stored as -1.
  colWidths_.at(col) = std::max(-1, w);
  PeerChanged();
}

void TCustomGrid::SetRowHeights(int row, int h) {
  rowHeights_.at(row) = std::max(-1, h);
  PeerChanged();
}

void TCustomGrid::SetGridLineWidth(int w) {
  gridLineWidth_ = std::max(0, w);
  PeerChanged();
}

void TCustomGrid::DefineProperties(TFiler* filer) {
  TCustomControl::DefineProperties(filer);
  // Each size list is written only when some entry differs from the default, judged when the
  // properties are defined; reader and writer hold the member vector by reference.
  auto define = [filer](const std::string& name, std::vector<int>& sizes, int def) {
    const bool differs = std::any_of(sizes.begin(), sizes.end(), [def](int v) { return v != def; });
    filer->DefineProperty(
        name,
        [&sizes](TReader* r) {
          r->ReadListBegin();
          size_t i = 0;
          while (!r->EndOfList()) {
            const int v = r->ReadInteger();
            // Reading never changes the count: entries past the current size are read and dropped,
            // and a shorter list leaves the remaining sizes as they were.
            if (i < sizes.size()) sizes[i] = v;
            ++i;
          }
          r->ReadListEnd();
        },
        [&sizes](TWriter* w) {
          w->WriteListBegin();
          for (int v : sizes) w->WriteInteger(v);
          w->WriteListEnd();
        },
        differs);
  };
  define("ColWidths", colWidths_, defaultColWidth_);
  define("RowHeights", rowHeights_, defaultRowHeight_);
}

// ----------------------------------------------------------------- TDrawGrid

TClass TDrawGrid::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TDrawGrid>("TDrawGrid", TCustomGrid::StaticClass()).Creatable().Build();
  return &info;
}

TDrawGrid::TDrawGrid(TOwner owner) : TCustomGrid(owner) {}

// --------------------------------------------------------------- TStringGrid

TClass TStringGrid::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TStringGrid>("TStringGrid", TDrawGrid::StaticClass()).Creatable().Build();
  return &info;
}

TStringGrid::TStringGrid(TOwner owner) : TDrawGrid(owner) {}

std::string TStringGrid::Cells(int col, int row) const {
  // Cells never written, including whole rows past the grown part of cells_, read as empty.
  if (row < 0 || row >= static_cast<int>(cells_.size())) return std::string();
  const auto& r = cells_[row];
  if (col < 0 || col >= static_cast<int>(r.size())) return std::string();
  return r[col];
}

void TStringGrid::SetCells(int col, int row, const std::string& s) {
  if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
    throw EInvalidOperation("Grid index out of range");
  // Storage grows only as far as the written cell: writing column 2 of row 3 into an empty grid
  // makes four rows, the last with three entries and the others empty.
  if (row >= static_cast<int>(cells_.size())) cells_.resize(row + 1);
  if (col >= static_cast<int>(cells_[row].size())) cells_[row].resize(col + 1);
  cells_[row][col] = s;
  PeerChanged();
}
