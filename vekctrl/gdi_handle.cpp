#include "vekctrl/gdi_handle.h"

#include "vekctrl/grid_library.h"

namespace {
// The grid windows all live on the user-interface thread, but a plain atomic
// costs nothing and keeps the count right wherever a holder is released.
volatile LONG g_liveHandles = 0;
}  // namespace

namespace vek {
void CountAcquired() { InterlockedIncrement(&g_liveHandles); }
void CountReleased() { InterlockedDecrement(&g_liveHandles); }
}  // namespace vek

int GridLiveGdiObjects() { return static_cast<int>(g_liveHandles); }
