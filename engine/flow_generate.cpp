// The generation run: the block list, every member entry's record summed into
// its block, progress after each block, message pumping after each member.
// A stock listed in several blocks is requested and computed once per run:
// its later entries get a copy of the first record under their own name.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include "engine/block_list_reader.h"
#include "engine/flow_extras.h"
#include "engine/flow_statistics.h"
#include "engine/flow_workspace.h"
#include "engine/member_entry.h"
#include "engine/prefetch.h"
#include "engine/stock_blocks_index.h"
#include "engine/trading_days.h"
#include "hostapi/host_records.h"

namespace {

// Room for one more entry, growing geometrically: an exact reserve of one
// more would reallocate the whole list for every record replaced.
template <typename T>
void RoomForOne(std::vector<T>& v) {
    if (v.size() == v.capacity()) v.reserve(v.size() < 16 ? 16 : 2 * v.size());
}

class RunningFlag {
public:
    explicit RunningFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~RunningFlag() { m_flag = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

private:
    bool& m_flag;
};

// The entry index of each stock's first record in a run, by stock key: an
// open-addressing table that grows by doubling, one array of slots and no
// allocation per stock.
class FirstEntries {
public:
    // The entry of `key`'s first record, entering `entry` when the key is new;
    // `isNew` tells which.
    size_t FindOrAdd(uint64_t key, size_t entry, bool& isNew) {
        if (2 * (m_used + 1) > m_slots.size()) Grow();
        size_t at = SlotOf(key);
        while (m_slots[at].entryPlusOne != 0) {
            if (m_slots[at].key == key) {
                isNew = false;
                return m_slots[at].entryPlusOne - 1;
            }
            at = (at + 1) & (m_slots.size() - 1);
        }
        // Entries are indexes of a block list's member entries, far below
        // 2^32 (BlockList::kMaxBytes).
        m_slots[at] = Slot{key, static_cast<uint32_t>(entry + 1)};
        ++m_used;
        isNew = true;
        return entry;
    }

    // The entry of `key`'s first record if it is in, entering nothing.
    bool Find(uint64_t key, size_t& entry) const {
        if (m_slots.empty()) return false;
        for (size_t at = SlotOf(key); m_slots[at].entryPlusOne != 0;
             at = (at + 1) & (m_slots.size() - 1)) {
            if (m_slots[at].key == key) {
                entry = m_slots[at].entryPlusOne - 1;
                return true;
            }
        }
        return false;
    }

    // Asks for the line of `key`'s slot ahead of its lookup.
    void Prefetch(uint64_t key) const {
        if (!m_slots.empty()) PrefetchAt(&m_slots[SlotOf(key)], 0, false);
    }

private:
    struct Slot {
        uint64_t key = 0;
        uint32_t entryPlusOne = 0;  // 0 for an empty slot
    };

    size_t SlotOf(uint64_t key) const {
        // Fibonacci hashing: the high bits of the product spread the codes.
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - m_bits));
    }

    void Grow() {
        std::vector<Slot> old;
        old.swap(m_slots);
        m_bits = old.empty() ? 6 : m_bits + 1;
        m_slots.assign(size_t{1} << m_bits, Slot{});
        for (const Slot& slot : old) {
            if (slot.entryPlusOne == 0) continue;
            size_t at = SlotOf(slot.key);
            while (m_slots[at].entryPlusOne != 0) at = (at + 1) & (m_slots.size() - 1);
            m_slots[at] = slot;
        }
    }

    std::vector<Slot> m_slots;
    size_t m_used = 0;
    int m_bits = 0;
};

static_assert(BlockList::kMaxBytes / static_cast<long long>(block_list::kEntryBytes) < UINT32_MAX,
              "member entry indexes fit 32 bits");

