// Asset bake: turns the reviewable sources into the files the game loads.
//   assets/src/**/*.pix      -> data/assets/<same name>.png (+ anim/<name>.png for "anim icon")
//   assets/src/font/font.txt -> data/assets/font.json, font_fill.png, font_outline.png
//   assets/**/*.json         -> checked and copied (scene data and other tables)
//   shaders/**               -> copied
//   audio/src/*.snd          -> data/audio/<name>.wav
//   audio/src/**/*.mus, *.amb -> data/audio/<name>.ogg (music and ambience loops)
//   text/data/*.json         -> gen/text_tables.cpp
//   tools/bake/art/*.cpp     -> data/assets/<name>.png (drawn art, see art.hpp); the isles'
//                               world (garden.json and its images) comes from tools/bake/world/
//   the small images above   -> also data/assets/atlas/page_N.png + index.json (atlas.hpp)
// `--art NAME` runs that one painter and nothing else, for a quick look while drawing.
// Any faulty source is named on stderr and the bake exits 1, which fails the build.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <nlohmann/json.hpp>

#include "tools/bake/ambience.hpp"
#include "tools/bake/art.hpp"
#include "tools/bake/atlas.hpp"
#include "tools/bake/font.hpp"
#include "tools/bake/icons.hpp"
#include "tools/bake/music.hpp"
#include "tools/bake/pix.hpp"
#include "tools/bake/synth.hpp"
#include "tools/bake/text_tables.hpp"

namespace fs = std::filesystem;

namespace {

int g_errors = 0;
// Every image written, by name under data/assets without ".png", for the atlases.
std::vector<std::pair<std::string, bake::Img>> g_images;

std::string image_name(const fs::path& rel_png) {
    std::string n = rel_png.generic_string();
    return n.size() > 4 ? n.substr(0, n.size() - 4) : n;
}

void keep_for_atlas(std::string name, bake::Img img) {
    if (bake::atlas_rule(name, img.w, img.h)) g_images.emplace_back(std::move(name), std::move(img));
}
std::string g_only_art;   // --art NAME: run that painter alone (a quick look while drawing it)

void report(const fs::path& file, const std::string& msg) {
    std::fprintf(stderr, "bake: %s: %s\n", file.string().c_str(), msg.c_str());
    ++g_errors;
}

bool read_file(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool write_file(const fs::path& p, const std::string& data) {
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(data.data(), std::streamsize(data.size()));
    out.close();
    if (!out) { report(p, "cannot write"); return false; }
    return true;
}

void png_sink(void* ctx, void* data, int size) {
    static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size_t(size));
}

bool write_png(const fs::path& p, const bake::Img& img) {
    auto bytes = img.rgba_bytes();
    std::string buf;
    if (!stbi_write_png_to_func(png_sink, &buf, img.w, img.h, 4, bytes.data(), img.w * 4)) {
        report(p, "PNG encoding failed");
        return false;
    }
    return write_file(p, buf);
}

// Files under dir with the extension (or all when ext is empty), sorted, so
// every bake walks the sources in the same order.
std::vector<fs::path> files_under(const fs::path& dir, const std::string& ext) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && (ext.empty() || it->path().extension() == ext)) out.push_back(it->path());
    std::sort(out.begin(), out.end());
    return out;
}

void bake_pix(const fs::path& src, const fs::path& out) {
    const fs::path dir = src / "assets" / "src";
    bake::Palette pal;
    const fs::path pal_file = dir / "palette.txt";
    std::string text, err;
    if (fs::exists(pal_file)) {
        if (!read_file(pal_file, text)) return report(pal_file, "cannot read");
        if (!bake::parse_palette(text, pal, err)) return report(pal_file, err);
    }
    for (const auto& f : files_under(dir, ".pix")) {
        if (!read_file(f, text)) { report(f, "cannot read"); continue; }
        bake::PixSheet sheet;
        if (!bake::parse_pix(text, pal, sheet, err)) { report(f, err); continue; }
        fs::path rel = fs::relative(f, dir).replace_extension(".png");
        write_png(out / "assets" / rel, sheet.img);
        keep_for_atlas(image_name(rel), sheet.img);
        if (sheet.anim == "icon") {
            const bake::Img still = sheet.img.crop(0, 0, sheet.frame_w, sheet.frame_h);
            if (still.w > bake::ICON_FRAME || still.h > bake::ICON_FRAME) {
                report(f, "an animated icon must fit 24x24");
                continue;
            }
            const bake::Img strip = bake::icon_strip(still);
            write_png(out / "assets" / "anim" / rel.filename(), strip);
            keep_for_atlas(image_name(fs::path("anim") / rel.filename()), strip);
        }
    }
}

