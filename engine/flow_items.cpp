/*
 * Maps an indicator number to the matching field of a block or stock record, so ranking code can
 * treat both kinds alike. A number outside the switch reads as 0.0.
 */
#include "engine/flow_items.h"

#include "hostapi/host_types.h"

namespace {

// Both record kinds name the indicator fields alike, so one template serves both.
template <typename Item>
double FieldOf(const Item& item, int indicator) {
    switch (indicator) {
        case kIndicatorNetAmount:
            return item.dNetAmount;
        case kIndicatorNetVolume:
            return item.dNetVolume;
        case kIndicatorNetAmountRatio:
            return item.dNetAmountRatio;
        case kIndicatorNetVolumeRatio:
            return item.dNetVolumeRatio;
        case kIndicatorNetAmountShare:
            return item.dNetAmountShare;
        default:
            return 0.0;
    }
}

}  // namespace

double IndicatorValue(const BlockFlowItem& block, int indicator) {
    return FieldOf(block, indicator);
}

double IndicatorValue(const StockFlowItem& stock, int indicator) {
    return FieldOf(stock, indicator);
}

// A plain range test, so it agrees with the switch only while the indicator numbers run without
// gaps.
bool IsIndicator(int indicator) {
    return indicator >= kIndicatorNetAmount && indicator <= kLastIndicator;
}
