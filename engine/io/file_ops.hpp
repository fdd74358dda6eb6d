#pragma once
// The file steps a safe writer is built from, behind one interface so tests
// can make any step fail (see FaultyFileOps). The base class does the real
// work through eng::files; FileOps::system() is the shared instance.
//
// These steps handle the user's data files, so none of them follows a
// symbolic link at the path itself (a link at a folder above it, such as a
// data folder moved elsewhere, is fine) and none touches anything but a
// regular file: a link planted where a save goes can neither show another
// file's bytes as the save nor have them overwritten, and a FIFO there
// cannot hang the program.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/io/files.hpp"

namespace eng {

enum class FileStep { Read, Write, Copy, Rename, Remove, SyncDir, MakeDirs };

class FileOps {
public:
    virtual ~FileOps() = default;
    static FileOps& system();
    static const char* step_name(FileStep s);

    // Reads at most max_bytes: a bigger file is left unread with TooLarge,
    // which the caller can tell apart from Missing and Failed (and keep the
    // file aside as damaged). The caller passes its own limit.
    virtual files::ReadStatus read(const std::string& path, std::string& out, size_t max_bytes,
                                   std::string* err = nullptr);
    // The same within files::USER_FILE_MAX_READ; true when it read.
    bool read(const std::string& path, std::string& out, std::string* err = nullptr) {
        return read(path, out, files::USER_FILE_MAX_READ, err) == files::ReadStatus::Ok;
    }
    // Durable write: the file is fsynced before this returns true.
    virtual bool write(const std::string& path, std::string_view data, std::string* err = nullptr);
    // Durable copy of the bytes (within files::USER_FILE_MAX_READ), replacing `to`.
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
