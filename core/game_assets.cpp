// Loading images and JSON files by name from the assets folder, and the font
// description that text drawing reads at start-up.
#include "core/game.hpp"

#include <algorithm>
#include <cmath>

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

std::shared_ptr<eng::Texture> GameCore::tex(const std::string& name) {
    const std::string key = strip_suffix(name, ".png");
    if (auto it = _tex.find(key); it != _tex.end()) return it->second;
    // Sprites the bake packed into an atlas draw from its page, so that many
    // kinds batch into one draw call; they look and measure the same.
    if (eng::paths::is_safe_relative_name(key)) {
        if (auto v = eng::AtlasIndex::assets().view(key)) {
            _tex.emplace(key, v);
            return v;
        }
    }
    std::optional<eng::Image> img;
    const std::string path = eng::paths::resolve_asset(key, ".png");
    if (!path.empty()) img = eng::Image::load_png(path);
    if (!img) {
        eng::log::error("Gambar tidak ada: " + printable(name));
        img = eng::Image(16, 16);
    }
    auto t = eng::Texture::from_image(std::move(*img), key);
    _tex.emplace(key, t);
    return t;
}

const nlohmann::ordered_json& GameCore::read_json(const std::string& name) {
    const std::string key = strip_suffix(name, ".json");
    if (auto it = _json.find(key); it != _json.end()) return *it->second;
    std::optional<eng::json::Json> j;
    const std::string path = eng::paths::resolve_asset(key, ".json");
    if (!path.empty()) j = eng::json::load_file(path);
    // Callers read members: anything but an object counts as broken.
    if (!j || !j->is_object()) {
        eng::log::error("JSON rusak atau tidak ada: " + printable(name));
        j = eng::json::Json::object();
    }
    auto p = std::make_shared<const eng::json::Json>(std::move(*j));
    _json.emplace(key, p);
    return *p;
}

void GameCore::_setup_text() {
    texture_source = [this](const std::string& n) { return tex(n); };
    const eng::json::Json& f = read_json("font");
    std::vector<int> widths;
    if (const eng::json::Json* w = eng::json::member(f, "widths"); w && w->is_array()) {
        widths.reserve(w->size());
        // A hand-edited "5.0" is still five pixels; anything else counts 0.
        for (const auto& v : *w)
            widths.push_back(v.is_number() ? int(std::clamp(std::floor(v.get<double>()), 0.0, 64.0)) : 0);
    }
    _set_font(eng::json::get_string(f, "chars"), widths);
}
