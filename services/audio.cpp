// Effects with variants and a repeat gap; music and ambience by place, hour
// and weather with cross-fades; the buses and their switches.
#include "services/audio.hpp"

#include <algorithm>
#include <cmath>

#include "seams/game_iface.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/sound_stream.hpp"
#include "engine/core/log.hpp"
#include "engine/io/files.hpp"
#include "engine/io/paths.hpp"
#include "engine/node/scene_tree.hpp"
#include "engine/os/clock.hpp"
#include "engine/os/rng.hpp"

namespace {

// files_of() returns a reference, so a name without files needs an empty list that outlives the
// call.
const std::vector<std::string> NO_FILES;

bool sound_ext(const std::string& ext) { return ext == ".wav" || ext == ".ogg"; }

// "step_grass.2.wav" -> "step_grass"; "coin.wav" -> "coin"; "" for other files.
std::string sound_name(const std::string& file) {
    // The extension goes first, then a last part made only of digits: "step_grass.2.wav" becomes
    // "step_grass.2" and then "step_grass". A part that is not a number stays, so "a.b.wav" is the
    // sound "a.b". A bare ".wav" gives "", which scan() skips.
    const auto dot = file.rfind('.');
    if (dot == std::string::npos || !sound_ext(file.substr(dot))) return "";
    std::string stem = file.substr(0, dot);
    const auto vdot = stem.rfind('.');
    if (vdot != std::string::npos && vdot + 1 < stem.size() &&
        std::all_of(stem.begin() + long(vdot) + 1, stem.end(), [](char c) { return c >= '0' && c <= '9'; }))
        stem.resize(vdot);
    return stem;
}

}  // namespace

// An unknown place leaves both names empty, which start_stream() takes as silence. The city has
// one ambience for day and night, so nightfall there changes the music alone.
Audio::Tracks Audio::pick(const std::string& place, bool night, bool title) {
    Tracks t;
    if (place == "isles") {
        t.music = night ? "music_isles_night" : "music_isles_day";
        t.ambience = night ? "amb_isles_night" : "amb_isles_day";
    } else if (place == "city") {
        t.music = night ? "music_city_night" : "music_city_day";
        t.ambience = "amb_city";
    }
    // The title plays over the running world: its ambience stays.
    if (title) t.music = "music_title";
    return t;
}

Audio::Audio(eng::AudioDevice* device, std::string dir)
    : eng::Node("audio"), _device(device), _dir(std::move(dir)),
      _buses(device ? &device->buses() : &_own_buses) {
    set_process_mode(eng::ProcessMode::Always);
    clock = [] { return double(eng::os::monotonic_ms()) / 1000.0; };
    for (const char* b : {MUSIC, AMBIENCE, SFX})
        if (!_buses->has_bus(b)) _buses->add_bus(b);
    if (_dir.empty()) {
        // The baked sounds sit beside the pictures' folder (or inside it).
        std::string root = eng::paths::assets_root();
        while (root.size() > 1 && root.back() == '/') root.pop_back();
        // A root of "/data/assets/" is trimmed and tried as "/data/assets/audio", then taken as
        // "/data/audio". The second is not tested here: if it cannot be listed, scan() leaves the
        // table empty.
        if (!root.empty()) {
            _dir = eng::files::join(root, "audio");
            if (!eng::files::is_dir(_dir)) _dir = eng::files::join(eng::files::parent_dir(root), "audio");
        }
    }
    scan();
}

// Defined here because the header only declares eng::SoundStream, and the unique_ptr members need
// its full type to delete it.
Audio::~Audio() = default;

void Audio::scan() {
    _files.clear();
    std::vector<eng::files::DirEntry> entries;
    if (_dir.empty() || !eng::files::list_dir(_dir, entries)) return;
    for (const auto& e : entries) {
        if (!e.is_file) continue;
        const std::string n = sound_name(e.name);
        if (!n.empty()) _files[n].push_back(eng::files::join(_dir, e.name));
    }
}

const std::vector<std::string>& Audio::files_of(const std::string& name) const {
    auto it = _files.find(name);
    return it == _files.end() ? NO_FILES : it->second;
}

bool Audio::known(const std::string& name) {
    if (!files_of(name).empty()) return true;
    if (_missing_logged.insert(name).second)
        eng::log::warning("Suara tidak ada: " + name);
    return false;
}

void Audio::_ready() {
    // The switches loaded with the settings are in force from the first sound.
    apply_settings();
}

