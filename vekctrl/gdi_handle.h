// Owning holders for the GDI objects and image lists of the grid library.
// Every handle the library creates lives in one of these, so the count of
// live handles (GridLiveGdiObjects) returns to where it was once the grids and
// frames are deleted: Wine's GetGuiResources cannot tell us that.
#pragma once

#include <windows.h>
// commctrl.h needs windows.h first
#include <commctrl.h>

namespace vek {

void CountAcquired();
void CountReleased();

// A GDI object (font, brush, ...) deleted when the holder lets go of it.
template <typename T>
class GdiHandle {
public:
    GdiHandle() = default;
    explicit GdiHandle(T handle) { Reset(handle); }
    ~GdiHandle() { Reset(nullptr); }
    GdiHandle(const GdiHandle&) = delete;
    GdiHandle& operator=(const GdiHandle&) = delete;

    void Reset(T handle) {
        if (m_handle) {
            DeleteObject(m_handle);
            CountReleased();
        }
        m_handle = handle;
        if (m_handle) CountAcquired();
    }
    T Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

private:
    T m_handle = nullptr;
};

using FontHandle = GdiHandle<HFONT>;

// An image list, destroyed when the holder lets go of it.
class ImageListHandle {
public:
    ImageListHandle() = default;
    ~ImageListHandle() { Reset(nullptr); }
    ImageListHandle(const ImageListHandle&) = delete;
    ImageListHandle& operator=(const ImageListHandle&) = delete;

    void Reset(HIMAGELIST list) {
        if (m_list) {
            ImageList_Destroy(m_list);
            CountReleased();
        }
        m_list = list;
        if (m_list) CountAcquired();
    }
    HIMAGELIST Get() const { return m_list; }

private:
    HIMAGELIST m_list = nullptr;
};

// Selects an object into a DC and puts the previous one back on scope exit.
class ScopedSelect {
public:
    ScopedSelect(HDC dc, HGDIOBJ object)
        : m_dc(dc), m_old(object ? SelectObject(dc, object) : nullptr) {}
    ~ScopedSelect() {
        if (m_old) SelectObject(m_dc, m_old);
    }
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

}  // namespace vek
