/*
 * Holds constant colour ramps as inline globals and turns a sign's text into a small bitmap.
 * sign_text looks each character up in sign_font and joins the glyphs into five equally long
 * strings, noting where each letter begins and how wide it is. A painter can then ask the finished
 * SignText pixel by pixel, through ink for a flat sign or ink_upright for one on a sloping wall.
 * The second goes through the first, so both share the same bounds test.
 */
#pragma once
// The city's material ramps and its sign letters. Ramps run dark to light;
// shade tones lean cool (blue, purple), light tones warm (yellow), like the
// rest of the game. Game palette colours are used where a ramp passes them.
#include <map>
#include <string>
#include <vector>

#include "tools/bake/art/city_draw.hpp"

namespace bake::city {

// ---- roofs ----
inline const Ramp ROOF_CLAY{0x4a2330, 0x7a3030, 0xa84a32, 0xc8653a, 0xe08a52, 0xf0ad72};
inline const Ramp ROOF_RED{0x3e1c2c, 0x6a2430, 0xa82a22, 0xc8452e, 0xd9663e, 0xe88a5a};
inline const Ramp ROOF_ZINC{0x2e2a3a, 0x4a4a5c, 0x6b6e80, 0x8e94a0, 0xb4b8bc, 0xd4d6d0};
inline const Ramp ROOF_SLATE{0x1f2234, 0x2e3652, 0x3e4c6e, 0x56688a, 0x7488a4, 0x98acc0};
inline const Ramp ROOF_BROWN{0x2e2026, 0x4a3030, 0x6e4434, 0x8e5e40, 0xae7c52, 0xc89a6a};

// ---- walls ----
inline const Ramp WALL_CREAM{0x6e6470, 0x9a8e8a, 0xc4b8a4, 0xdfd2ba, 0xefe6d2, 0xf6efe0};
inline const Ramp WALL_TEAL{0x2e4a5a, 0x4a7478, 0x6a9c98, 0x8cc0b4, 0xaedac8, 0xcbeada};
inline const Ramp WALL_YELLOW{0x5e4a4a, 0x9a7a52, 0xc8a45a, 0xe2c474, 0xf0da92, 0xf8ecb8};
inline const Ramp WALL_SALMON{0x5a3440, 0x8e5250, 0xbc7462, 0xd8927a, 0xeab296, 0xf6cfb4};
inline const Ramp WALL_WHITE{0x6b6470, 0x9c98a0, 0xc6c2c2, 0xe2ded6, 0xf2efe8, 0xfbf9f2};
inline const Ramp WALL_MINT{0x34504e, 0x527a6e, 0x74a08a, 0x98c0a4, 0xbcdcbc, 0xd8eed4};
inline const Ramp WALL_STONE{0x2e2a36, 0x4a4650, 0x6b6470, 0x8e8890, 0xb0aaa8, 0xcfc6b8};
inline const Ramp WALL_BRICK{0x3a1e26, 0x5e2e2a, 0x7a3b24, 0xa85a32, 0xc07a50, 0xd89c70};
inline const Ramp WALL_BLUE{0x2a3050, 0x40507a, 0x5a74a0, 0x7e9cc0, 0xa4c0d8, 0xc8dcec};
inline const Ramp WALL_LILAC{0x3e3450, 0x5e5074, 0x84749a, 0xa898b8, 0xc8bcd2, 0xe2daea};

// ---- trim, glass, wood, cloth ----
inline const Ramp GLASS{0x161824, 0x1e2c3e, 0x2a4a5e, 0x3e6e7e, 0x6aa2a8, 0xa8d4d0};
inline const Ramp WOOD{0x2a1e22, 0x3d2a26, 0x5e4233, 0x866246, 0xb08c62, 0xe8b56b};
// Its third and fourth tones are WOOD's second and third, so the same index lands a step darker
// here.
inline const Ramp WOOD_DARK{0x1f1a24, 0x2e2026, 0x3d2a26, 0x5e4233, 0x7a5a40, 0x9a7a56};
inline const Ramp SHUT_GREEN{0x14302a, 0x1e4a3a, 0x2e6a4a, 0x468a5a, 0x6aa86e, 0x90c488};
inline const Ramp SHUT_BLUE{0x18283e, 0x24446a, 0x357890, 0x4fa6b0, 0x7cc4c4, 0x9ad6c8};
inline const Ramp SHUT_RED{0x3a1a22, 0x6e2426, 0xa82a22, 0xc8452e, 0xd9663e, 0xf08a2e};
inline const Ramp METAL{0x1f1a24, 0x3b3440, 0x6b6470, 0xa39c9c, 0xcfc6b8, 0xe3dcce};
// The lightest tone equals METAL's third, which keeps IRON dark even where it is fully lit.
inline const Ramp IRON{0x141218, 0x1f1a24, 0x2e2834, 0x3b3440, 0x524a56, 0x6b6470};
inline const Ramp CLOTH_RED{0x4a1a26, 0x7a2430, 0xa82a22, 0xd9502a, 0xe8764a, 0xf09a6a};
inline const Ramp CLOTH_BLUE{0x1a2a4a, 0x243e6e, 0x2e5a96, 0x3e7ab8, 0x5e9ad0, 0x8abce0};
inline const Ramp CLOTH_GREEN{0x18302a, 0x1f4a36, 0x2a6a44, 0x3e8a50, 0x5ea862, 0x86c27a};
inline const Ramp CLOTH_ORANGE{0x5a2a1e, 0x8e3e22, 0xc0622a, 0xf08a2e, 0xf7a84a, 0xf7c552};
inline const Ramp CLOTH_CREAM{0x6e6470, 0x9a928a, 0xc8c0b0, 0xe2dac8, 0xf0eadc, 0xf6efe0};
inline const Ramp SACKCLOTH{0x3e3026, 0x5e4a36, 0x866a4a, 0xa88a62, 0xc4a87e, 0xdcc49a};

// ---- ground ----
inline const Ramp ASPHALT{0x1c1a22, 0x26242e, 0x2f2d38, 0x3a3844, 0x46444f, 0x55525c};
inline const Ramp KERB{0x4a4650, 0x6b6470, 0x8e8a90, 0xaaa6a4, 0xc6c0b8, 0xdcd6cc};
inline const Ramp PAVE_WARM{0x5a5058, 0x7a6e6e, 0x9a8c84, 0xb4a898, 0xc8bca8, 0xd9d2c5};
inline const Ramp PAVE_GREY{0x484452, 0x5e5a66, 0x76727c, 0x8e8a90, 0xa4a0a2, 0xbab4b2};
inline const Ramp PAVE_BRICK{0x5a3432, 0x7a4a3c, 0x9a6248, 0xb47a58, 0xc8966e, 0xdab088};
inline const Ramp PAVE_SAND{0x6a5e56, 0x8e7e6a, 0xae9c80, 0xc6b494, 0xd8c8a8, 0xe6dabe};
inline const Ramp COBBLE{0x3a3642, 0x4e4a56, 0x625e68, 0x78727a, 0x8e8890, 0xa49ea2};
inline const Ramp GRASS{0x1f3a2e, 0x2a5a34, 0x2f8a3e, 0x4a9e40, 0x58b548, 0x8fd14f};
// Five tones, not six as in the other ground ramps, so an index counted for those does not mean
// the same brightness here. The skin ramps also have five.
inline const Ramp SOIL{0x3d2a26, 0x5e3a2a, 0x7a4a30, 0x9a6a42, 0xb08456};
inline const Ramp PLANK{0x2a1e22, 0x4a3430, 0x5e4233, 0x866246, 0xb08c62, 0xc8a478};
inline const Ramp QUAYWALL{0x1e1c28, 0x2e2c3a, 0x403e4c, 0x56525e, 0x6e6a74, 0x88828a};
inline const Ramp WATER{0x0e2233, 0x12304a, 0x1d3f5c, 0x245070, 0x2e6682, 0x4a8a9c};

// ---- people ----
inline const Ramp SKIN{0x4a2a26, 0x8a4e36, 0xb06c46, 0xd08e5e, 0xe8b07c};
inline const Ramp SKIN_DEEP{0x3a2224, 0x6e3c2c, 0x8e5438, 0xae6e48, 0xc88a5e};
// Only four tones, the shortest ramp here.
inline const Ramp HAIR_BLACK{0x16121c, 0x241e2a, 0x342c3a, 0x4a4250};

// ---- a 3x5 letter set for painted signs ----
inline const std::map<char, std::vector<std::string>>& sign_font() {
    // Each glyph needs exactly five rows of equal length, because sign_text reads five and takes
    // the width from the first. Widths may differ between glyphs: W and M take five columns, the
    // space two.
    static const std::map<char, std::vector<std::string>> f{
        {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
        {'D', {"##.", "#.#", "#.#", "#.#", "##."}}, {'E', {"###", "#..", "##.", "#..", "###"}},
        {'G', {".##", "#..", "#.#", "#.#", ".##"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
        {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}},
        {'L', {"#..", "#..", "#..", "#..", "###"}}, {'N', {"#.#", "###", "###", "#.#", "#.#"}},
        {'O', {".#.", "#.#", "#.#", "#.#", ".#."}}, {'P', {"##.", "#.#", "##.", "#..", "#.."}},
        {'R', {"##.", "#.#", "##.", "#.#", "#.#"}}, {'S', {".##", "#..", ".#.", "..#", "##."}},
        {'T', {"###", ".#.", ".#.", ".#.", ".#."}}, {'U', {"#.#", "#.#", "#.#", "#.#", "###"}},
        {'W', {"#...#", "#...#", "#.#.#", "#.#.#", ".#.#."}}, {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#"}},
        {'F', {"###", "#..", "##.", "#..", "#.."}}, {'C', {".##", "#..", "#..", "#..", ".##"}},
        {' ', {"..", "..", "..", "..", ".."}},
    };
    return f;
}

// The pixels of a text line, 5 rows high, and where each letter starts.
struct SignText {
    // Five empty rows from the start, so an empty text has width 0 and no ink.
    std::vector<std::string> rows = std::vector<std::string>(5);
    std::vector<int> starts, widths;
    int w() const { return rows.empty() ? 0 : int(rows[0].size()); }
    bool ink(int x, int y) const {
        // The bounds are tested before the lookup, so coordinates outside the text, negative ones
        // included, simply give no ink.
        return y >= 0 && y < 5 && x >= 0 && x < w() && rows[size_t(y)][size_t(x)] == '#';
    }
    // Ink for a sign on a wall, whose rows slope half a pixel per pixel:
    // each letter is stood upright on the screen about its own middle, so
    // it reads as a letter, and the line of letters follows the wall.
    // `row` is counted down from the text's top at column x.
    bool ink_upright(int x, double row) const {
        for (size_t i = 0; i < starts.size(); ++i)
            if (x >= starts[i] && x < starts[i] + widths[i]) {
                // The middle column of the letter, which stays unshifted: a three-wide letter
                // starting at 4 has its middle at 5.
                const double mid = starts[i] + (widths[i] - 1) / 2.0;
                // The plus sign fits a text top that sinks half a pixel per column to the right.
                // With the middle at 5 and row 2, column 4 reads glyph row 1 and column 6 reads
                // row 2. floor keeps -0.5 at -1, outside the glyph, where a plain cast would give
                // row 0. Outer columns can have ink up to half a row beyond 0 to 5, or a full row
                // for W and M, so a caller should scan that far.
                return ink(x, int(std::floor(row + 0.5 * (x - mid))));
            }
        // Columns in the gaps between letters belong to no letter and end here.
        return false;
    }
};
inline SignText sign_text(const std::string& s) {
    SignText t;
    for (char c : s) {
        auto it = sign_font().find(c);
        // A character without a glyph, such as a lower-case letter or a digit, adds neither ink
        // nor gap, so starts[i] need not match s[i].
        if (it == sign_font().end()) continue;
        // The one-column gap goes before every letter but the first, so no blank column trails.
        // KOPI comes to 4 * 3 + 3 = 15 columns.
        if (!t.starts.empty())
            for (auto& r : t.rows) r += ".";
        // Must come after the gap and before the glyph is appended, while w() is still the
        // letter's first column.
        t.starts.push_back(t.w());
        t.widths.push_back(int(it->second[0].size()));
        for (int y = 0; y < 5; ++y) t.rows[size_t(y)] += it->second[size_t(y)];
    }
    return t;
}

}  // namespace bake::city