void AddMember(BlockFlowItem& block, const StockFlowItem& s, double& floatShares, double& changeSum,
               int& changeCount) {
    block.dVolume += s.dVolume;
    block.dInVolume += s.dInVolume;
    block.dOutVolume += s.dOutVolume;
    block.dNetAmount += s.dNetAmount;
    block.dInAmount += s.dInAmount;
    block.dOutAmount += s.dOutAmount;
    block.dFloatValue += s.dPrice * s.dFloatShares;
    if (s.dNetVolume > 0)
        ++block.nUpCount;
    else if (s.dNetVolume < 0)
        ++block.nDownCount;
    floatShares += s.dFloatShares;
    if (s.dChange != 0) {
        changeSum += s.dChange;
        ++changeCount;
    }
}

void CompleteBlock(BlockFlowItem& block, double floatShares, double changeSum, int changeCount) {
    block.dNetVolume = block.dInVolume - block.dOutVolume;
    block.dFloatShares = floatShares;
    if (floatShares > 0) {
        block.dTurnover = block.dVolume * 100 / floatShares;
        block.dNetVolumeRatio = block.dNetVolume * 10000 / floatShares;
    }
    if (changeCount > 0) block.dChange = changeSum / changeCount;
    if (block.dFloatValue > 0) block.dNetAmountRatio = block.dNetAmount * 10000 / block.dFloatValue;
}

// The whole market's record over the run's distinct stocks, summed as a
// block's; its counts are counted wide and saturate in the record's fields.
std::unique_ptr<BlockFlowItem> MarketRecord(std::vector<StockFlowItem*> distinct, bool extras,
                                            StreakScratch& scratch) {
    std::unique_ptr<BlockFlowItem> market(new BlockFlowItem());
    CopyEntryText(market->szName, kMarketBlockName, sizeof market->szName - 1);
    double floatShares = 0.0, changeSum = 0.0;
    int changeCount = 0;
    long long up = 0, down = 0;
    for (const StockFlowItem* s : distinct) {
        AddMember(*market, *s, floatShares, changeSum, changeCount);
        if (extras) AddMemberExtras(*market, *s);
        up += s->dNetVolume > 0;
        down += s->dNetVolume < 0;
    }
    const auto saturated = [](long long n) {
        return static_cast<int16_t>(std::min<long long>(n, INT16_MAX));
    };
    market->nStockCount = saturated(static_cast<long long>(distinct.size()));
    market->nUpCount = saturated(up);
    market->nDownCount = saturated(down);
    market->arrStocks = std::move(distinct);
    CompleteBlock(*market, floatShares, changeSum, changeCount);
    if (extras) CompleteBlockExtras(*market, scratch);
    return market;
}

}  // namespace

const char* const kMarketBlockName = "全部股票";

int CFlowStatistics::Generate(int type, HostDataFunc data, IGenerateProgress* progress) {
    // A run started from inside a run's message pumping would rebuild the
    // arrays under the outer run; the outer run owns them until it ends.
    if (m_bGenerating) return 1;
    RunningFlag running(m_bGenerating);
    m_cancelled = false;
    m_outOfMemory = false;
    try {
        GenerateBlocks(data, type, progress);
    } catch (const std::bad_alloc&) {
        // Out of memory: the run ends here, cut short, and says so; the
        // owner drops it as it drops a cancelled one.
        m_outOfMemory = true;
    }
    // A run cut short leaves its gathering behind.
    m_runDistinct = std::vector<StockFlowItem*>();
    if (m_tradingRun) m_tradingRun->Trim();
    RetireMarketDaily();
    if (progress) {
        progress->SetText("");
        progress->ShowBar(false);
    }
    return 1;
}

