// A progress sink for the engine tests: records every call, in order, and
// runs a hook inside each pump.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/generate_progress.h"

class RecordingProgress : public IGenerateProgress {
public:
    void SetText(const char* text) override { events.push_back(std::string("text:") + text); }
    void ShowBar(bool show) override { events.push_back(show ? "show" : "hide"); }
    void SetRange(int low, int high) override {
        events.push_back("range:" + std::to_string(low) + "," + std::to_string(high));
    }
    void SetPos(int pos) override { events.push_back("pos:" + std::to_string(pos)); }
    void Pump() override {
        events.push_back("pump");
        if (onPump) onPump();
    }

    std::vector<std::string> events;
    std::function<void()> onPump;
};
