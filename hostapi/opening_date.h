// The date the module's window opens on, as the host may state it. A host
// that serves data up to a day of its own (a stand-in terminal replaying an
// older market) puts that day in this variable of its process environment
// before it opens the window; the module reads it then. A host that sets
// nothing gets the local date, as every terminal does. No export carries it,
// so the module's interface stays the terminal's.
#pragma once

// Name of the process environment variable; its value is YYYY-MM-DD.
constexpr char kOpeningDateVariable[] = "QUILLMARK_TODAY";

// The days a host may state and quillmark-report takes as its --today: those
// the window can open on, whose calendar is the C runtime's 64-bit time (from
// 1970; the system's local time conversions end with the year 3000), with a
// year to look back. YYYYMMDD.
constexpr int kEarliestOpeningDate = 19800101;
constexpr int kLatestOpeningDate = 29991231;