void CFlowStatistics::GenerateBlocks(HostDataFunc data, int type, IGenerateProgress* progress) {
    const CTime start = CTime::FromHostDate(m_tmPeriodStart);
    const CTime dataEnd = CTime::FromHostDate(m_tmDataEnd);
    const CTime end = CTime::FromHostDate(m_tmPeriodEnd);
    // Calendar and time zone are read afresh for every run.
    m_work.reset();

    const BlockList list = BlockList::Fetch(data, type);
    const int blocks = list.BlockCount();
    ResetRunCounts(blocks);
    m_runDistinct.clear();
    // A list without blocks keeps the earlier records, and their market's.
    if (blocks > 0) {
        m_stockBlocks.reset();
        if (m_market) m_replacedMarkets.push_back(std::move(m_market));
    }
    if (progress) {
        progress->SetText("生成数据(0%)");
        progress->ShowBar(true);
        progress->SetRange(0, blocks);
    }

    TradingDayRun* trading = nullptr;
    // Per member entry, its stock in `trading` and its stock's first entry.
    std::vector<int> fetched;
    std::vector<size_t> firstOf;
    m_firstTradingDay = m_lastTradingDay = m_tradingDayCount = 0;
    if (m_tradingDays > 0) {
        if (!m_tradingRun) m_tradingRun.reset(new TradingDayRun());
        trading = m_tradingRun.get();
        trading->Start(m_tradingDays, end);
        if (!FetchTradingDays(list, data, *trading, fetched, firstOf, progress)) {
            m_cancelled = true;
            return;
        }
        trading->FindPeriod();
        m_firstTradingDay = trading->FirstDay();
        m_lastTradingDay = trading->LastDay();
        m_tradingDayCount = trading->DayCount();
    }

    // The entry index of each stock's first record in this run. Those records
    // sit in m_arrStocks, which a run only grows, so they stay in place
    // until the run ends.
    FirstEntries firstEntries;
    StreakScratch streakScratch;
    // Most entries are a stock's second or later, answered by a copy of its
    // first record; at ten times the market neither the table's slot nor
    // that record is in a cache any more, and the misses grew faster than
    // the work. So a few entries ahead their lines are asked for, each step
    // finding what the one before brought in.
    const int entries =
        blocks > 0 ? list.FirstMember(blocks - 1) + list.MemberCount(blocks - 1) : 0;
    auto lookAhead = [&](int j) {
        const auto keyAt = [&list](int k) {
            const BlockListMember m = list.Member(k);
            return StockKeyOf(m.code, m.market);
        };
        size_t e = 0;
        if (j + 4 < entries) firstEntries.Prefetch(keyAt(j + 4));
        if (j + 2 < entries && firstEntries.Find(keyAt(j + 2), e) && e < m_arrStocks.size())
            PrefetchAt(&m_arrStocks[e], 0, false);
        if (j + 1 < entries && firstEntries.Find(keyAt(j + 1), e) && e < m_arrStocks.size() &&
            m_arrStocks[e]) {
            for (std::ptrdiff_t at = 0; at < static_cast<std::ptrdiff_t>(sizeof(StockFlowItem));
                 at += 64)
                PrefetchAt(m_arrStocks[e], at, false);
        }
    };
    for (int i = 0; i < blocks; ++i) {
        ResizeBlocks(static_cast<size_t>(blocks));
        const int first = list.FirstMember(i);
        const int count = list.MemberCount(i);

        std::unique_ptr<BlockFlowItem> block(new BlockFlowItem());
        list.CopyBlockName(i, block->szName);
        block->nStockCount = static_cast<int16_t>(count);

        double floatShares = 0.0, changeSum = 0.0;
        int changeCount = 0;
        for (int j = first; j < first + count; ++j) {
            block->arrStocks.resize(static_cast<size_t>(count), nullptr);
            ResizeStocks(static_cast<size_t>(first + count));

            // Room to retire the replaced record first, so storing cannot fail.
            RoomForOne(m_replaced.stocks);
            if (!trading) lookAhead(j);
            const BlockListMember m = list.Member(j);
            bool isFirst = false;
            const size_t firstEntry = trading
                                          ? firstOf[static_cast<size_t>(j)]
                                          : firstEntries.FindOrAdd(StockKeyOf(m.code, m.market),
                                                                   static_cast<size_t>(j), isFirst);
            if (trading) isFirst = firstEntry == static_cast<size_t>(j);
            StockFlowItem* stock = nullptr;
            int inPeriod = -1;
            if (isFirst && trading) {
                const int at = fetched[static_cast<size_t>(j)];
                stock = trading->Make(at, m.code, m.market, m.name, m_keepDaily);
                if (m_keepExtras) CompleteStockExtras(*stock);
                inPeriod = trading->HasRecordInPeriod(at) ? 1 : 0;
            } else if (isFirst) {
                stock = ComputeStock(data, m.code, m.market, m.name, start, dataEnd, end);
                if (stock == nullptr) throw std::bad_alloc();
            } else {
                // Same market and code, so the same answers; only the name
                // is this entry's own.
                stock = new StockFlowItem(*m_arrStocks[firstEntry]);
                CopyEntryText(stock->szName, m.name, block_list::kEntryNameBytes);
            }
            block->arrStocks[static_cast<size_t>(j - first)] = stock;
            RetireStock(m_arrStocks[static_cast<size_t>(j)]);
            m_arrStocks[static_cast<size_t>(j)] = stock;
            CountMember(isFirst, inPeriod);
            if (isFirst) m_runDistinct.push_back(stock);

            AddMember(*block, *stock, floatShares, changeSum, changeCount);
            if (m_keepExtras) AddMemberExtras(*block, *stock);
            if (progress) progress->Pump();
            if (progress && progress->StopRequested()) {
                m_cancelled = true;
                return;
            }
        }
        CompleteBlock(*block, floatShares, changeSum, changeCount);
        if (m_keepExtras) CompleteBlockExtras(*block, streakScratch);

        if (progress) {
            char text[64];
            std::snprintf(text, sizeof text, "生成数据(%d%%).请稍候...", 100 * (i + 1) / blocks);
            // A trading-day run showed its progress while asking the host.
            if (!trading) {
                progress->SetText(text);
                progress->SetPos(i);
            }
        }
        RoomForOne(m_replaced.blocks);
        RetireBlock(m_arrBlocks[static_cast<size_t>(i)]);
        m_arrBlocks[static_cast<size_t>(i)] = block.release();
    }
    if (blocks > 0) {
        m_market = MarketRecord(std::move(m_runDistinct), m_keepExtras, streakScratch);
        m_marketSortedBy = -1;
    }
}

