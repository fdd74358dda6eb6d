/*
 * Loads a program on the first request for its name, keeps the result in one map shared by the
 * whole process, and hands out a new instance per request.
 */
#include "ui/shader_lib.hpp"

#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/io/paths.hpp"

std::map<std::string, std::shared_ptr<eng::ShaderProgram>>& ShaderLib::cache() {
    static std::map<std::string, std::shared_ptr<eng::ShaderProgram>> c;
    return c;
}

std::string ShaderLib::dir() {
    const std::string root = eng::paths::assets_root();
    if (root.empty()) return {};
    // The bake writes shaders/ beside assets/.
    std::filesystem::path p(root);
    // With a trailing slash the path has no filename: "game/assets/" becomes "game/assets" here,
    // so the parent taken below is "game".
    if (!p.has_filename()) p = p.parent_path();
    return (p.parent_path() / "shaders").string();
}

void ShaderLib::clear() { cache().clear(); }

std::shared_ptr<eng::ShaderProgram> ShaderLib::material(const std::string& name) {
    auto& c = cache();
    auto it = c.find(name);
    if (it == c.end()) {
        std::string err;
        const std::string d = dir();
        std::shared_ptr<eng::ShaderProgram> p = d.empty() ? nullptr : eng::ShaderProgram::load(d, name, &err);
        if (!p) eng::log::error("Shader tidak ada: " + name + (err.empty() ? "" : " (" + err + ")"));
        // A null result is stored too, so a failed name is neither read nor logged again until
        // clear().
        it = c.emplace(name, p).first;
    }
    return it->second ? it->second->instance() : nullptr;
}
