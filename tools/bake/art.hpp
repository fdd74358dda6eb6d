#pragma once
// Drawn art: sprites too big or too many-framed for a text grid (player
// sheets, backgrounds, atlases) are painted by code in tools/bake/art/.
// Each painter file registers itself with BAKE_ART and adds its images to
// the sink; the bake writes them as data/assets/<name>.png. Painters must be
// deterministic (seed any noise), so two bakes give the same bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/bake/image.hpp"
#include "tools/bake/pix.hpp"

namespace bake::art {

struct Sink {
    struct Image {
        std::string name;  // path under data/assets without ".png", e.g. "player/walk"
        Img img;
    };
    struct File {
        std::string name;  // path under data/assets with its extension
        std::string bytes;
    };
    const Palette* palette = nullptr;  // the game palette of assets/src/palette.txt
    std::string src_dir;               // the repository root, for painters that read inputs
    std::vector<Image> images;
    std::vector<File> files;
    std::vector<std::string> errors;   // each fails the bake, named with the painter

    void add(std::string name, Img img) { images.push_back({std::move(name), std::move(img)}); }
    void add_file(std::string name, std::string bytes) { files.push_back({std::move(name), std::move(bytes)}); }
    void fail(std::string msg) { errors.push_back(std::move(msg)); }
    // A palette colour by its letter; a missing letter is a fault, drawn magenta so it shows.
    uint32_t pal(char letter) {
        if (palette) {
            auto it = palette->find(letter);
            if (it != palette->end()) return it->second;
        }
        fail(std::string("no palette letter '") + letter + "'");
        return rgba(255, 0, 255);
    }
};

using Painter = void (*)(Sink&);

struct Entry {
    const char* name;
    Painter paint;
};

// Every registered painter, in no set order (the bake sorts them by name).
std::vector<Entry>& registry();

struct Registrar {
    Registrar(const char* name, Painter p) { registry().push_back({name, p}); }
};

}  // namespace bake::art

// Defines a painter: BAKE_ART(player_sheets) { sink.add("player/walk", img); }
#define BAKE_ART(id)                                                              \
    static void bake_art_##id(::bake::art::Sink& sink);                           \
    static const ::bake::art::Registrar bake_art_reg_##id(#id, &bake_art_##id);   \
    static void bake_art_##id([[maybe_unused]] ::bake::art::Sink& sink)
