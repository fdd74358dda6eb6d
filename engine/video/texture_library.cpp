#include "engine/video/texture_library.hpp"

#include "engine/video/atlas.hpp"

namespace eng {

bool TextureLibrary::valid_name(const std::string& name) {
    if (name.empty() || name.size() > 200 || name.front() == '/' || name.back() == '/') return false;
    if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
    if (name.find(':') != std::string::npos) return false;   // drive letters and schemes
    // Every path part must be a plain name.
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::shared_ptr<Texture> TextureLibrary::get(const std::string& name, std::string* err) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    auto f = failed_.find(name);
    if (f != failed_.end()) {
        if (err) *err = f->second;
        return nullptr;
    }
    if (!valid_name(name)) {
        std::string why = "refused texture name: " + name;
        failed_.emplace(name, why);
        if (err) *err = why;
        return nullptr;
    }
    if (atlas_) {
        if (auto v = atlas_->view(name)) {
            cache_.emplace(name, v);
            return v;
        }
    }
    std::string why;
    auto img = Image::load_png(root_.empty() ? name + ".png" : root_ + "/" + name + ".png", &why);
    if (!img) {
        failed_.emplace(name, why);
        if (err) *err = why;
        return nullptr;
    }
    auto t = Texture::from_image(std::move(*img), name);
    cache_.emplace(name, t);
    return t;
}

bool TextureLibrary::has(const std::string& name) const { return cache_.count(name) != 0; }

void TextureLibrary::add(const std::string& name, std::shared_ptr<Texture> t) {
    failed_.erase(name);
    if (t) cache_[name] = std::move(t);
}

void TextureLibrary::forget(const std::string& name) {
    cache_.erase(name);
    failed_.erase(name);
}

void TextureLibrary::clear() {
    cache_.clear();
    failed_.clear();
}

}  // namespace eng
