#include "host/synthetic_market.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "host/civil_date.h"
#include "host/splitmix64.h"
#include "host/trading_calendar.h"

// Narrow literals in this file are compiled to GBK, the text of the host's
// records, so names come out as GBK bytes directly.

namespace {

struct Sector {
    const char* name;
    std::vector<const char*> suffixes;  // name endings of its companies
};

const std::vector<Sector>& Sectors() {
    static const std::vector<Sector> kSectors = {
        {"银行", {"银行", "农商行"}},
        {"证券", {"证券", "投资"}},
        {"保险", {"保险", "人寿"}},
        {"房地产", {"地产", "置业", "发展"}},
        {"有色金属", {"有色", "矿业", "铝业", "铜业"}},
        {"煤炭", {"煤业", "焦煤", "煤电"}},
        {"钢铁", {"钢铁", "特钢"}},
        {"医药", {"医药", "药业", "制药"}},
        {"生物制品", {"生物", "疫苗"}},
        {"医疗器械", {"医疗", "器械"}},
        {"白酒", {"酒业", "酒"}},
        {"电力", {"电力", "热电"}},
        {"汽车", {"汽车", "汽配"}},
        {"家电", {"电器", "家电"}},
        {"军工", {"航天", "重工", "防务"}},
        {"通信", {"通信", "通讯"}},
        {"半导体", {"微电", "芯片", "半导"}},
        {"软件服务", {"软件", "信息", "科技"}},
        {"计算机设备", {"电脑", "数码"}},
        {"电子元件", {"电子", "光电"}},
        {"化工", {"化工", "化学"}},
        {"建材", {"建材", "水泥"}},
        {"退市整理", {}},  // no members: a block the host lists empty
        {"建筑", {"建工", "建设", "路桥"}},
        {"机械设备", {"机械", "精工", "机电"}},
        {"交通运输", {"物流", "港口", "航运"}},
        {"航空机场", {"机场", "航空"}},
        {"食品饮料", {"食品", "乳业"}},
        {"农林牧渔", {"农业", "种业", "牧业"}},
        {"纺织服装", {"纺织", "服饰"}},
        {"传媒", {"传媒", "文化"}},
        {"旅游酒店", {"旅游", "酒店"}},
        {"商业百货", {"百货", "商业"}},
        {"环保", {"环保", "环境"}},
        {"新能源", {"新能", "光伏", "风电"}},
        {"石油石化", {"石化", "石油"}},
        {"燃气", {"燃气"}},
        {"电网设备", {"电气", "电网"}},
        {"次新股", {}},  // the recently listed stocks, added below
    };
    return kSectors;
}

const std::vector<const char*>& NamePrefixes() {
    static const std::vector<const char*> kPrefixes = {
        "华",   "中",   "东",   "南",   "西",   "北",   "金",   "天",   "长",   "新",   "宏",
        "恒",   "国",   "光",   "瑞",   "鑫",   "泰",   "安",   "万",   "顺",   "德",   "永",
        "嘉",   "鼎",   "隆",   "盛",   "远",   "晨",   "信",   "兴",   "云",   "海",   "江",
        "川",   "湘",   "粤",   "闽",   "浙",   "苏",   "鲁",   "豫",   "晋",   "冀",   "辽",
        "吉",   "黔",   "桂",   "滇",   "陕",   "甘",   "宁",   "津",   "沪",   "京",   "渝",
        "深",   "明",   "阳",   "东方", "中国", "华夏", "长江", "黄河", "大连", "青岛", "上海",
        "深圳", "北京", "广州", "杭州", "南京", "武汉", "成都", "重庆", "西部", "北方", "南方",
        "中原", "海南", "四川", "江苏", "浙江", "福建", "湖南", "广东", "山东", "河北", "安徽",
        "宁波", "厦门", "天津", "华北", "华东", "中信", "招商", "国泰", "恒生", "金地", "太阳",
        "红星", "长城", "泰山", "黄山", "峨眉", "三峡", "珠江", "昆仑", "天山", "东华", "中天",
        "新华", "正泰", "永安", "汇通", "博雅", "同仁", "金山", "银河", "星河", "宝信", "申达",
        "紫光",
    };
    return kPrefixes;
}

constexpr int kEmptySector = 22;     // "退市整理"
constexpr int kNewStockSector = 38;  // "次新股"

bool IsIndustrySector(int s) { return s != kEmptySector && s != kNewStockSector; }

double Cents(double price) { return std::floor(price * 100.0 + 0.5) / 100.0; }
double Lots(double shares) { return std::floor(shares / 100.0 + 0.5) * 100.0; }
double Clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

std::string SixDigits(int n) {
    std::string s(6, '0');
    for (int i = 5; i >= 0 && n > 0; --i, n /= 10) s[static_cast<size_t>(i)] = '0' + n % 10;
    return s;
}

// Codes of one board: ascending from `first`, or from past the codes the
// market has already when a larger market's board before reaches it, with
// small random gaps.
void AddCodes(SplitMix64& rng, int market, int first, int count, int maxGap,
              std::vector<MarketStock>& out, int (&nextFree)[2]) {
    int code = std::max(first, nextFree[market]);
    for (int i = 0; i < count; ++i) {
        MarketStock s;
        s.market = market;
        s.code = SixDigits(code);
        out.push_back(std::move(s));
        nextFree[market] = code + 1;
        code += 1 + rng.Below(maxGap);
    }
}

std::string MakeName(SplitMix64& rng, int sector, std::set<std::string>& used) {
    const auto& prefixes = NamePrefixes();
    const auto& suffixes = Sectors()[static_cast<size_t>(sector)].suffixes;
    std::string name;
    for (int attempt = 0; attempt < 64; ++attempt) {
        name = prefixes[static_cast<size_t>(rng.Below(static_cast<int>(prefixes.size())))];
        // A one-character prefix may take a second one: 华鑫证券, 东方光电.
        if (name.size() == 2 && rng.Chance(0.3)) {
            const char* p =
                prefixes[static_cast<size_t>(rng.Below(static_cast<int>(prefixes.size())))];
            if (std::string(p).size() == 2 && name != p) name += p;
        }
        const std::string suffix =
            suffixes[static_cast<size_t>(rng.Below(static_cast<int>(suffixes.size())))];
        if (name.size() + suffix.size() <= 8) name += suffix;
        if (used.insert(name).second) return name;
    }
    return name;  // unique enough: 64 draws all taken
}

struct DayWalk {
    double price0;  // listing price, the level the walk returns to
    double limit;   // daily limit: 10 %, 20 % on the growth board
    double sigma;   // own daily volatility
    double beta;    // exposure to the market's daily move
    double baseTurnover;
    double bigShare;  // share of volume in big orders
};

void GenerateDays(SplitMix64& rng, const std::vector<int>& tradingDays,
                  const std::vector<double>& marketMoves, size_t firstDay, size_t gapBegin,
                  size_t gapEnd, const DayWalk& w, double floatShares, MarketStock& stock) {
    stock.days.reserve(tradingDays.size() - firstDay);
    stock.flows.reserve(tradingDays.size() - firstDay);
    double prev = w.price0;
    for (size_t t = firstDay; t < tradingDays.size(); ++t) {
        if (t >= gapBegin && t < gapEnd) continue;  // suspended: no records at all
        const double lo = prev * (1.0 - w.limit), hi = prev * (1.0 + w.limit);
        // Pull back toward the listing price so the walk stays plausible.
        const double revert = 0.004 * (w.price0 / prev - 1.0);
        const double move = w.beta * marketMoves[t] + w.sigma * rng.Normal() + revert;
        const double open = Cents(Clamp(prev * (1.0 + 0.004 * rng.Normal()), lo, hi));
        const double close = Cents(Clamp(prev * (1.0 + move), lo, hi));
        const double high =
            std::max(Cents(Clamp(std::max(open, close) * (1.0 + 0.01 * rng.Uniform()), lo, hi)),
                     std::max(open, close));
        const double low =
            std::min(Cents(Clamp(std::min(open, close) * (1.0 - 0.01 * rng.Uniform()), lo, hi)),
                     std::min(open, close));
        const double change = close / prev - 1.0;
        const double absChange = change < 0 ? -change : change;
        const double turnover = w.baseTurnover * (0.6 + 0.8 * rng.Uniform()) + 0.4 * absChange;
        // Zero floating shares (a stock whose capital is not known) still trades.
        const double volume = Lots((floatShares > 0 ? floatShares : 5e7) * turnover);
        const double amount = std::floor(volume * (open + high + low + close) * 0.25 + 0.5);
        const double tilt = Clamp(0.5 + 4.0 * change + 0.08 * rng.Normal(), 0.05, 0.95);
        const double big = volume * w.bigShare * (0.8 + 0.4 * rng.Uniform());

        MarketDay d;
        d.date = tradingDays[t];
        d.open = static_cast<float>(open);
        d.high = static_cast<float>(high);
        d.low = static_cast<float>(low);
        d.close = static_cast<float>(close);
        d.volume = static_cast<float>(volume);
        d.amount = static_cast<float>(amount);
        stock.days.push_back(d);

        MarketFlow f;
        f.date = tradingDays[t];
        f.inVolume = static_cast<float>(Lots(big * tilt));
        f.outVolume = static_cast<float>(Lots(big * (1.0 - tilt)));
        stock.flows.push_back(f);
        prev = close;
    }
    stock.price = stock.days.empty() ? static_cast<float>(w.price0) : stock.days.back().close;
}

// The day after the same date `years` years before.
int YearsBefore(int endYmd, int years) {
    int y = endYmd / 10000 - years, m = endYmd / 100 % 100, d = endYmd % 100;
    if (m == 2 && d == 29 && !IsValidDate(y, m, d)) d = 28;
    return YmdFromDays(DaysFromCivil(y, m, d) + 1);
}

// Names of the concept blocks of a larger market: "概念" and a number.
std::string ConceptName(int k) { return std::string("概念") + std::to_string(k + 1); }

}  // namespace