// The buses are muted and the streams left alone, so tracks go on being chosen while silent and
// are not restarted when a switch comes back on.
void Audio::apply_settings() {
    _buses->set_mute(MUSIC, !game().music_on());
    _buses->set_mute(AMBIENCE, !game().sound_on());
    _buses->set_mute(SFX, !game().sound_on());
}

void Audio::play(const std::string& name, double vol_db, double pitch) {
    const double now = clock();
    auto last = _last.find(name);
    if (last != _last.end() && now - last->second < REPEAT_GAP) return;
    // Only an accepted call moves the time, so fast repeats are thinned out, not blocked: of calls
    // at 0, 0.05 and 0.10 s the second is dropped and the third plays. The gap is kept per name,
    // whichever variant is picked.
    _last[name] = now;
    if (!known(name)) return;
    const auto& files = files_of(name);
    const size_t i = files.size() == 1 ? 0 : size_t(eng::Rng::global().randi_range(0, int64_t(files.size()) - 1));
    _start_effect(files[i], vol_db, pitch);
}

void Audio::_start_effect(const std::string& path, double vol_db, double pitch) {
    if (_device) _device->play(path, SFX, vol_db, pitch);
}

std::string Audio::place() const {
    eng::SceneTree* t = tree();
    eng::Node* s = t ? t->current_scene() : nullptr;
    if (!s) return "";
    // By the key the scene was opened under, as travel and the save name it.
    const std::string& key = t->current_scene_name();
    if (key == GameIface::SCENE_GARDEN || s->name() == "Garden") return "isles";
    if (key == GameIface::SCENE_PORT || s->name() == "Port") return "city";
    return "";
}

std::unique_ptr<eng::SoundStream> Audio::start_stream(const std::string& name, const char* bus, double db) {
    // known() is asked last, so a run without an open device logs no missing tracks. Tracks take
    // the first file listed for the name; only effects pick among variants.
    if (name.empty() || !_device || !_device->is_open() || !known(name)) return nullptr;
    auto s = std::make_unique<eng::SoundStream>(_device);
    if (!s->open(files_of(name).front())) return nullptr;
    s->set_bus(bus);
    s->set_loop(true);
    s->set_volume_db(db);
    s->play(CROSS_FADE);
    return s;
}

void Audio::switch_tracks(const Tracks& want) {
    // _now holds the names last asked for, even when no stream could be started, so a missing
    // track is not tried again every frame. The old stream moves to _fading because destroying it
    // here would cut off its fade.
    if (want.music != _now.music) {
        if (_music) {
            _music->stop(CROSS_FADE);
            _fading.push_back(std::move(_music));
        }
        _music = start_stream(want.music, MUSIC, MUSIC_DB);
    }
    if (want.ambience != _now.ambience) {
        if (_ambience) {
            _ambience->stop(CROSS_FADE);
            _fading.push_back(std::move(_ambience));
        }
        _ambience = start_stream(want.ambience, AMBIENCE, AMBIENCE_DB);
    }
    _now = want;
}

void Audio::update_rain() {
    const double k = place().empty() ? 0.0 : game().rain();
    // Leaving the world scenes counts as no rain and ends the track the same way. The threshold
    // also keeps zero out of the decibel conversion below.
    if (k < RAIN_MIN) {
        if (_rain) {
            _rain->stop(CROSS_FADE);
            _fading.push_back(std::move(_rain));
        }
        return;
    }
    // Full rain is a gain of 1, or 0 dB, and so plays at AMBIENCE_DB itself; lighter rain lies
    // below that.
    const double db = AMBIENCE_DB + eng::AudioBuses::gain_to_db(std::min(1.0, k));
    if (!_rain) {
        _rain = start_stream(RAIN_TRACK, AMBIENCE, db);
        _rain_db = db;
    } else if (std::abs(db - _rain_db) > 0.5) {
        // Small steps only, so the fade-in is not cut short every frame.
        _rain->fade_to(db, 0.5);
        // Updated only when a fade is sent, so slow changes add up until they pass half a decibel.
        _rain_db = db;
    }
}

void Audio::_process(double /*delta*/) {
    switch_tracks(pick(place(), game().night(), game().attract()));
    update_rain();
    // Runs after both updates and frees the streams whose fade-out has ended.
    std::erase_if(_fading, [](const std::unique_ptr<eng::SoundStream>& s) { return !s->is_playing(); });
}
