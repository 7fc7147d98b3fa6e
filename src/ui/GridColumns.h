#pragma once

class QTableView;
class QWidget;

namespace ui {

// The one look of the program's grids and the widths of their columns:
// - no row numbers, rows as high as the font needs, headers that stay as they are whatever row is
//   current;
// - every column as wide as its header and its contents, so that short code columns stay narrow and
//   no header is clipped;
// - the name column (nameColumn; -1 for none, then the last column) takes the free width;
// - the grid asks for the width that shows every column whole, but never for more than its window
//   can give it beside the window's other controls: on the screen while the window is not shown,
//   within the window's own width once it is, so that a longer name after a refill does not widen an
//   open window. Where the grid is narrower than its columns, the name gives way: cut, its whole text
//   shown as the cell's tooltip, so that the columns after it stay in view when they are as narrow as
//   their headers (hours, quantities, marks); when some of them hold texts of their own (an address),
//   those scroll out of view first, and the name is cut only where the columns up to it do not fit
//   either. Never narrower than its header.
// Call once the grid has its model; the widths follow every refill, every column hidden or shown and
// every resize of the grid.
void fitColumns(QTableView& grid, int nameColumn);

// Measures every grid of the window that follows the rule above again, against the room the screen
// leaves the window. fitToScreen calls it before it sizes a window.
void fitGrids(QWidget& window);

} // namespace ui
