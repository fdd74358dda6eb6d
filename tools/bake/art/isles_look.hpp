#pragma once
// The isles' material ramps: every isles sprite takes its tones from here so
// the props, trees and people share one palette. Game palette colours are
// named where a ramp uses them; leaves and wood hold the exact particle
// colours the scene spawns (8fd14f 58b548 2f8a3e leaves, b08c62 866246
// e8b56b e3dcce chips) so bursts match the trees they come from.
#include "tools/bake/art/draw.hpp"

namespace bake::isles {

using draw::Ramp;

// Foliage. LEAF holds the three leaf particle colours as its middle tones.
inline const Ramp LEAF{0x173a35, 0x22603f, 0x2f8a3e, 0x58b548, 0x8fd14f, 0xc9e27a};
// Darker, denser leaves (ironwood, the elder tree's shade side).
inline const Ramp LEAF_DEEP{0x142e2f, 0x1c4c3c, 0x266e40, 0x2f8a3e, 0x58b548, 0x8fd14f};
// Conifers: a cooler, bluer green that still ends on the leaf particles.
inline const Ramp PINE{0x132d33, 0x1a4a48, 0x24664f, 0x2f8a3e, 0x58b548, 0x8fd14f};
// Palm fronds and banana leaves: the same greens with a warm yellow tip.
inline const Ramp FROND{0x173a35, 0x22603f, 0x2f8a3e, 0x58b548, 0x8fd14f, 0xb5c94a};
// Old, dying fronds and dry leaf edges.
inline const Ramp DRYLEAF{0x4a3a2a, 0x7a6034, 0xa8883e, 0xb5c94a, 0xd9c46a};

// Wood. BARK and PLANK hold the chip particle colours.
inline const Ramp BARK{0x2a1e22, 0x3d2a26, 0x5e4233, 0x866246, 0xb08c62};
inline const Ramp IRONBARK{0x2a1a1e, 0x4a2a26, 0x6e3a2c, 0x8e5236, 0xa86a44};
inline const Ramp PALMBARK{0x2a2024, 0x45383a, 0x665446, 0x8a7358, 0xae9672};
inline const Ramp PLANK{0x2a1e22, 0x5e4233, 0x866246, 0xb08c62, 0xe8b56b};
inline const Ramp CUT{0x866246, 0xb08c62, 0xe8b56b, 0xe3dcce};   // a fresh cut face, rings and heart
inline const Ramp THATCH{0x3d2a26, 0x6e4a2a, 0x9c6e3a, 0xc8964e, 0xe8b56b, 0xf0d08a};

// Stone and earth.
inline const Ramp STONE{0x231f2b, 0x3b3440, 0x6b6470, 0xa39c9c, 0xcfc6b8, 0xe3dcce};
inline const Ramp BASALT{0x17141c, 0x2a2430, 0x3b3440, 0x524852, 0x6b6470, 0x8a8084};
inline const Ramp SOIL{0x3d2a26, 0x5e3a2a, 0x7a4a30, 0x9a6a42};
inline const Ramp ASH{0x3b3440, 0x6b6470, 0x8a8084, 0xa39c9c, 0xcfc6b8};

// Fire and lava (the fire tongue colours of the scene).
inline const Ramp LAVA{0x5a1e1e, 0x8e2a1e, 0xd4492a, 0xf08a2e, 0xf7c84a, 0xfff3c0};

// Fruit. Ripe bunches are a bright orange that reads against green at a
// glance; unripe ones are a dull green-brown.
inline const Ramp RIPE{0x6e2418, 0xa82a22, 0xd9502a, 0xf08a2e, 0xf7c552, 0xfff0b0};
inline const Ramp UNRIPE{0x1e2420, 0x33372a, 0x4d4f30, 0x6b6a3a, 0x8a8a48};
inline const Ramp BANANA{0x3c4a22, 0x6e8a2e, 0xa8b83a, 0xd8d45a};

// Painted metal and cloth.
inline const Ramp TEALPAINT{0x18303e, 0x24506a, 0x357890, 0x4fa6b0, 0x9ad6c8};
inline const Ramp REDPAINT{0x3a1a22, 0x6e2426, 0xa82a22, 0xd9502a, 0xf08a2e};
inline const Ramp METAL{0x1f1a24, 0x3b3440, 0x6b6470, 0xa39c9c, 0xcfc6b8};
inline const Ramp CANVAS{0x6b6470, 0xa39c9c, 0xd9d2c5, 0xefe6d2, 0xf6efe0};

// People.
inline const Ramp SKIN{0x4a2a26, 0x8a4e36, 0xb06c46, 0xd08e5e, 0xe8b07c};
inline const Ramp SKIN_DARK{0x3a2224, 0x6e3c2c, 0x8e5438, 0xae6e48, 0xc88a5e};
inline const Ramp SKIN_OLD{0x4a2a26, 0x7e4834, 0xa46644, 0xc4875c, 0xdca478};
inline const Ramp HAIR_BLACK{0x16121c, 0x2a2430, 0x3b3440, 0x524a56};
inline const Ramp HAIR_GREY{0x3b3440, 0x8a8084, 0xbdb4ae, 0xe3dcce};
inline const Ramp HAIR_WHITE{0x6b6470, 0xbdb4ae, 0xe3dcce, 0xf6efe0};

// PAK DARMA's shirt: the exact greens NEK IJAH's recolour replaces
// (1d5c36 -> 4e2f5e, 2f8a3e -> 7a4a8a, 46b235 and 58b548 -> a878b8). No
// other part of his sheet may use them.
inline const Ramp DARMA_GREEN{0x1d5c36, 0x2f8a3e, 0x46b235, 0x58b548};
inline const Ramp IJAH_PURPLE{0x4e2f5e, 0x7a4a8a, 0xa878b8, 0xa878b8};

// The region characters' marks, each a hue no other speaker wears (the
// player's is the red scarf): PAK BAHAR's sea-green shirt, MBAK LARAS's
// orange scarf, BANG JALI's rose headband, KAKEK GUNTUR's gold scarf.
inline const Ramp SEA_BLUE{0x173d40, 0x226a68, 0x35908a, 0x4fb0a6, 0x9ad6c8};
inline const Ramp SCARF_ORANGE{0x6e3418, 0xc0621e, 0xe07c26, 0xf0962e, 0xf7c070};
inline const Ramp BANDANA_ROSE{0x3e1630, 0x7a2656, 0xb03e78, 0xd4689a, 0xeea2c2};
inline const Ramp SASH_GOLD{0x6e4a1e, 0xa8782a, 0xd8a23e, 0xf7c552, 0xfbe08a};

// Plain clothes (no mark).
inline const Ramp CLOTH_BROWN{0x2e2026, 0x4a3430, 0x6a4a3a, 0x8a6a4e};
inline const Ramp CLOTH_KHAKI{0x3e3426, 0x6a5a3e, 0x8e7c56, 0xb09e72};
inline const Ramp CLOTH_CREAM{0x8a7f78, 0xbdb4a6, 0xd9d2c5, 0xefe6d2};
inline const Ramp CLOTH_GREY{0x2a2430, 0x3b3440, 0x524a56, 0x6b6470};
inline const Ramp CLOTH_DENIM{0x1e2438, 0x2c3650, 0x3c4a68, 0x566488};
inline const Ramp CLOTH_RUST{0x3e1e1e, 0x6e3226, 0xa85a32, 0xc87a4a};
inline const Ramp CLOTH_OLIVE{0x2a2e22, 0x44482e, 0x5e6238, 0x7e804a};

}  // namespace bake::isles
