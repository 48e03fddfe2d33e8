/*
 * Keeps one atomic counter, so updates from several threads are not lost.
 */
#include "win/gdi_count.h"

#include <atomic>

namespace gdi_count {
namespace {
std::atomic<long> g_live{0};
}

long Live() { return g_live.load(); }
void Acquired() { ++g_live; }
void Released() { --g_live; }

}  // namespace gdi_count
