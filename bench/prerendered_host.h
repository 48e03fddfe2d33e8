// A host that answers from records rendered once beforehand: each request
// is one copy of the stock's stored records, so the stand-in host's own
// rendering is out of a measurement. The floor beside it makes the same
// requests and reads every record once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/local_time.h"
#include "hostapi/host_types.h"

class PrerenderedMarket {
public:
    // Every distinct stock of `data`'s block list, rendered for buffers of
    // the period [start, dataEnd] as a run asks for them.
    PrerenderedMarket(HostDataFunc data, const CTime& start, const CTime& dataEnd);

    // The records the market holds, in bytes.
    size_t Bytes() const;

    // The requests of one run into buffers of the engine's sizes (each
    // distinct stock once) and one pass over the records they return;
    // a checksum so the work cannot be dropped.
    double OnePassFloor() const;

    // Serves this market through DataFunc (null serves nothing).
    static void Serve(const PrerenderedMarket* market);
    static int QUILL_STDCALL DataFunc(const char* code, short market, int type, void* buffer,
                                      int count, HostTime first, HostTime second, int one,
                                      int zero);

private:
    struct Stock {
        char code[7];
        short market;
        std::vector<unsigned char> days, flows;  // the records the host wrote
        int dayCount = 0, flowCount = 0;
        int dayAnswer = 0;
        std::vector<unsigned char> quote, capital;
    };
    int Answer(const char* code, short market, int type, void* buffer, int count) const;

    std::vector<unsigned char> m_list;
    int m_listAnswer = 0;
    int m_recordCount = 0;
    HostTime m_dataEnd{};
    std::vector<Stock> m_stocks;
    std::unordered_map<uint64_t, size_t> m_byKey;
};
