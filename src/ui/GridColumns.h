#pragma once

class QTableView;

namespace ui {

// The one look of the program's grids and the widths of their columns:
// - no row numbers, rows as high as the font needs, headers that stay as they are whatever row is
//   current;
// - every column as wide as its header and its contents, so that short code columns stay narrow and
//   no header is clipped;
// - the name column (nameColumn; -1 for none, then the last column) takes the free width, and never
//   less than its longest name: the grid asks for the width that shows every column whole, or, when
//   its screen is too narrow for that, the columns up to the name, and scrolls sideways for the rest.
// Call once the grid has its model; the widths follow every refill and every resize of the grid.
void fitColumns(QTableView& grid, int nameColumn);

} // namespace ui
