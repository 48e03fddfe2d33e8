// An image list held like the GDI objects (and counted with them): destroyed
// when its holder lets go of it.
#pragma once

#include <windows.h>
// commctrl.h needs windows.h first
#include <commctrl.h>

#include "win/scoped_gdi.h"

struct ImageListDeleter {
    static void Free(HIMAGELIST list) { ImageList_Destroy(list); }
};

using ScopedImageList = ScopedHandle<HIMAGELIST, ImageListDeleter>;
