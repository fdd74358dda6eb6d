#pragma once
// The ink, cream and gold that all drawing shares.
#include "engine/core/math.hpp"

struct Palette {
    static inline const eng::Color INK = eng::Color::hex("1f1a24");
    static inline const eng::Color CREAM = eng::Color::hex("f6efe0");
    static inline const eng::Color GOLD = eng::Color::hex("f7c552");
};
