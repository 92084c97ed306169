#pragma once
// Grids: rows and columns of cells with individual widths and heights.

#include <string>
#include <vector>

#include "platform/controls/controls.h"

// More columns or rows than this are refused: a grid this toolkit shows holds
// a few words, and a stored count must not ask for gigabytes.
constexpr int MaxGridCount = 1000;

// The base of every grid ("is a grid" checks use this class). Setting
// DefaultColWidth or DefaultRowHeight resets every column or row to it;
// changing ColCount or RowCount keeps the sizes of the columns and rows that
// remain and gives new ones the default.
class TCustomGrid : public TCustomControl {
  QV_DECLARE_CLASS(TCustomGrid)
  explicit TCustomGrid(TOwner owner);

  int ColCount() const { return static_cast<int>(colWidths_.size()); }
  void SetColCount(int n);
  int RowCount() const { return static_cast<int>(rowHeights_.size()); }
  void SetRowCount(int n);
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int n);
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int n);
  int DefaultColWidth() const { return defaultColWidth_; }
  void SetDefaultColWidth(int w);
  int DefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultRowHeight(int h);
  int ColWidths(int col) const { return colWidths_.at(col); }
  void SetColWidths(int col, int w);
  int RowHeights(int row) const { return rowHeights_.at(row); }
  void SetRowHeights(int row, int h);
  int GridLineWidth() const { return gridLineWidth_; }
  void SetGridLineWidth(int w);

  // Column and row sizes that differ from the defaults are stored in layouts
  // as lists (ColWidths = (64 30 64)).
  void DefineProperties(TFiler* filer) override;

 protected:
  // Cell text, for grids that have some.
  virtual std::string CellText(int, int) const { return std::string(); }
  virtual void SizeChanged() {}

 private:
  friend class TGridPeerAccess;
  std::vector<int> colWidths_, rowHeights_;
  int fixedCols_ = 1, fixedRows_ = 1;
  int defaultColWidth_ = 64, defaultRowHeight_ = 24;
  int gridLineWidth_ = 1;
};

class TDrawGrid : public TCustomGrid {
  QV_DECLARE_CLASS(TDrawGrid)
  explicit TDrawGrid(TOwner owner);
};

class TStringGrid : public TDrawGrid {
  QV_DECLARE_CLASS(TStringGrid)
  explicit TStringGrid(TOwner owner);

  std::string Cells(int col, int row) const;
  void SetCells(int col, int row, const std::string& s);

 protected:
  std::string CellText(int col, int row) const override { return Cells(col, row); }

 private:
  std::vector<std::vector<std::string>> cells_;  // [row][col], grown on demand
};
