#pragma once
// The player's sprite sheets: the armed, unarmed and broken-tool sheets as
// the texture loader gives them, and the armed sheet recoloured for each
// better machete (the blade and its glint in the tier's steel), made once
// for the run.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/image/image.hpp"
#include "engine/video/texture.hpp"

class Assets;

class PlayerSheets {
public:
    // Where the source sheets come from ("player", "player_unarmed",
    // "player_broken"). The texture loader installs itself here at start-up;
    // unset, every sheet is an empty 16 by 16 image.
    std::function<std::shared_ptr<eng::Texture>(const std::string&)> source;
    // Recoloured sheets by tier, kept for the run (tests empty it).
    std::map<int, std::shared_ptr<eng::Texture>> cache;

    // The sheet for the machete of that tier (0 is the plain sheet), or the
    // broken-tool sheet; the assets read a drawn sheet's pixels again.
    std::shared_ptr<eng::Texture> sheet(int tier, bool broken, Assets& assets);
    // The tier recolour on plain images (armed and unarmed sheets).
    static eng::Image recolor(const eng::Image& armed, const eng::Image& unarmed, int tier);

private:
    std::shared_ptr<eng::Texture> _read(const std::string& name) const;
};
