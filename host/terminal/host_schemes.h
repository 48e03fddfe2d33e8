// The colour and font schemes the terminal hands to the module. Portable.
#pragma once

#include <string>

#include "hostapi/scheme.h"

enum class SchemeKind { Dark, Light };

// "dark" or "light"; false for any other name.
bool ParseSchemeName(const std::string& name, SchemeKind& kind);

// Red for rises and inflows, green for falls and outflows, as Chinese
// terminals show them; dark has a black background, light a white one.
ColorScheme MakeColorScheme(SchemeKind kind);

// "宋体" (GBK) in all three entries, 12-pixel character height.
FontScheme MakeFontScheme();
