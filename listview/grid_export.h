// A grid as the export writes it, for a spreadsheet to open as written: the
// table the grid shows with a head over the row numbers (序号), the block
// grid's count "增仓/总计" as two numeric columns, the streak as a number,
// and the stock codes as text; and the export's default file name. GBK, as the grids hold it.
#pragma once

#include <string>

#include "listview/grid_columns.h"
#include "listview/grid_table.h"

// The shown table made into the export's: the row numbers' empty head named
// 序号; in the block grid the count column ("3/4") split into 增仓 (3) and
// 总计 (4); in the stock grid the code column marked as text; the streak
// ("+3") as a plain number (3).
ShownTable ExportTable(const ShownTable& shown, ListGrid grid);

// The CSV of ExportTable: TableToCsv, which writes the codes as ="000001".
// A plain 000001, or one after a tab, Excel opens as the number 1 or keeps
// the tab in the cell; the formula's value is the code as text.
std::string ExportCsv(const ShownTable& shown, ListGrid grid);

// 大资金流向-<block>-<start>-<end>-<statistic>.csv (one date for a one-day
// period): the block the stock grid lists, or 全部板块 for the block grid;
// dates as YYYYMMDD; the statistic's name (净额, 净量, 占流通市值比例,
// 占流通盘比例; none for another indicator). A character no file name may
// hold becomes '_'.
std::string ExportFileName(const std::string& blockGbk, int startYmd, int endYmd, int indicator);
