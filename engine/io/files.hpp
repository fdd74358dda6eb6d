#pragma once
// File and folder operations. Nothing here throws: every call returns
// false / empty / -1 on failure and, where it takes one, fills *err with a
// short reason ("open /x/y: No such file or directory").
//
// Files are opened without blocking and only regular files are read or
// written: a FIFO, a device or a socket at a path is refused at once instead
// of hanging the program or feeding it endless bytes. A read refused for what
// is at the path (a link where links are refused, anything but a regular
// file, a file over the limit) is also logged, naming the path, since that is
// never a routine miss.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng::files {

// Read limits; each caller passes the one that fits what it reads.
// Assets and the engine's own files:
constexpr size_t DEFAULT_MAX_READ = 256u << 20;
// A file the user's data folder holds (settings, saves). Real ones stay far
// below this; one beyond it is damaged or hostile, and reading and parsing
// it would stall the start for seconds.
constexpr size_t USER_FILE_MAX_READ = 16u << 20;

// What a read found, so a caller can tell a file that is not there from one
// that is there but must not or cannot be read.
enum class ReadStatus {
    Ok,
    Missing,     // nothing at the path
    TooLarge,    // a regular file over the caller's limit, left unread
    Link,        // a symbolic link where links are refused, not followed
    NotRegular,  // a folder, FIFO, device or socket, left unread
    Failed,      // there, but opening or reading it failed
};
const char* read_status_name(ReadStatus s);

// Whether a symbolic link at the path itself (not at a folder above it) is
// followed. A user's data file is read and written with Refuse, so a link
// planted there can neither show another file's bytes as the user's nor
// have them overwritten.
enum class Links { Follow, Refuse };

ReadStatus read_file(const std::string& path, std::string& out, size_t max_bytes, Links links,
                     std::string* err = nullptr);
ReadStatus read_file(const std::string& path, std::vector<uint8_t>& out, size_t max_bytes, Links links,
                     std::string* err = nullptr);

// read_file following links; true when it read.
bool read_text(const std::string& path, std::string& out, std::string* err = nullptr,
               size_t max_bytes = DEFAULT_MAX_READ);
bool read_bytes(const std::string& path, std::vector<uint8_t>& out, std::string* err = nullptr,
                size_t max_bytes = DEFAULT_MAX_READ);

// Plain write: create or truncate, write everything, close.
bool write_text(const std::string& path, std::string_view data, std::string* err = nullptr);
bool write_bytes(const std::string& path, const std::vector<uint8_t>& data, std::string* err = nullptr);
// Like write_text, then fsync the file before closing, so the bytes are on
// the disk when it returns true. Pair with fsync_dir of the folder after a
// rename to make the new name durable too.
bool write_file_durable(const std::string& path, std::string_view data, std::string* err = nullptr,
                        Links links = Links::Follow);
bool fsync_dir(const std::string& folder, std::string* err = nullptr);

bool exists(const std::string& path);  // anything, a dangling symlink included
bool is_file(const std::string& path);  // regular file (following symlinks)
bool is_dir(const std::string& path);   // folder (following symlinks)
bool is_symlink(const std::string& path);

// Creates the folder and every missing parent; true when it exists afterwards.
bool make_dirs(const std::string& path, std::string* err = nullptr);

struct DirEntry {
    std::string name;
    bool is_dir = false;
    bool is_file = false;
    bool is_symlink = false;
};
// Entries of a folder sorted by name, without "." and "..". Symlinks are
// reported as such and not followed.
bool list_dir(const std::string& path, std::vector<DirEntry>& out, std::string* err = nullptr);

// Removes a file or a symlink (never a folder).
bool remove_file(const std::string& path, std::string* err = nullptr);
// Removes an empty folder.
bool remove_dir(const std::string& path, std::string* err = nullptr);
// Removes a folder and everything in it. Symlinks inside are removed as
// links; their targets are never touched, and a symlink given as `path` is
// only unlinked. True when nothing is left at `path`.
bool remove_tree(const std::string& path, std::string* err = nullptr);

// Copies the bytes of a file of at most max_bytes, replacing `to`. With
// durable the copy is fsynced before it returns; with Links::Refuse neither
// end may be a link.
bool copy_file(const std::string& from, const std::string& to, std::string* err = nullptr,
               bool durable = false, Links links = Links::Follow, size_t max_bytes = DEFAULT_MAX_READ);
// Atomic rename on one file system; replaces `to` when it exists.
bool rename(const std::string& from, const std::string& to, std::string* err = nullptr);

// Size in bytes, or -1.
int64_t file_size(const std::string& path);
// Last modification as Unix time in milliseconds, or -1.
int64_t modified_time_ms(const std::string& path);

// Path text helpers (no file system access).
std::string join(std::string_view a, std::string_view b);
std::string parent_dir(std::string_view path);  // "" for a bare name
std::string file_name(std::string_view path);

}  // namespace eng::files
