/*
 * Resolves a name to a shared texture and remembers the outcome, good or bad, so later requests
 * for it do not touch the file again. Both getters run through load(), which asks the cache, the
 * remembered failures, the name check, the atlas and then the files, in that order. image() and
 * channel() hand out bare pixels and store neither pixels nor failures. cache_ and failed_ have no
 * lock, so a call that changes them must not overlap with another.
 */
#include "engine/video/texture_library.hpp"

#include "engine/core/log.hpp"
#include "engine/image/index_file.hpp"
#include "engine/io/files.hpp"
#include "engine/video/atlas.hpp"

namespace eng {

// Takes 1 to 200 bytes, split at each '/'. "ui/icons" gives the parts "ui" and "icons" and passes;
// "ui//x" has an empty part and "ui/../x" a "..", so both are refused. This has to run before
// path_of(), which joins the name to the root unchecked.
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
        // After the last part end equals the size, so start becomes size + 1 and the loop stops.
        start = end + 1;
    }
    return true;
}

std::shared_ptr<Texture> TextureLibrary::get(const std::string& name, std::string* err) {
    return load(name, Use::Pixels, err);
}

std::shared_ptr<Texture> TextureLibrary::get_draw_only(const std::string& name, std::string* err) {
    return load(name, Use::DrawOnly, err);
}

bool TextureLibrary::refused(const std::string& name, std::string* err) {
    if (valid_name(name)) return false;
    std::string why = "refused texture name: " + name;
    failed_.emplace(name, why);
    if (err) *err = why;
    return true;
}

// The use counts only while the name is not held yet; after that the held texture is returned for
// either use. err is written only on failure.
std::shared_ptr<Texture> TextureLibrary::load(const std::string& name, Use use, std::string* err) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    auto f = failed_.find(name);
    if (f != failed_.end()) {
        if (err) *err = f->second;
        return nullptr;
    }
    if (refused(name, err)) return nullptr;
    if (atlas_) {
        if (auto v = atlas_->view(name)) {
            cache_.emplace(name, v);
            return v;
        }
    }
    std::string why;
    std::shared_ptr<Texture> t;
    // When load_indexed() gives null, control falls through to the PNG branch, and the reason kept
    // in why is the PNG's.
    if (use == Use::DrawOnly && size_only_) {
        if (auto size = Image::png_size(path_of(name), &why)) t = Texture::size_only(size->first, size->second, name);
    } else if (use == Use::DrawOnly && (t = load_indexed(name))) {
        // Read from the bake's indices: no PNG decoded, a quarter of the size.
    } else if (auto img = Image::load_png(path_of(name), &why)) {
        t = use == Use::DrawOnly ? Texture::draw_only(std::move(*img), name) : Texture::from_image(std::move(*img), name);
    }
    if (!t) {
        failed_.emplace(name, why);
        if (err) *err = why;
        return nullptr;
    }
    cache_.emplace(name, t);
    return t;
}

std::shared_ptr<Texture> TextureLibrary::load_indexed(const std::string& name) {
    std::string path = path_of(name);
    // path_of() ends in ".png", so its last four characters can be swapped: "ui/icons.png" becomes
    // "ui/icons.idx".
    path.replace(path.size() - 4, 4, ".idx");
    std::vector<uint8_t> file;
    std::string why;
    if (!files::read_bytes(path, file, &why)) return nullptr;   // none: the PNG it is
    auto px = decode_indexed(std::move(file), &why);
    std::shared_ptr<Texture> t = px ? Texture::indexed(std::move(*px), name) : nullptr;
    if (!t) log::error("texture " + name + ": broken index file " + path + " (" + (why.empty() ? "bad palette" : why) +
                       "); the PNG is read instead");
    return t;
}

std::optional<Image> TextureLibrary::image(const std::string& name, std::string* err) {
    if (!valid_name(name)) {
        if (err) *err = "refused texture name: " + name;
        return std::nullopt;
    }
    // A view whose page has dropped its pixels is passed over and the file is read. So is a cached
    // indexed texture, because its image() holds palette indices and not colours.
    if (atlas_ && atlas_->entry(name)) {
        if (auto v = atlas_->view(name); v && v->has_pixels()) return v->image();
    }
    // A texture still holding its pixels saves reading the file again.
    if (auto it = cache_.find(name); it != cache_.end() && it->second && it->second->has_pixels() && !it->second->palette())
        return it->second->image();
    return Image::load_png(path_of(name), err);
}

std::optional<Image> TextureLibrary::channel(const std::string& name, int channel, std::string* err) {
    if (!valid_name(name)) {
        if (err) *err = "refused texture name: " + name;
        return std::nullopt;
    }
    if (atlas_ && atlas_->entry(name) && channel >= 0 && channel <= 3) {
        if (auto v = atlas_->view(name); v && v->has_pixels()) {
            const Image& src = v->image();
            Image out = Image::one_channel(src.width(), src.height());
            // The sprite has four bytes a pixel, so the alpha (channel 3) of pixel 2 is byte 2 * 4
            // + 3 = 11.
            for (size_t i = 0; i < out.bytes().size(); ++i) out.bytes()[i] = src.bytes()[i * 4 + size_t(channel)];
            return out;
        }
    }
    return Image::load_channel(path_of(name), channel, err);
}

bool TextureLibrary::has(const std::string& name) const { return cache_.count(name) != 0; }

std::shared_ptr<Texture> TextureLibrary::find(const std::string& name) const {
    auto it = cache_.find(name);
    return it == cache_.end() ? nullptr : it->second;
}

// Replaces a texture already held under the name. A null t only clears the remembered failure and
// leaves a held texture in place.
void TextureLibrary::add(const std::string& name, std::shared_ptr<Texture> t) {
    failed_.erase(name);
    if (t) cache_[name] = std::move(t);
}

void TextureLibrary::forget(const std::string& name) {
    cache_.erase(name);
    failed_.erase(name);
}

// Changing the root or the atlas leaves both maps as they are; emptying them makes names load
// afresh. Textures that callers still share stay alive.
void TextureLibrary::clear() {
    cache_.clear();
    failed_.clear();
}

}  // namespace eng
