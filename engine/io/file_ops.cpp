/*
 * Forwards each file operation to the matching function in files and fixes the policy arguments on
 * the way, so callers do not choose them. Reads, writes and copies refuse links; failures come
 * back through the return value, with the reason in *err.
 */
#include "engine/io/file_ops.hpp"

#include "engine/io/files.hpp"

namespace eng {

FileOps& FileOps::system() {
    // Created on first use and shared by all callers.
    static FileOps ops;
    return ops;
}

const char* FileOps::step_name(FileStep s) {
    switch (s) {
        case FileStep::Read: return "read";
        case FileStep::Write: return "write";
        case FileStep::Copy: return "copy";
        case FileStep::Rename: return "rename";
        case FileStep::Remove: return "remove";
        case FileStep::SyncDir: return "sync_dir";
        case FileStep::MakeDirs: return "make_dirs";
    }
    // Reached only by a value outside the cases above; the switch has no default, so compilers can
    // warn when a new step lacks a name.
    return "?";
}

files::ReadStatus FileOps::read(const std::string& path, std::string& out, size_t max_bytes, std::string* err) {
    return files::read_file(path, out, max_bytes, files::Links::Refuse, err);
}

bool FileOps::write(const std::string& path, std::string_view data, std::string* err) {
    return files::write_file_durable(path, data, err, files::Links::Refuse);
}

bool FileOps::copy(const std::string& from, const std::string& to, std::string* err) {
    // The source is read under the same size cap that ConfigFile::load uses by default.
    return files::copy_file(from, to, err, true, files::Links::Refuse, files::USER_FILE_MAX_READ);
}

bool FileOps::rename(const std::string& from, const std::string& to, std::string* err) {
    return files::rename(from, to, err);
}

bool FileOps::remove(const std::string& path, std::string* err) { return files::remove_file(path, err); }

bool FileOps::sync_dir(const std::string& folder, std::string* err) { return files::fsync_dir(folder, err); }

bool FileOps::make_dirs(const std::string& folder, std::string* err) { return files::make_dirs(folder, err); }

bool FileOps::exists(const std::string& path) { return files::exists(path); }

}  // namespace eng
