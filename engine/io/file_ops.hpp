#pragma once
// The file steps a safe writer is built from, behind one interface so tests
// can make any step fail (see FaultyFileOps). The base class does the real
// work through eng::files; FileOps::system() is the shared instance.
#include <string>
#include <string_view>

namespace eng {

enum class FileStep { Read, Write, Copy, Rename, Remove, SyncDir, MakeDirs };

class FileOps {
public:
    virtual ~FileOps() = default;
    static FileOps& system();
    static const char* step_name(FileStep s);

    virtual bool read(const std::string& path, std::string& out, std::string* err = nullptr);
    // Durable write: the file is fsynced before this returns true.
    virtual bool write(const std::string& path, std::string_view data, std::string* err = nullptr);
    // Durable copy of the bytes, replacing `to`.
    virtual bool copy(const std::string& from, const std::string& to, std::string* err = nullptr);
    // Atomic replace of `to`.
    virtual bool rename(const std::string& from, const std::string& to, std::string* err = nullptr);
    // A file or symlink; false when nothing was there.
    virtual bool remove(const std::string& path, std::string* err = nullptr);
    virtual bool sync_dir(const std::string& folder, std::string* err = nullptr);
    virtual bool make_dirs(const std::string& folder, std::string* err = nullptr);
    virtual bool exists(const std::string& path);
};

}  // namespace eng
