/*
 * Rewrites paths purely as text, without looking at the disk. One pass copies characters and
 * collapses separators, then trailing ones are stripped down to the root. Joining normalises the
 * directory, adds a separator where needed and normalises the result.
 */
#include "host/file_path.h"

namespace {

#if defined(_WIN32)
constexpr char kSeparator = '\\';
bool IsSeparator(char c) { return c == '\\' || c == '/'; }
#else
constexpr char kSeparator = '/';
bool IsSeparator(char c) { return c == '/'; }
#endif

// True when `path`, already normalised, is a root: "/", "\", "C:\" or "\\".
bool IsRoot(const std::string& path) {
    if (path.size() == 1) return IsSeparator(path[0]);
#if defined(_WIN32)
    if (path == "\\\\") return true;
    // Stripping this separator would turn the drive's root into its current folder.
    return path.size() == 3 && path[1] == ':' && path[2] == kSeparator;
#else
    return false;
#endif
}

}  // namespace

std::string NormalisePath(const std::string& path) {
    std::string out;
    out.reserve(path.size());
    size_t i = 0;
#if defined(_WIN32)
    // A network path starts with two separators, which mean something.
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        out = "\\\\";
        i = 2;
        while (i < path.size() && IsSeparator(path[i])) ++i;
    }
#endif
    // "a//b/" becomes "a/b/" here; the loop below drops the last separator.
    for (; i < path.size(); ++i) {
        if (!IsSeparator(path[i])) {
            out += path[i];
        } else if (out.empty() || out.back() != kSeparator) {
            out += kSeparator;
        }
    }
    while (out.size() > 1 && out.back() == kSeparator && !IsRoot(out)) out.pop_back();
    return out;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
    std::string path = NormalisePath(dir);
    // back() below needs a non-empty path.
    if (path.empty()) return NormalisePath(name);
#if defined(_WIN32)
    // "C:" names the drive's current folder: "C:days.csv" is inside it.
    const bool driveOnly = path.size() == 2 && path[1] == ':';
#else
    const bool driveOnly = false;
#endif
    if (path.back() != kSeparator && !driveOnly) path += kSeparator;
    // The second pass merges a separator that starts `name`: "a" with "/b" gives "a//b", then
    // "a/b".
    return NormalisePath(path + name);
}
