// The settings file's reader on arbitrary bytes: every field it gives lies
// within its range, and its written form reads back as the same settings and
// writes back as the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/window_settings.h"
#include "tests/fuzz/fuzz_check.h"

namespace {
void CheckRanges(const GridSettings& g) {
    FUZZ_CHECK(g.sortColumn >= -1 && g.sortColumn < kSettingsMaxColumns);
    FUZZ_CHECK(static_cast<int>(g.columnWidths.size()) <= kSettingsMaxColumns);
    for (int w : g.columnWidths)
        FUZZ_CHECK(w >= kSettingsMinColumnWidth && w <= kSettingsMaxColumnWidth);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const WindowSettings s = ParseWindowSettings(text);
    FUZZ_CHECK(s.period >= 0 && s.period <= 6);
    FUZZ_CHECK(s.indicator >= 0 && s.indicator <= 3);
    FUZZ_CHECK(s.displayMode >= kDisplayModeList && s.displayMode <= kDisplayModeDaily);
    FUZZ_CHECK(s.customStart == 0 || IsSettingsDate(s.customStart));
    FUZZ_CHECK(s.customEnd == 0 || IsSettingsDate(s.customEnd));
    CheckRanges(s.blockGrid);
    CheckRanges(s.stockGrid);
    if (s.placement.set) {
        FUZZ_CHECK(s.placement.right > s.placement.left);
        FUZZ_CHECK(s.placement.bottom > s.placement.top);
        FUZZ_CHECK(s.placement.left >= -kSettingsMaxCoordinate);
        FUZZ_CHECK(s.placement.bottom <= kSettingsMaxCoordinate);
    }
    const std::string written = SerializeWindowSettings(s);
    FUZZ_CHECK(ParseWindowSettings(written) == s);
    FUZZ_CHECK(SerializeWindowSettings(ParseWindowSettings(written)) == written);
    return 0;
}
