// What a member entry of the block list carries into a stock record, read by
// one rule wherever it is read: code and name are copied up to their first
// NUL and terminated, and the stock is known by its market and that code,
// which is what the host is handed.
#pragma once

#include <cstddef>
#include <cstdint>

// Copies at most `n` bytes of `src`, stopping at a NUL, into `out` and zeroes
// the rest of its n + 1 bytes: the list's fields carry no terminator, and a
// caller's shorter string must not be read past its end. A null `src` gives
// an empty text.
void CopyEntryText(char* out, const char* src, size_t n);

// The stock an entry asks the host for. Entries with the same key get the
// same requests: the same market, and the same terminated code whatever bytes
// follow a NUL in the list's six. Distinct (market, terminated code) pairs
// give distinct keys for every 16-bit market.
uint64_t StockKeyOf(const char* code, short market);
