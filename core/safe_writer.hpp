#pragma once
// The safe writer and reader every file of the game goes through (the
// profile saves, settings.cfg and profiles.cfg): a new text is written to a
// temporary file, read back, the old file kept as a backup and the new one
// renamed into place; reading falls back from the file to the backup to the
// temporary file.
#include <functional>
#include <string>

namespace eng {
class ConfigFile;
class FileOps;
}  // namespace eng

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
    // Every file step goes through *ops (the system's while it is null); it
    // is looked at on every call, so a test can put a faulty one in place.
    explicit SafeWriter(eng::FileOps* const& ops) : ops_(ops) {}

    // The form of the file at a path; unset, any readable text counts.
    std::function<FileForm(const std::string& path)> form_of;

    // Writes cf to path through path.tmp with read-back, keeping the last
    // good file as path.bak, and renames it into place.
    bool write(const eng::ConfigFile& cf, const std::string& path);
    // Reads path, else path.bak, else path.tmp: the first that reads.
    bool load(eng::ConfigFile& cf, const std::string& path);

    eng::FileOps& ops() const;

private:
    FileForm form(const std::string& path) const { return form_of ? form_of(path) : FileForm{}; }

    eng::FileOps* const& ops_;
};
