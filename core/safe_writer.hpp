#pragma once
// The safe writer and reader every file of the game goes through (the
// profile saves, settings.cfg and profiles.cfg).
//
// Writing: the new text goes to path.tmp and is read back; the file in place,
// when it is good, is copied to path.bak by writing aside and renaming; a
// damaged one is renamed aside instead; then path.tmp is renamed over path.
// A failed step removes what it left and leaves path as it was.
//
// Reading: path, else path.bak, else path.tmp. A fall-back is only taken
// whole (it holds the key its writer puts in last), and so is path when there
// is no backup to compare it with. Links, special files and files over
// GAME_FILE_MAX_BYTES count as damaged and are never read.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace eng {
class ConfigFile;
class FileOps;
}  // namespace eng

// The largest file of the game that is read or written. A long run's save is
// tens of KB (most of it the states of the isles' few hundred trees), and one
// with fifty times as many trees under 3 MiB; the rest is margin. The engine's limit for user
// data files (eng::files::USER_FILE_MAX_READ) must not be below it.
inline constexpr size_t GAME_FILE_MAX_BYTES = size_t(8) << 20;

// What a file of the game must hold to count as readable.
struct FileForm {
    // The section it must hold ("game", "settings", ...); "" any readable text.
    std::string section;
    // The key the writer always puts in last: a file that holds it was not
    // cut off. "" when the file has none to check.
    std::string end_section;
    std::string end_key;
};

class SafeWriter {
public:
    // Damaged files kept aside per file ("save.cfg.corrupt-7"); older ones go.
    static constexpr int KEEP_DAMAGED = 5;

    // Every file step goes through *ops (the system's while it is null); it
    // is looked at on every call, so a test can put a faulty one in place.
    explicit SafeWriter(eng::FileOps* const& ops) : ops_(ops) {}

    // The form of the file at a path; unset, any readable text counts.
    // `written` is the text about to be written, null when reading.
    std::function<FileForm(const std::string& path, const eng::ConfigFile* written)> form_of;

    // Writes cf to path safely (see above); false, with a logged reason, when
    // path was left as it was.
    bool write(const eng::ConfigFile& cf, const std::string& path);
    // Reads the first whole one of path, path.bak and path.tmp into cf; false
    // and cf empty when none is.
    bool load(eng::ConfigFile& cf, const std::string& path);

    eng::FileOps& ops() const;

    // The kept-aside copies of path, oldest first.
    static std::vector<std::string> damaged_copies(const std::string& path);

private:
    FileForm form(const std::string& path, const eng::ConfigFile* written) const {
        return form_of ? form_of(path, written) : FileForm{};
    }
    // Renames a damaged path aside under a name of its own; "" when that failed.
    std::string _keep_aside(const std::string& path);

    eng::FileOps* const& ops_;
};