void bake_font(const fs::path& src, const fs::path& out) {
    const fs::path f = src / "assets" / "src" / "font" / "font.txt";
    std::string text, err;
    if (!fs::exists(f)) return;
    if (!read_file(f, text)) return report(f, "cannot read");
    bake::FontSource font;
    if (!bake::parse_font(text, font, err)) return report(f, err);
    nlohmann::json j;
    j["chars"] = bake::font_chars(font);
    j["widths"] = nlohmann::json::array();
    for (const auto& g : font.glyphs) j["widths"].push_back(g.width);
    write_file(out / "assets" / "font.json", j.dump() + "\n");
    const bake::Img fill = bake::font_fill_image(font);
    const bake::Img outline = bake::outline_ring(fill, bake::CELL_W);
    write_png(out / "assets" / "font_fill.png", fill);
    write_png(out / "assets" / "font_outline.png", outline);
    keep_for_atlas("font_fill", fill);
    keep_for_atlas("font_outline", outline);
}

// Hand-written JSON data (scene files and the like) is checked, then copied.
void copy_json(const fs::path& src, const fs::path& out) {
    const fs::path dir = src / "assets";
    for (const auto& f : files_under(dir, ".json")) {
        fs::path rel = fs::relative(f, dir);
        if (*rel.begin() == "src") continue;
        std::string text;
        if (!read_file(f, text)) { report(f, "cannot read"); continue; }
        if (nlohmann::json::parse(text, nullptr, false).is_discarded()) { report(f, "not valid JSON"); continue; }
        write_file(out / "assets" / rel, text);
    }
}

void copy_tree(const fs::path& from, const fs::path& to) {
    for (const auto& f : files_under(from, "")) {
        std::string data;
        if (!read_file(f, data)) { report(f, "cannot read"); continue; }
        write_file(to / fs::relative(f, from), data);
    }
}

void bake_sounds(const fs::path& src, const fs::path& out) {
    const fs::path dir = src / "audio" / "src";
    for (const auto& f : files_under(dir, ".snd")) {
        std::string text, err;
        if (!read_file(f, text)) { report(f, "cannot read"); continue; }
        bake::SoundParams p;
        if (!bake::parse_sound(text, p, err)) { report(f, err); continue; }
        fs::path rel = fs::relative(f, dir).replace_extension(".wav");
        write_file(out / "audio" / rel, bake::wav_bytes(bake::render_sound(p)));
    }
}

// Music scores and ambience sources become seamless loops, OGG Vorbis to keep
// the data folder small (WAV where the sound library cannot write Vorbis).
// They render side by side: they are most of the bake's time.
void bake_loops(const fs::path& src, const fs::path& out) {
    const fs::path dir = src / "audio" / "src";
    struct Job {
        fs::path file;
        std::string err, bytes;
    };
    std::vector<Job> jobs;
    for (const char* ext : {".mus", ".amb"})
        for (const auto& f : files_under(dir, ext)) jobs.push_back({f, "", ""});
    std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.file.stem() < b.file.stem(); });
    // One name, one file: the sound service would find both.
    for (size_t i = 1; i < jobs.size(); ++i)
        if (jobs[i].file.stem() == jobs[i - 1].file.stem()) {
            report(jobs[i].file, "a second loop named " + jobs[i].file.stem().string());
            return;
        }
    for (const auto& f : files_under(dir, ".snd"))
        for (const auto& j : jobs)
            if (j.file.stem() == f.stem()) {
                report(j.file, "an effect has the same name: " + f.filename().string());
                return;
            }
    const bool ogg = bake::can_write_ogg(44100) && bake::can_write_ogg(22050);
    auto run = [&](Job& j) {
        std::string text;
        if (!read_file(j.file, text)) { j.err = "cannot read"; return; }
        std::vector<float> pcm;
        int rate = 0;
        if (j.file.extension() == ".mus") {
            bake::Song song;
            if (!bake::parse_song(text, song, j.err)) return;
            pcm = bake::render_song(song);
            rate = song.rate;
        } else {
            bake::Ambience amb;
            if (!bake::parse_ambience(text, amb, j.err)) return;
            pcm = bake::render_ambience(amb);
            rate = amb.rate;
        }
        j.bytes = ogg ? bake::ogg_bytes(pcm, rate, bake::name_serial(j.file.stem().string()), j.err)
                      : bake::wav16_bytes(pcm, rate);
    };
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i; (i = next++) < jobs.size();) run(jobs[i]);
    };
    std::vector<std::thread> pool;
    const size_t n = std::min<size_t>(jobs.size(), std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4));
    for (size_t i = 0; i < n; ++i) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    for (const auto& j : jobs) {
        if (!j.err.empty()) { report(j.file, j.err); continue; }
        const std::string stem = j.file.stem().string();
        std::error_code ec;
        fs::remove(out / "audio" / (stem + (ogg ? ".wav" : ".ogg")), ec);   // a file of the other kind would be found too
        write_file(out / "audio" / (stem + (ogg ? ".ogg" : ".wav")), j.bytes);
    }
}

