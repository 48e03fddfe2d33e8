// Resource identifiers of the fund-flow dialog template.
#pragma once

#define IDD_FUND_FLOW 208

#define IDC_PERIOD_COMBO 7001
#define IDC_INDICATOR_COMBO 7006
#define IDC_QUERY_BUTTON 7007
#define IDC_BACK_BUTTON 7008
#define IDC_LIST_RADIO 7009
#define IDC_CHART_RADIO 7010
#define IDC_START_PICKER 7011
#define IDC_END_PICKER 7012
#define IDC_HINT_STATIC 7016
#define IDC_PROGRESS_STATIC 7017
#define IDC_PROGRESS_BAR 7018
#define IDC_PERIOD_LABEL 7019
#define IDC_INDICATOR_LABEL 7020
#define IDC_SPARE_STATIC 7021
#define IDC_DAILY_RADIO 7030
// The list of a stock's blocks, made at run time.
#define IDC_STOCK_BLOCKS_LIST 7041

// The grids made at run time carry the numbers of two statics of the template.
#define IDC_BLOCK_GRID 7017
#define IDC_STOCK_GRID 7019
