#pragma once
// The run counters (Game.stats) and the names of the per-isle ones.
#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

// Per-isle counters are a prefix followed by the isle name ("f_RIMBA").
struct IsleStat {
    static constexpr const char* HARVESTED = "h_";   // bunches cut
    static constexpr const char* FELLED = "f_";      // trees felled by the player
    static constexpr const char* WORKERS = "w_";     // trees felled by mill workers
    static constexpr const char* PLANTED = "p_";     // palms planted
    static constexpr const char* BURNED = "b_";      // trees burned
    static constexpr const char* DOUSED = "d_";      // fires beaten out
    static constexpr const char* REPLANTED = "r_";   // forest seedlings planted
    static std::string key(const std::string& prefix, const std::string& isle) { return prefix + isle; }
};

// The run counters. All are integers except the one text, the ending reached
// ("ending_k"), which the save writes as text among the others.
class StatTable {
public:
    int& operator[](const std::string& k) { return nums_[k]; }
    int get(const std::string& k, int def = 0) const {
        auto it = nums_.find(k);
        return it == nums_.end() ? def : it->second;
    }
    bool has(const std::string& k) const { return nums_.count(k) || texts_.count(k); }
    void erase(const std::string& k) { nums_.erase(k); texts_.erase(k); }
    void clear() { nums_.clear(); texts_.clear(); }
    size_t size() const { return nums_.size() + texts_.size(); }
    std::string text(const std::string& k) const {
        auto it = texts_.find(k);
        return it == texts_.end() ? std::string() : it->second;
    }
    void set_text(const std::string& k, const std::string& v) { nums_.erase(k); texts_[k] = v; }
    const std::map<std::string, int>& nums() const { return nums_; }
    const std::map<std::string, std::string>& texts() const { return texts_; }
    // Every key, numbers and texts, in name order.
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        out.reserve(size());
        for (const auto& [k, v] : nums_) out.push_back(k);
        for (const auto& [k, v] : texts_) out.push_back(k);
        std::sort(out.begin(), out.end());
        return out;
    }
    bool operator==(const StatTable&) const = default;

private:
    std::map<std::string, int> nums_;
    std::map<std::string, std::string> texts_;
};