Market MakeSyntheticMarket(uint32_t seed, int endYmd, const SyntheticSize& size) {
    Market market;
    if (!IsValidYmd(endYmd) || endYmd / 10000 < 1904) return market;
    if (size.scale < 1 || size.scale > kMaxSyntheticScale || size.years < 1 ||
        size.years > kMaxSyntheticYears)
        return market;
    const int scale = size.scale;
    SplitMix64 rng(0x5155494C4C4D524Bull ^ seed);  // "QUILLMRK"

    const std::vector<int> days = TradingDaysBetween(YearsBefore(endYmd, size.years), endYmd);
    if (days.size() < 120) return market;
    std::vector<double> marketMoves(days.size());
    for (double& m : marketMoves) m = 0.011 * rng.Normal();

    // Codes: Shenzhen main board, SME board and growth board; Shanghai.
    std::vector<MarketStock>& stocks = market.stocks;
    int nextFree[2] = {0, 0};
    AddCodes(rng, 0, 1, 300 * scale, 3, stocks, nextFree);
    AddCodes(rng, 0, 2001, 350 * scale, 3, stocks, nextFree);
    AddCodes(rng, 0, 300001, 300 * scale, 3, stocks, nextFree);
    AddCodes(rng, 1, 600000, 450 * scale, 4, stocks, nextFree);
    AddCodes(rng, 1, 603000, 250 * scale, 4, stocks, nextFree);
    const int n = static_cast<int>(stocks.size());

    // The special cases: one suspended for weeks, one listed in the last two
    // months (and a few more recent listings), one without floating shares.
    const int suspended = rng.Below(n);
    int zeroFloat = rng.Below(n);
    while (zeroFloat == suspended) zeroFloat = rng.Below(n);
    std::vector<int> newStocks;
    while (newStocks.size() < 4) {
        const int s = rng.Below(n);
        if (s != suspended && s != zeroFloat &&
            std::find(newStocks.begin(), newStocks.end(), s) == newStocks.end()) {
            newStocks.push_back(s);
        }
    }

    const auto& sectors = Sectors();
    const int sectorCount = static_cast<int>(sectors.size());
    // A larger market's further blocks, after the sectors.
    const int concepts = std::min(100, sectorCount * scale) - sectorCount;
    std::vector<std::vector<int>> members(static_cast<size_t>(sectorCount + concepts));
    std::set<std::string> usedNames;
    size_t memberships = 0;
    auto join = [&](int sector, int stock) {
        auto& m = members[static_cast<size_t>(sector)];
        if (std::find(m.begin(), m.end(), stock) != m.end()) return false;
        m.push_back(stock);
        ++memberships;
        return true;
    };
    auto industry = [&]() {
        int s = rng.Below(sectorCount);
        while (!IsIndustrySector(s)) s = rng.Below(sectorCount);
        return s;
    };
    // A further block of a company: an industry, or in a larger market also
    // a concept block. The default market draws industries only.
    auto another = [&]() {
        if (concepts == 0) return industry();
        int s = rng.Below(sectorCount + concepts);
        while (s < sectorCount && !IsIndustrySector(s)) s = rng.Below(sectorCount + concepts);
        return s;
    };

    const size_t last = days.size();
    for (int i = 0; i < n; ++i) {
        MarketStock& stock = stocks[static_cast<size_t>(i)];
        const int primary = industry();
        stock.name = MakeName(rng, primary, usedNames);
        join(primary, i);
        // Many companies sit in two or three blocks.
        if (rng.Chance(0.9)) join(another(), i);
        if (rng.Chance(0.6)) join(another(), i);
        if (rng.Chance(0.15)) join(another(), i);

        const bool growthBoard = stock.market == 0 && stock.code[0] == '3';
        DayWalk w;
        const double u = rng.Uniform();
        w.price0 = Cents(3.0 + 57.0 * u * u);
        w.limit = growthBoard ? 0.20 : 0.10;
        w.sigma = 0.010 + 0.018 * rng.Uniform();
        w.beta = 0.6 + 0.8 * rng.Uniform();
        w.baseTurnover = 0.004 + 0.03 * rng.Uniform() * rng.Uniform();
        w.bigShare = 0.2 + 0.3 * rng.Uniform();
        // Floating shares from 50 million to 8 billion, most of them a few
        // hundred million, as on the exchanges.
        const double v = rng.Uniform();
        const double shares = std::floor(1e4 * (0.5 + 80.0 * v * v * v * v)) * 1e4;
        stock.floatShares = i == zeroFloat ? 0.0f : static_cast<float>(shares);

        size_t firstDay = 0, gapBegin = last, gapEnd = last;
        const auto isNew = std::find(newStocks.begin(), newStocks.end(), i);
        if (isNew != newStocks.end()) {
            // Listed 25 to 40 trading days before the end (well within two months).
            firstDay = last - static_cast<size_t>(25 + 5 * (isNew - newStocks.begin()));
            join(kNewStockSector, i);
        } else if (i == suspended) {
            gapBegin = last - 70;  // six weeks without trading, ending two months before
            gapEnd = last - 40;
        }
        SplitMix64 dayRng(rng.Next());
        GenerateDays(dayRng, days, marketMoves, firstDay, gapBegin, gapEnd, w, stock.floatShares,
                     stock);
    }
    // Enough memberships whatever the draws: a few more second blocks if short.
    for (int i = 0; memberships < 4000u * static_cast<size_t>(scale); i = (i + 1) % n)
        join(another(), i);

    for (int s = 0; s < sectorCount + concepts; ++s) {
        MarketBlock block;
        block.name =
            s < sectorCount ? sectors[static_cast<size_t>(s)].name : ConceptName(s - sectorCount);
        block.members = std::move(members[static_cast<size_t>(s)]);
        std::sort(block.members.begin(), block.members.end());
        market.blocks.push_back(std::move(block));
    }
    market.Reindex();
    return market;
}
