/*
 * Builds a Market from short hand-written stock and block lists, splitting each PeerDay into a day
 * record and a flow record before the blocks are resolved to their member stocks.
 */
#include "tests/native/peer_market.h"

#include <algorithm>

Market MakePeerMarket(const std::vector<PeerStock>& stocks, const std::vector<PeerBlock>& blocks) {
    Market m;
    for (const PeerStock& s : stocks) {
        MarketStock stock;
        stock.market = s.market;
        stock.code = s.code;
        stock.name = "S" + s.code;
        stock.price = s.price;
        stock.floatShares = s.floatShares;
        for (const PeerDay& d : s.days) {
            if (d.traded) {
                MarketDay day;
                day.date = d.date;
                day.open = d.open;
                day.close = d.close;
                // The input has no extremes, so open 10 and close 9 give high 10 and low 9.
                day.high = std::max(d.open, d.close);
                day.low = std::min(d.open, d.close);
                day.volume = d.volume;
                stock.days.push_back(day);
            }
            if (d.flows) stock.flows.push_back(MarketFlow{d.date, d.in, d.out});
        }
        m.stocks.push_back(stock);
    }
    // Reindex must see the full stock list; none is added after it, and the member lookups below
    // follow it.
    m.Reindex();
    for (const PeerBlock& b : blocks) {
        MarketBlock block;
        block.name = b.name;
        for (const std::string& code : b.codes) block.members.push_back(m.FindStock(1, code));
        m.blocks.push_back(block);
    }
    return m;
}
