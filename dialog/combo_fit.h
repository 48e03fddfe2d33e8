// Drop-down list combos sized from the font they draw with, in whichever
// locale: the template's fixed sizes cut the tops of the characters in the
// list and the end of the longest statistic ("占流通市值比例") in the closed
// combo.
#pragma once

#include <windows.h>

// Item and selection heights that hold the font's whole line, and a width
// (closed and dropped) that holds the widest item beside the drop-down
// button; the combo is only ever made wider, never narrower.
void FitComboToFont(HWND combo);
// Lets the combo's list drop far enough to show every item it holds, so the
// last items need no scrolling (part of FitComboToFont).
void FitComboListToItems(HWND combo);

// The height in pixels one line of the combo's font needs: its cell height
// and a row above and below.
int ComboLineHeight(HWND combo);
// The width the closed combo needs for its widest item.
int ComboNeededWidth(HWND combo);
