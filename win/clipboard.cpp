/*
 * Copies text to the clipboard and reads it back, using two scope objects that give up what they
 * hold on every return path. PutClipboardText fills its memory block before it opens the
 * clipboard, which keeps the time other programs are locked out short. ReadClipboardText copies
 * the characters while the clipboard is still open, because the handle it gets belongs to the
 * clipboard.
 */
#include "win/clipboard.h"

#include <cstring>

#include "win/system_message.h"

namespace {

constexpr int kOpenTries = 10;
constexpr DWORD kOpenRetryMs = 20;

// A movable global block, freed unless the clipboard took it over.
class GlobalBlock {
public:
    explicit GlobalBlock(size_t bytes) : m_block(GlobalAlloc(GMEM_MOVEABLE, bytes)) {}
    ~GlobalBlock() {
        if (m_block) GlobalFree(m_block);
    }
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;
    HGLOBAL Get() const { return m_block; }
    // The clipboard owns the block from here on.
    void Release() { m_block = nullptr; }

private:
    HGLOBAL m_block;
};

// The clipboard opened for this scope.
class OpenClipboardScope {
public:
    explicit OpenClipboardScope(HWND owner) {
        for (int attempt = 0; attempt < kOpenTries && !m_open; ++attempt) {
            // The first try does not wait. When all 10 fail, the calling thread has slept 9 times
            // 20 ms, about 180 ms.
            if (attempt) Sleep(kOpenRetryMs);
            m_open = OpenClipboard(owner) != FALSE;
        }
        if (!m_open) m_error = GetLastError();
    }
    ~OpenClipboardScope() {
        if (m_open) CloseClipboard();
    }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
    bool Open() const { return m_open; }
    DWORD Error() const { return m_error; }

private:
    bool m_open = false;
    DWORD m_error = 0;
};

}  // namespace

bool PutClipboardText(HWND owner, const std::wstring& text, std::wstring& error) {
    // Counts the terminator too: "ab" takes 3 characters, 6 bytes.
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    GlobalBlock block(bytes);
    void* data = block.Get() ? GlobalLock(block.Get()) : nullptr;
    if (!data) {
        error = SystemMessage(GetLastError());
        return false;
    }
    std::memcpy(data, text.c_str(), bytes);
    GlobalUnlock(block.Get());

    // Declared after the block, so on a failure the clipboard is closed before the block is freed.
    OpenClipboardScope clipboard(owner);
    if (!clipboard.Open()) {
        error = clipboard.Error() ? SystemMessage(clipboard.Error())
                                  : L"the clipboard is held by another program";
        return false;
    }
    // Emptying also makes the window that opened the clipboard its owner, so it has to come before
    // SetClipboardData.
    if (!EmptyClipboard()) {
        error = SystemMessage(GetLastError());
        return false;
    }
    if (!SetClipboardData(CF_UNICODETEXT, block.Get())) {
        error = SystemMessage(GetLastError());
        return false;
    }
    // Without this the destructor would free memory the clipboard now owns.
    block.Release();
    return true;
}

bool ReadClipboardText(HWND owner, std::wstring& text) {
    OpenClipboardScope clipboard(owner);
    if (!clipboard.Open()) return false;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    const auto* chars = data ? static_cast<const wchar_t*>(GlobalLock(data)) : nullptr;
    if (!chars) return false;
    // The block may be larger than its text; the text ends at its terminator.
    const size_t capacity = GlobalSize(data) / sizeof(wchar_t);
    size_t length = 0;
    while (length < capacity && chars[length]) ++length;
    text.assign(chars, length);
    GlobalUnlock(data);
    return true;
}
