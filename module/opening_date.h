// The date the fund-flow window opens on.
#pragma once

// The host process's date from its environment (hostapi/opening_date.h)
// when it names a day the window's calendar holds, else the local date;
// YYYYMMDD. A value that is no such day is reported and not used.
int OpeningDate();
