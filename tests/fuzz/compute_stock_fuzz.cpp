// One stock's computation over arbitrary host bytes: the day, flow, quote and
// capital replies are slices of the input, the day request answers an
// arbitrary count (below 0, above N), and the three dates are arbitrary. The
// engine's record must equal the literal reference's bit for bit, and its
// searches must answer as the literal backward searches do.
//
// Input: [0] flags, [1] time zone, [2..8] start date (HostTime bytes),
// [9..15] data end, [16..22] end, [23..26] day count answered, [27..28] day
// bytes, [29..30] flow bytes, [31] quote bytes, [32] capital bytes, then the
// reply bytes in that order. Inputs whose dates the window never hands over
// (outside 1980 to 2999) are skipped.
//
// Flags: bit 0 data end and end are offsets in days from the start (the low
// 16 bits of their year fields) rather than dates; bits 1 and 2 rewrite the
// date of every written day or flow record as the start plus its first byte
// in days, so that records meet the period; bit 3 no data function at all.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/flow_statistics.h"
#include "hostapi/host_records.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/window_dates.h"
#include "tests/native/flow_reference.h"

namespace {

constexpr size_t kHeaderBytes = 33;
// The reference walks every day of the period and scans every slot for each:
// beyond this span it is too slow to run on every input.
constexpr int64_t kReferenceDays = 400;

const char* const kZones[] = {"UTC0", "Asia/Shanghai", "Europe/Berlin", "America/Sao_Paulo",
                              "Australia/Lord_Howe"};

struct Replies {
    const uint8_t* days = nullptr;
    size_t dayBytes = 0;
    const uint8_t* flows = nullptr;
    size_t flowBytes = 0;
    const uint8_t* quote = nullptr;
    size_t quoteBytes = 0;
    const uint8_t* capital = nullptr;
    size_t capitalBytes = 0;
    int32_t dayCount = 0;
    bool relativeDays = false, relativeFlows = false;
    CTime start;
    HostTime dataEnd{};
};

const Replies* g_replies = nullptr;

CTime DaysAfter(const CTime& t, int8_t days) {
    return t + static_cast<int64_t>(days) * CTime::kSecondsPerDay;
}

int Copy(void* buffer, size_t room, const uint8_t* src, size_t bytes) {
    const size_t n = std::min(room, bytes);
    if (n > 0) std::memcpy(buffer, src, n);
    return static_cast<int>(n);
}

// Serves the same bytes for the same request every time, so the engine and
// the reference see one host.
int QUILL_STDCALL SliceDataFunc(const char* code, short, int type, void* buffer, int count,
                                HostTime first, HostTime second, int one, int zero) {
    const Replies& r = *g_replies;
    FUZZ_CHECK(buffer != nullptr && one == 1 && zero == 0 && strnlen(code, 7) <= 6);
    FUZZ_CHECK(HostTimeToDate(first) == 0);
    unsigned char* out = static_cast<unsigned char*>(buffer);
    switch (type) {
        case kRequestDayRecords: {
            FUZZ_CHECK(count > 0 && HostTimeToDate(second) == HostTimeToDate(r.dataEnd));
            const int n = Copy(buffer, static_cast<size_t>(count) * sizeof(HostDayRecord), r.days,
                               r.dayBytes);
            if (r.relativeDays) {
                for (int k = 0; k + static_cast<int>(sizeof(HostDayRecord)) <= n;
                     k += sizeof(HostDayRecord)) {
                    const HostTime t = DaysAfter(r.start, static_cast<int8_t>(out[k])).ToHostDate();
                    std::memcpy(out + k, &t, sizeof t);
                }
            }
            return r.dayCount;
        }
        case kRequestFlowRecords: {
            FUZZ_CHECK(count > 0 && HostTimeToDate(second) == HostTimeToDate(r.dataEnd));
            const int n = Copy(buffer, static_cast<size_t>(count) * sizeof(HostFlowRecord), r.flows,
                               r.flowBytes);
            if (r.relativeFlows) {
                for (int k = 0; k + static_cast<int>(sizeof(HostFlowRecord)) <= n;
                     k += sizeof(HostFlowRecord)) {
                    const int32_t ymd = DaysAfter(r.start, static_cast<int8_t>(out[k])).ToYmd();
                    std::memcpy(out + k, &ymd, sizeof ymd);
                }
            }
            return 0;
        }
        case kRequestQuote:
            FUZZ_CHECK(count == 1);
            return Copy(buffer, sizeof(HostQuoteRecord), r.quote, r.quoteBytes);
        case kRequestCapital:
            FUZZ_CHECK(count == 1);
            return Copy(buffer, sizeof(HostCapitalRecord), r.capital, r.capitalBytes);
    }
    FUZZ_CHECK(!"unknown request type");
    return 0;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void CheckSame(const StockFlowItem& a, const StockFlowItem& b) {
    FUZZ_CHECK(std::memcmp(a.szName, b.szName, sizeof a.szName) == 0);
    FUZZ_CHECK(std::memcmp(a.szCode, b.szCode, sizeof a.szCode) == 0);
    FUZZ_CHECK(a.nMarket == b.nMarket);
    FUZZ_CHECK(SameBits(a.dPrice, b.dPrice));
    FUZZ_CHECK(SameBits(a.dChange, b.dChange));
    FUZZ_CHECK(SameBits(a.dVolume, b.dVolume));
    FUZZ_CHECK(SameBits(a.dTurnover, b.dTurnover));
    FUZZ_CHECK(SameBits(a.dInVolume, b.dInVolume));
    FUZZ_CHECK(SameBits(a.dInAmount, b.dInAmount));
    FUZZ_CHECK(SameBits(a.dOutVolume, b.dOutVolume));
    FUZZ_CHECK(SameBits(a.dOutAmount, b.dOutAmount));
    FUZZ_CHECK(SameBits(a.dNetVolume, b.dNetVolume));
    FUZZ_CHECK(SameBits(a.dNetVolumeRatio, b.dNetVolumeRatio));
    FUZZ_CHECK(SameBits(a.dNetAmount, b.dNetAmount));
    FUZZ_CHECK(SameBits(a.dNetAmountRatio, b.dNetAmountRatio));
    FUZZ_CHECK(SameBits(a.dFloatShares, b.dFloatShares));
    // The daily series, day by day (null and empty alike): the same dates and
    // the same figures, a zero of either sign being the same figure (a day's
    // -0 flow summed from zero reads +0) and NaN meeting NaN.
    const DailySeries* as = a.daily ? a.daily->Series() : nullptr;
    const DailySeries* bs = b.daily ? b.daily->Series() : nullptr;
    const size_t na = as ? as->size() : 0, nb = bs ? bs->size() : 0;
    FUZZ_CHECK(na == nb);
    for (size_t i = 0; i < na; ++i) {
        const DailyFlow& x = (*as)[i];
        const DailyFlow& y = (*bs)[i];
        FUZZ_CHECK(x.date == y.date);
        const double xs[] = {x.close,    x.changePercent, x.volume,    x.inVolume, x.outVolume,
                             x.inAmount, x.outAmount,     x.netVolume, x.netAmount};
        const double ys[] = {y.close,    y.changePercent, y.volume,    y.inVolume, y.outVolume,
                             y.inAmount, y.outAmount,     y.netVolume, y.netAmount};
        for (size_t f = 0; f < sizeof xs / sizeof xs[0]; ++f)
            FUZZ_CHECK(xs[f] == ys[f] || (xs[f] != xs[f] && ys[f] != ys[f]));
    }
}

HostTime HostTimeAt(const uint8_t* p) {
    HostTime t;
    std::memcpy(&t, p, sizeof t);
    return t;
}

// A date as the window hands it over: the host date's local midnight.
CTime DateOf(const HostTime& t, const CTime& start, bool offset) {
    if (!offset) return CTime::FromHostDate(t);
    const int16_t days = static_cast<int16_t>(t.year);
    const LocalDate s = start.GetLocalDate();
    return CTime(s.year, s.month, s.day + days % 500);
}

// The searches themselves, over the bytes of the replies, for a few targets.
void CheckSearches(const Replies& r, const CTime& start) {
    const int days = static_cast<int>(r.dayBytes / sizeof(HostDayRecord));
    const int flows = static_cast<int>(r.flowBytes / sizeof(HostFlowRecord));
    std::vector<HostDayRecord> dayRecs(static_cast<size_t>(days));
    std::vector<HostFlowRecord> flowRecs(static_cast<size_t>(flows));
    if (days) std::memcpy(dayRecs.data(), r.days, dayRecs.size() * sizeof(HostDayRecord));
    if (flows) std::memcpy(flowRecs.data(), r.flows, flowRecs.size() * sizeof(HostFlowRecord));
    for (int8_t offset : {-1, 0, 1, 7}) {
        const CTime t = DaysAfter(start, offset);
        int fast = -2, literal = -2;
        FUZZ_CHECK(FindDayRecord(t, dayRecs.data(), days, fast) ==
                   ReferenceFindDayRecord(t, reinterpret_cast<const unsigned char*>(dayRecs.data()),
                                          days, literal));
        FUZZ_CHECK(fast == literal);
        fast = literal = -2;
        FUZZ_CHECK(FindFlowRecord(t, flowRecs.data(), flows, fast) ==
                   ReferenceFindFlowRecord(
                       t, reinterpret_cast<const unsigned char*>(flowRecs.data()), flows, literal));
        FUZZ_CHECK(fast == literal);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeaderBytes) return 0;
    const uint8_t flags = data[0];
    static int zone = -1;
    const int wantZone = data[1] % (sizeof kZones / sizeof kZones[0]);
    if (zone != wantZone) {
        setenv("TZ", kZones[wantZone], 1);
        tzset();
        zone = wantZone;
    }

    Replies r;
    const CTime start = CTime::FromHostDate(HostTimeAt(data + 2));
    const bool offsets = flags & 1;
    const CTime dataEnd = DateOf(HostTimeAt(data + 9), start, offsets);
    const CTime end = DateOf(HostTimeAt(data + 16), start, offsets);
    // Only what the window can hand over: the engine's handling of other
    // dates is held by its unit tests, and here it only made the target slow.
    if (!IsWindowQuery(start, dataEnd, end)) return 0;
    // Periods of a century are valid but walk tens of thousands of days per stock.
    const int64_t periodDays = std::llabs((end - start) / CTime::kSecondsPerDay);
    if (periodDays > 40000) return 0;

    std::memcpy(&r.dayCount, data + 23, sizeof r.dayCount);
    uint16_t dayBytes, flowBytes;
    std::memcpy(&dayBytes, data + 27, 2);
    std::memcpy(&flowBytes, data + 29, 2);
    size_t at = kHeaderBytes;
    auto take = [&](size_t want, const uint8_t*& p, size_t& n) {
        n = std::min(want, size - at);
        p = data + at;
        at += n;
    };
    take(dayBytes, r.days, r.dayBytes);
    take(flowBytes, r.flows, r.flowBytes);
    take(data[31], r.quote, r.quoteBytes);
    take(data[32], r.capital, r.capitalBytes);
    r.relativeDays = flags & 2;
    r.relativeFlows = flags & 4;
    r.start = start;
    r.dataEnd = dataEnd.ToHostDate();
    g_replies = &r;
    HostDataFunc host = (flags & 8) ? nullptr : SliceDataFunc;

    const char code[] = "600000";
    const char name[8] = {'\xd6', '\xd0', '\xb9', '\xfa', 'A', 'B', 'C', 'D'};  // no terminator
    const short market = static_cast<int8_t>(data[1]);
    CFlowStatistics stats(start.ToHostDate(), dataEnd.ToHostDate());
    StockFlowItem* fast = stats.ComputeStock(host, code, market, name, start, dataEnd, end);
    FUZZ_CHECK(fast != nullptr);
    // Twice through one object: the second call reuses the period's tables.
    StockFlowItem* again = stats.ComputeStock(host, code, market, name, start, dataEnd, end);
    FUZZ_CHECK(again != nullptr);
    CheckSame(*fast, *again);

    const int64_t span = std::max(std::llabs((end - start) / CTime::kSecondsPerDay),
                                  std::llabs((dataEnd - start) / CTime::kSecondsPerDay));
    if (span <= kReferenceDays) {
        const StockFlowItem literal =
            ReferenceComputeStock(host, code, market, name, start, dataEnd, end);
        CheckSame(*fast, literal);
    }
    CheckSearches(r, start);
    delete fast;
    delete again;
    g_replies = nullptr;
    return 0;
}
