// The library's count of live GDI objects and image lists. Every one it makes
// lives in a holder of win/scoped_gdi.h, which counts it; the library links
// that layer statically, so the count here is the library's own, apart from
// the module's.
#include "vekctrl/grid_library.h"
#include "win/gdi_count.h"

int GridLiveGdiObjects() { return static_cast<int>(gdi_count::Live()); }
