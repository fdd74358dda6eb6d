// Loading images and JSON files by name from the assets folder.
#include "core/assets.hpp"

#include "engine/core/log.hpp"
#include "engine/io/json.hpp"
#include "engine/io/paths.hpp"
#include "engine/video/atlas.hpp"

namespace {

std::string strip_suffix(const std::string& name, std::string_view ext) {
    if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
        return name.substr(0, name.size() - ext.size());
    return name;
}

// Names can come from data files: keep control characters out of the log so
// one bad name cannot forge log lines.
std::string printable(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (unsigned char c : s) out.push_back(c < 0x20 || c == 0x7f ? '?' : char(c));
    return out;
}

}  // namespace

std::shared_ptr<eng::Texture> Assets::tex(const std::string& name) {
    const std::string key = strip_suffix(name, ".png");
    if (auto t = textures_.find(key)) return t;
    // Sprites the bake packed into an atlas draw from its page, so that many
    // kinds batch into one draw call; they look and measure the same.
    if (eng::paths::is_safe_relative_name(key)) {
        if (auto v = eng::AtlasIndex::assets().view(key)) {
            textures_.add(key, v);
            return v;
        }
    }
    std::shared_ptr<eng::Texture> t;
    // The assets folder may change between runs of the game object (tests,
    // tools); the library reads under whichever is current.
    if (!eng::paths::resolve_asset(key, ".png").empty()) {
        textures_.set_root(eng::paths::assets_root());
        t = drawn_only(key) ? textures_.get_draw_only(key) : textures_.get(key);
    }
    if (!t) {
        eng::log::error("Gambar tidak ada: " + printable(name));
        t = eng::Texture::from_image(eng::Image(16, 16), key);
        textures_.add(key, t);
    }
    return t;
}

bool Assets::drawn_only(const std::string& key) {
    // The player's body sheets, 6 MB each: only drawn. The blade's tier
    // recolour reads their files again, once per tier.
    return key == "player" || key == "player_unarmed" || key == "player_broken";
}

std::optional<eng::Image> Assets::pixels(const std::string& name) {
    const std::string key = strip_suffix(name, ".png");
    std::string err;
    std::optional<eng::Image> img;
    if (!eng::paths::resolve_asset(key, ".png").empty()) {
        textures_.set_root(eng::paths::assets_root());
        img = textures_.image(key, &err);
    }
    if (!img) eng::log::error("Gambar tidak ada: " + printable(name) + (err.empty() ? "" : " (" + err + ")"));
    return img;
}

std::shared_ptr<eng::Texture> Assets::tex_draw_only(const std::string& name) {
    const std::string key = strip_suffix(name, ".png");
    if (auto t = textures_.find(key)) return t;
    if (!eng::paths::resolve_asset(key, ".png").empty()) {
        textures_.set_root(eng::paths::assets_root());
        if (auto t = textures_.get_draw_only(key)) return t;
    }
    return tex(name);
}

std::optional<eng::Image> Assets::mapped(const std::string& name, const eng::Image::PixelMap& map) {
    const std::string key = strip_suffix(name, ".png");
    const std::string path = eng::paths::is_safe_relative_name(key) ? eng::paths::resolve_asset(key, ".png") : "";
    std::string err;
    std::optional<eng::Image> img;
    if (!path.empty()) img = eng::Image::load_mapped(path, map, &err);
    if (!img) eng::log::error("Gambar tidak ada: " + printable(name) + (err.empty() ? "" : " (" + err + ")"));
    return img;
}

std::shared_ptr<eng::Texture> Assets::mask(const std::string& name, bool pixels) {
    const std::string key = strip_suffix(name, ".png");
    const std::string path = eng::paths::is_safe_relative_name(key) ? eng::paths::resolve_asset(key, ".png") : "";
    std::string err;
    std::shared_ptr<eng::Texture> t;
    if (!path.empty() && pixels) {
        if (auto img = eng::Image::load_channel(path, 0, &err)) t = eng::Texture::from_image(std::move(*img), key);
    } else if (!path.empty()) {
        if (auto size = eng::Image::png_size(path, &err)) t = eng::Texture::size_only(size->first, size->second, key);
    }
    if (!t) {
        eng::log::error("Gambar tidak ada: " + printable(name) + (err.empty() ? "" : " (" + err + ")"));
        t = eng::Texture::from_image(eng::Image(16, 16), key);
    }
    return t;
}

void Assets::add_texture(const std::string& name, std::shared_ptr<eng::Texture> t) {
    textures_.add(strip_suffix(name, ".png"), std::move(t));
}

const nlohmann::ordered_json& Assets::read_json(const std::string& name) {
    const std::string key = strip_suffix(name, ".json");
    if (auto it = json_.find(key); it != json_.end()) return *it->second;
    std::optional<eng::json::Json> j;
    const std::string path = eng::paths::resolve_asset(key, ".json");
    if (!path.empty()) j = eng::json::load_file(path);
    // Callers read members: anything but an object counts as broken.
    if (!j || !j->is_object()) {
        eng::log::error("JSON rusak atau tidak ada: " + printable(name));
        j = eng::json::Json::object();
    }
    auto p = std::make_shared<const eng::json::Json>(std::move(*j));
    json_.emplace(key, p);
    return *p;
}
