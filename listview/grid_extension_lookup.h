// The grid library's extension table (vekctrl/grid_extension.h), asked of
// the library's own module at run time: the host's VEKCtrl.dll has none, and
// the module must load and work beside it.
#pragma once

#include "vekctrl/grid_extension.h"

// The table when it is whole: at least as large as the version the module
// knows, of that version or later, every function given. Null otherwise.
const GridExtension* CheckedGridExtension(const GridExtension* table);

// The table of the loaded grid library, checked; null when the library
// exports none.
const GridExtension* FindGridExtension();