bool CFlowStatistics::FetchTradingDays(const BlockList& list, HostDataFunc data, TradingDayRun& run,
                                       std::vector<int>& fetched, std::vector<size_t>& firstOf,
                                       IGenerateProgress* progress) {
    const int blocks = list.BlockCount();
    {
        // Each entry's stock's first entry, looked up once: the count of
        // distinct stocks gives the run its room before the first request.
        FirstEntries distinct;
        size_t stocks = 0;
        for (int i = 0; i < blocks; ++i) {
            const int first = list.FirstMember(i);
            const int count = list.MemberCount(i);
            firstOf.resize(static_cast<size_t>(first + count), 0);
            for (int j = first; j < first + count; ++j) {
                const BlockListMember m = list.Member(j);
                bool isNew = false;
                firstOf[static_cast<size_t>(j)] =
                    distinct.FindOrAdd(StockKeyOf(m.code, m.market), static_cast<size_t>(j), isNew);
                stocks += isNew;
            }
        }
        run.Reserve(stocks);
    }
    for (int i = 0; i < blocks; ++i) {
        const int first = list.FirstMember(i);
        const int count = list.MemberCount(i);
        fetched.resize(static_cast<size_t>(first + count), -1);
        for (int j = first; j < first + count; ++j) {
            const size_t firstEntry = firstOf[static_cast<size_t>(j)];
            if (firstEntry == static_cast<size_t>(j)) {
                const BlockListMember m = list.Member(j);
                fetched[static_cast<size_t>(j)] = run.Fetch(data, m.code, m.market);
            } else {
                fetched[static_cast<size_t>(j)] = fetched[firstEntry];
            }
            if (progress) progress->Pump();
            if (progress && progress->StopRequested()) return false;
        }
        if (progress) {
            char text[64];
            std::snprintf(text, sizeof text, "生成数据(%d%%).请稍候...", 100 * (i + 1) / blocks);
            progress->SetText(text);
            progress->SetPos(i);
        }
    }
    return true;
}
