#include "engine/period_kind.h"

#include "engine/period.h"

int PeriodTradingDays(int period) {
    switch (period) {
        case kPeriodToday:
            return 1;
        case kPeriodLast3Days:
            return 3;
        case kPeriodLast5Days:
            return 5;
        case kPeriodLast10Days:
            return 10;
        case kPeriodLast20Days:
            return 20;
        default:
            return 0;
    }
}