// Drawn art: every painter runs on its own sink, side by side; outputs are
// written in painter-name order and one name may come from one painter only.
void bake_art(const fs::path& src, const fs::path& out) {
    bake::Palette pal;
    const fs::path pal_file = src / "assets" / "src" / "palette.txt";
    std::string text, err;
    if (read_file(pal_file, text) && !bake::parse_palette(text, pal, err)) return report(pal_file, err);
    auto entries = bake::art::registry();
    if (!g_only_art.empty())
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [](const bake::art::Entry& e) { return g_only_art != e.name; }),
                      entries.end());
    std::sort(entries.begin(), entries.end(),
              [](const bake::art::Entry& a, const bake::art::Entry& b) { return std::string(a.name) < b.name; });
    std::vector<bake::art::Sink> sinks(entries.size());
    for (auto& s : sinks) {
        s.palette = &pal;
        s.src_dir = src.string();
    }
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i; (i = next++) < entries.size();) entries[i].paint(sinks[i]);
    };
    std::vector<std::thread> pool;
    const size_t n = std::min<size_t>(entries.size(), std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8));
    for (size_t i = 0; i < n; ++i) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    std::vector<std::string> names;
    for (size_t i = 0; i < entries.size(); ++i) {
        const fs::path who = fs::path("tools/bake/art") / entries[i].name;
        for (const auto& e : sinks[i].errors) report(who, e);
        for (auto& im : sinks[i].images) {
            names.push_back(im.name + ".png");
            // A grid of the same name would be overwritten without a word.
            if (fs::exists(src / "assets" / "src" / (im.name + ".pix")))
                report(who, im.name + ": a pixel grid of the same name exists");
            if (im.img.w <= 0 || im.img.h <= 0) { report(who, im.name + ": empty image"); continue; }
            write_png(out / "assets" / (im.name + ".png"), im.img);
            keep_for_atlas(im.name, std::move(im.img));
        }
        for (auto& f : sinks[i].files) {
            names.push_back(f.name);
            write_file(out / "assets" / f.name, f.bytes);
        }
    }
    std::sort(names.begin(), names.end());
    for (size_t i = 1; i < names.size(); ++i)
        if (names[i] == names[i - 1]) report("tools/bake/art", "two painters write " + names[i]);
}

// The small images of this bake onto atlas pages (rule in atlas.hpp). The
// folder is emptied first, so no page of an older bake lingers.
void bake_atlas(const fs::path& out) {
    const fs::path dir = out / "assets" / "atlas";
    std::error_code ec;
    fs::remove_all(dir, ec);
    bake::Atlas a = bake::build_atlas(g_images);
    for (const auto& n : a.left_out) report(dir, n + ": fits no atlas page");
    for (size_t p = 0; p < a.pages.size(); ++p) write_png(dir / ("page_" + std::to_string(p) + ".png"), a.pages[p]);
    write_file(dir / "index.json", a.manifest.dump() + "\n");
}

void bake_text(const fs::path& src, const fs::path& gen) {
    auto load = [&](const char* name) {
        bake::TextFile t;
        t.name = (src / "text" / "data" / name).string();
        std::string s;
        if (fs::exists(t.name) && read_file(t.name, s)) t.text = s;
        return t;
    };
    std::string cpp, err;
    if (!bake::text_tables_cpp(load("ui_id.json"), load("dialogs_en.json"), load("dialogs_id.json"), cpp, err)) {
        // Leave a source that does not compile either, so no stale table is linked.
        write_file(gen / "text_tables.cpp", "#error \"text tables not baked: see the bake message\"\n");
        std::fprintf(stderr, "bake: %s\n", err.c_str());
        ++g_errors;
        return;
    }
    write_file(gen / "text_tables.cpp", cpp);
}

}  // namespace

int main(int argc, char** argv) {
    std::string src, out, gen;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string k = argv[i];
        if (k == "--src") src = argv[i + 1];
        else if (k == "--out") out = argv[i + 1];
        else if (k == "--gen") gen = argv[i + 1];
        else if (k == "--art") g_only_art = argv[i + 1];
    }
    if (src.empty() || out.empty() || gen.empty()) {
        std::fprintf(stderr, "bake: --src, --out and --gen are needed\n");
        return 1;
    }
    std::error_code ec;
    fs::create_directories(out, ec);
    fs::create_directories(gen, ec);
    stbi_write_png_compression_level = 9;
    if (!g_only_art.empty()) {
        bake_art(src, out);
        return g_errors ? 1 : 0;
    }
    bake_pix(src, out);
    bake_art(src, out);
    bake_font(src, out);
    bake_atlas(out);
    copy_json(src, out);
    copy_tree(fs::path(src) / "shaders", fs::path(out) / "shaders");
    bake_sounds(src, out);
    bake_loops(src, out);
    bake_text(src, gen);
    if (g_errors) {
        std::fprintf(stderr, "bake: %d faulty source%s\n", g_errors, g_errors == 1 ? "" : "s");
        return 1;
    }
    return 0;
}
