// How the grids write a streak of days with one flow direction: "+3" for
// three days of net inflow, "-2" for two of outflow, "0". The minus is the
// ASCII hyphen-minus: U+2212 has no code in GBK (CP936), which the grids'
// texts are.
#pragma once

#include <string>

std::string StreakText(int streak);

// The streak a StreakText wrote; false for any other text.
bool ParseStreakText(const std::string& text, long long& streak);
