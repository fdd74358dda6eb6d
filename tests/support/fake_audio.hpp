#pragma once
// A sound service that only records the effects asked for, in order.
#include <string>
#include <vector>

#include "seams/audio_iface.hpp"

struct FakeAudio : AudioIface {
    std::vector<std::string> played;
    void play(const std::string& name, double, double) override { played.push_back(name); }
    void apply_settings() override {}
    int count(const std::string& name) const {
        int n = 0;
        for (auto& p : played) n += p == name;
        return n;
    }
};
