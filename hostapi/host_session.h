// What the host has handed the module: its two service functions and its
// colour and font scheme. The module keeps one; the window reads it.
#pragma once

#include "hostapi/host_types.h"
#include "hostapi/scheme.h"

struct HostSession {
    HostDataFunc dataFunc = nullptr;
    HostJumpFunc jumpFunc = nullptr;
    ColorScheme colors{};  // all zero until the host sets a scheme
    FontScheme fonts{};
};
