/*
 * Converts text between UTF-8 and GBK without replacing anything, and fails as a whole when one
 * character has no counterpart. On Windows the text passes through UTF-16 in two steps, elsewhere
 * iconv does it in one; both forms of Convert build the result aside and assign the output only on
 * success. The lossy variant tries that strict conversion first and goes piece by piece only after
 * it fails. Cutting GBK and checking UTF-8 work on the bytes alone, so they need no platform call.
 */
#include "host/text_codec.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <iconv.h>

#include <cerrno>
#endif

namespace {

constexpr unsigned kGbkCodePage = 936;

#if defined(_WIN32)

bool ToWide(unsigned codePage, const std::string& in, std::wstring& out) {
    out.clear();
    // The Win32 call fails on a length of zero, which would make an empty text look invalid.
    if (in.empty()) return true;
    // The first call only measures. MB_ERR_INVALID_CHARS makes malformed input return 0 instead of
    // passing through with substitute characters.
    const int n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, in.data(),
                                      static_cast<int>(in.size()), nullptr, 0);
    if (n <= 0) return false;
    out.resize(static_cast<size_t>(n));
    return MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, in.data(),
                               static_cast<int>(in.size()), &out[0], n) == n;
}

// For code page 936 the default-character flag reports characters GBK lacks;
// for UTF-8 the call refuses that flag, and every UTF-16 text converts.
bool FromWide(unsigned codePage, const std::wstring& in, std::string& out) {
    out.clear();
    if (in.empty()) return true;
    const bool utf8 = codePage == CP_UTF8;
    // Without WC_NO_BEST_FIT_CHARS a character GBK lacks could turn into a similar-looking one and
    // the loss would go unreported.
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* pUsedDefault = utf8 ? nullptr : &usedDefault;
    const int n = WideCharToMultiByte(codePage, flags, in.data(), static_cast<int>(in.size()),
                                      nullptr, 0, nullptr, pUsedDefault);
    if (n <= 0 || usedDefault) return false;
    out.resize(static_cast<size_t>(n));
    return WideCharToMultiByte(codePage, flags, in.data(), static_cast<int>(in.size()), &out[0], n,
                               nullptr, pUsedDefault) == n &&
           !usedDefault;
}

bool Convert(unsigned fromCp, unsigned toCp, const std::string& in, std::string& out) {
    std::wstring wide;
    std::string result;
    if (!ToWide(fromCp, in, wide) || !FromWide(toCp, wide, result)) return false;
    // Assigned last, so a failure in either step leaves the caller's string as it was.
    out = std::move(result);
    return true;
}

#else

// Owns one iconv descriptor for the length of a conversion; copying is deleted because two owners
// would close it twice.
class IconvHandle {
public:
    IconvHandle(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~IconvHandle() {
        if (ok()) iconv_close(m_cd);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    // iconv_open reports failure as -1 cast to the handle type, so a null test would not catch it.
    bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return m_cd; }

private:
    iconv_t m_cd;
};

// Any stop short of the end (invalid or incomplete input, a character the
// target lacks) is a failure; nothing is replaced or skipped.
bool Convert(const char* to, const char* from, const std::string& in, std::string& out) {
    IconvHandle cd(to, from);
    if (!cd.ok()) return false;
    // The 8 spare bytes keep the buffer non-empty for an empty input, so taking the address of its
    // first byte and doubling its size both work.
    std::string result(in.size() * 2 + 8, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = &result[0];
    size_t dstLeft = result.size();
    while (srcLeft > 0) {
        if (iconv(cd.get(), &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
        // Only a full output buffer can be continued: iconv has already moved src and srcLeft past
        // what it converted, so the next round resumes there.
        if (errno != E2BIG) return false;
        const size_t used = result.size() - dstLeft;
        result.resize(result.size() * 2);
        // The resize may move the buffer, so dst is rebuilt from the count of bytes used.
        dst = &result[used];
        dstLeft = result.size() - used;
    }
    // A null input asks iconv to write any closing shift sequence; for an empty text this is the
    // only iconv call made.
    if (iconv(cd.get(), nullptr, nullptr, &dst, &dstLeft) == static_cast<size_t>(-1)) return false;
    result.resize(result.size() - dstLeft);
    out = std::move(result);
    return true;
}

#endif

}  // namespace

bool Utf8ToGbk(const std::string& utf8, std::string& gbk) {
#if defined(_WIN32)
    return Convert(CP_UTF8, kGbkCodePage, utf8, gbk);
#else
    (void)kGbkCodePage;
    return Convert("GBK", "UTF-8", utf8, gbk);
#endif
}

bool GbkToUtf8(const std::string& gbk, std::string& utf8) {
#if defined(_WIN32)
    return Convert(kGbkCodePage, CP_UTF8, gbk, utf8);
#else
    return Convert("UTF-8", "GBK", gbk, utf8);
#endif
}

std::string GbkToUtf8Lossy(const std::string& gbk) {
    std::string utf8;
    if (GbkToUtf8(gbk, utf8)) return utf8;
    // Character by character: a lead byte takes its trail byte with it.
    utf8.clear();
    for (size_t i = 0; i < gbk.size();) {
        // A lead byte that ends the text has no trail byte and is tried alone. A pair that does
        // not convert yields a single '?' for both bytes.
        const bool lead = static_cast<unsigned char>(gbk[i]) >= 0x81 && i + 1 < gbk.size();
        const size_t len = lead ? 2 : 1;
        std::string piece;
        utf8 += GbkToUtf8(gbk.substr(i, len), piece) ? piece : std::string("?");
        i += len;
    }
    return utf8;
}

std::string CutGbk(const std::string& gbk, size_t maxBytes) {
    size_t end = 0;
    while (end < gbk.size()) {
        // Walks from the start because a trail byte can also have a value of 0x81 or more, so a
        // byte looked at alone does not tell where a character begins.
        const size_t len = static_cast<unsigned char>(gbk[end]) >= 0x81 ? 2 : 1;
        // With three two-byte characters and maxBytes 5, end goes 0, 2, 4 and stops, as 6 is too
        // many. A final lead byte without its trail byte is dropped even when it would fit.
        if (end + len > maxBytes || end + len > gbk.size()) break;
        end += len;
    }
    return gbk.substr(0, end);
}

bool IsUtf8(const char* text, size_t size) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0;
    while (i < size) {
        const unsigned c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t n = 0;
        unsigned low = 0x80, high = 0xBF;  // the second byte's range
        // 0xC0 and 0xC1 could only begin overlong forms, so they fall through to the rejection
        // along with stray continuation bytes.
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            if (c == 0xE0) low = 0xA0;   // overlong
            if (c == 0xED) high = 0x9F;  // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            if (c == 0xF0) low = 0x90;   // overlong
            if (c == 0xF4) high = 0x8F;  // past U+10FFFF
        } else {
            return false;
        }
        // The bytes left include the lead byte, so a sequence needs more than n of them: a
        // three-byte lead with one byte after it has 2 left, n is 2, and it fails.
        if (size - i <= n) return false;
        if (p[i + 1] < low || p[i + 1] > high) return false;
        for (size_t k = 2; k <= n; ++k)
            if (p[i + k] < 0x80 || p[i + k] > 0xBF) return false;
        i += n + 1;
    }
    return true;
}
