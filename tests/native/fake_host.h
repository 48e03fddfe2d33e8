// An in-process stand-in for the host's data function, for the engine's unit
// tests: per-stock day, flow, quote and capital data, a block list in the
// host's byte layout, and a log of every request.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hostapi/host_records.h"
#include "hostapi/host_types.h"

HostDayRecord MakeDay(int ymd, float open, float close, float volume);
HostFlowRecord MakeFlow(int ymd, float in, float out);

struct FakeStock {
    std::vector<HostDayRecord> days;
    std::vector<HostFlowRecord> flows;
    // As the host: the last `count` records dated on or before the request
    // day, ascending from slot 0. Otherwise the slots as given, from slot 0.
    bool honourDates = true;
    // What the day request returns; by default the number of records written.
    std::optional<int> dayResult;
    float price = 0;
    float floatShares = 0;
};

struct FakeCall {
    std::string code;
    short market = 0;
    int type = 0;
    bool buffer = false;
    int count = 0;
    HostTime first{};
    HostTime second{};
};

struct FakeMember {
    int market = 0;
    std::string code;  // six characters
    std::string name;  // up to eight bytes
};

struct FakeBlock {
    std::string name;  // up to 20 bytes
    std::vector<FakeMember> members;
};

// The host's block-list bytes for these blocks.
std::vector<unsigned char> BuildBlockList(const std::vector<FakeBlock>& blocks);
void SetRawBlockCount(std::vector<unsigned char>& list, int count);
void SetRawMemberCount(std::vector<unsigned char>& list, int block, int count);

struct FakeHost {
    std::map<std::string, FakeStock> stocks;  // by code, in any market
    // By market and code; served before `stocks`.
    std::map<std::pair<short, std::string>, FakeStock> stocksInMarket;
    std::vector<unsigned char> blockList;
    std::optional<long long> reportedSize;  // by default the list's size
    std::vector<FakeCall> calls;
    std::function<void(const FakeCall&)> onRequest;  // runs inside every request

    int CountCalls(int type) const;
    // The stock a request for `code` in `market` is served from, or null.
    const FakeStock* Find(short market, const std::string& code) const;
};

// The host that FakeDataFunc serves; null serves nothing.
void InstallFakeHost(FakeHost* host);
int QUILL_STDCALL FakeDataFunc(const char* code, short market, int type, void* buffer, int count,
                               HostTime first, HostTime second, int one, int zero);
