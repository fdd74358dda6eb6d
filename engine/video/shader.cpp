/*
 * Builds shader programs from text or from files and keeps their uniform values in a map beside a
 * version counter. Loading checks the name, reads the sources and hands them to the constructor,
 * which hashes them once. Uniform writes go through one setter and removals through one erase, and
 * both raise the version only when something really changed.
 */
#include "engine/video/shader.hpp"

#include "engine/io/files.hpp"

namespace eng {

namespace {

uint64_t fnv1a(const std::string& s, uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string name, std::string vertex_src, std::string fragment_src)
    : name_(std::move(name)), vs_(std::move(vertex_src)), fs_(std::move(fragment_src)) {
    // The vertex hash seeds the fragment hash, so the result depends on both texts and on which
    // stage each one belongs to.
    hash_ = fnv1a(fs_, fnv1a("\x01" + vs_));
}

std::shared_ptr<ShaderProgram> ShaderProgram::from_source(std::string name, std::string vertex_src,
                                                          std::string fragment_src) {
    return std::make_shared<ShaderProgram>(std::move(name), std::move(vertex_src), std::move(fragment_src));
}

std::shared_ptr<ShaderProgram> ShaderProgram::load(const std::string& dir, const std::string& name,
                                                   std::string* err) {
    // Names come from code and data files: keep them inside the shaders folder.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos) {
        if (err) *err = "bad shader name: " + name;
        return nullptr;
    }
    std::string base = dir.empty() ? name : dir + "/" + name;
    std::string fs, vs;
    if (!files::read_text(base + ".frag", fs) || fs.find_first_not_of(" \t\r\n") == std::string::npos) {
        if (err) *err = "missing or empty shader: " + base + ".frag";
        return nullptr;
    }
    files::read_text(base + ".vert", vs);   // optional
    return from_source(name, std::move(vs), std::move(fs));
}

std::shared_ptr<ShaderProgram> ShaderProgram::instance() const {
    auto p = std::make_shared<ShaderProgram>(*this);
    // The copy starts with the current uniform values, then counts its own changes from 1.
    p->version_ = 1;
    return p;
}

void ShaderProgram::set(const std::string& n, UniformValue v) {
    auto it = uniforms_.find(n);
    if (it != uniforms_.end()) {
        // An equal value leaves the version alone, so setting the same number every frame causes
        // no re-apply. The type counts too: int 1 over float 1.0 is a change.
        if (it->second == v) return;
        it->second = std::move(v);
    } else {
        uniforms_.emplace(n, std::move(v));
    }
    ++version_;
}

void ShaderProgram::clear_uniform(const std::string& n) {
    if (uniforms_.erase(n)) ++version_;
}

const UniformValue* ShaderProgram::get(const std::string& n) const {
    auto it = uniforms_.find(n);
    return it == uniforms_.end() ? nullptr : &it->second;
}

std::optional<float> ShaderProgram::get_float(const std::string& n) const {
    const UniformValue* v = get(n);
    if (!v) return std::nullopt;
    // There is no conversion: a uniform set as int 2 gives nullopt here.
    if (auto f = std::get_if<float>(v)) return *f;
    return std::nullopt;
}

std::optional<int> ShaderProgram::get_int(const std::string& n) const {
    const UniformValue* v = get(n);
    if (!v) return std::nullopt;
    if (auto i = std::get_if<int>(v)) return *i;
    return std::nullopt;
}

}  // namespace eng
