// Command and control numbers of the terminal's own window.
#pragma once

constexpr int kShowModuleCommand = 101;  // menu item and button: KX_ShowFunc
constexpr int kExitCommand = 102;
constexpr int kStatusBarId = 201;
constexpr int kMarketLabelId = 202;
