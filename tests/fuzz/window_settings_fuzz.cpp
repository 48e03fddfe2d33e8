// The settings file's reader on arbitrary bytes: every field it gives lies
// within its range, and its written form reads back as the same settings and
// writes back as the same bytes. The same bytes as a user's file: a readable
// one writes back byte for byte, and the changed keys written over it read
// back as the choices written.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/period.h"
#include "engine/settings_text.h"
#include "engine/window_settings.h"
#include "hostapi/host_types.h"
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
    FUZZ_CHECK(s.period >= 0 && s.period < kPeriodCount);
    FUZZ_CHECK(s.indicator >= kIndicatorNetAmount && s.indicator <= kLastIndicator);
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

    SettingsText file = DecodeSettingsText(text);
    if (file.readable && file.encoding != SettingsEncoding::Utf16Le &&
        file.encoding != SettingsEncoding::Utf16Be)
        FUZZ_CHECK(EncodeSettingsText(file) == text);
    const WindowSettings before = ParseWindowSettings(file);
    // Choices that differ from the file's, taken from its size.
    WindowSettings after = before;
    after.period = static_cast<int>(size % kPeriodCount);
    after.indicator = static_cast<int>(size % (kLastIndicator + 1));
    after.customStart = size % 3 ? 0 : 20240105;
    after.blockGrid.columnWidths = std::vector<int>(size % 5, 50);
    after.stockGrid.sortColumn = static_cast<int>(size % kSettingsMaxColumns) - 1;
    after.placement =
        size % 2 ? PlacementSettings{} : PlacementSettings{true, -5, 0, 900, 700, true};
    WriteChangedKeys(file, before, after);
    const std::string merged = EncodeSettingsText(file);
    if (merged.size() <= kSettingsFileMaxBytes) FUZZ_CHECK(ParseWindowSettings(merged) == after);
    return 0;
}
