#include "win/error_report.h"

#include <windows.h>

#include <cstring>
#include <exception>

// The image this code is linked into: quillmark.dll, VEKCtrl.dll or a program.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

// A line in a fixed buffer; text that does not fit is cut.
class Line {
public:
    void Append(const wchar_t* text) {
        while (text && *text && m_length + 1 < kSize) m_text[m_length++] = *text++;
        m_text[m_length] = L'\0';
    }
    const wchar_t* Text() const { return m_text; }

private:
    static constexpr size_t kSize = 640;
    wchar_t m_text[kSize] = {};
    size_t m_length = 0;
};

const wchar_t* ModuleName(wchar_t (&path)[MAX_PATH]) {
    const DWORD n = GetModuleFileNameW(reinterpret_cast<HMODULE>(&__ImageBase), path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return L"(unknown module)";
    const wchar_t* name = path;
    for (const wchar_t* at = path; *at; ++at)
        if (*at == L'\\' || *at == L'/') name = at + 1;
    return name;
}

// what() of our own exceptions is GBK, like every narrow text of the project.
void WidenWhat(const char* text, wchar_t (&out)[256]) {
    char cut[200] = {};
    if (text) std::strncpy(cut, text, sizeof cut - 1);
    if (MultiByteToWideChar(936, 0, cut, -1, out, 256) <= 0) {
        const wchar_t fallback[] = L"an exception whose text cannot be read";
        std::memcpy(out, fallback, sizeof fallback);
    }
}

}  // namespace

void ReportError(const wchar_t* where, const wchar_t* what) noexcept {
    wchar_t path[MAX_PATH] = {};
    Line line;
    line.Append(ModuleName(path));
    line.Append(L": ");
    line.Append(where ? where : L"(no place given)");
    line.Append(L": ");
    line.Append(what ? what : L"(no text given)");
    line.Append(L"\n");
    OutputDebugStringW(line.Text());
}

void ReportCaughtException(const wchar_t* where) noexcept {
    wchar_t what[256] = L"an exception of unknown type";
    if (!std::current_exception()) {
        ReportError(where, L"reported as caught, but no exception is being handled");
        return;
    }
    try {
        throw;
    } catch (const std::exception& error) {
        WidenWhat(error.what(), what);
    } catch (...) {
        // Not derived from std::exception: the default text says so.
    }
    ReportError(where, what);
}
