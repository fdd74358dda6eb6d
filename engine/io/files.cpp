/*
 * Implements the path, file and folder helpers on POSIX calls. Reads and writes each go through
 * one shared loop, read_all or write_all, and both get their descriptor from open_regular, which
 * decides what may be opened and reports refusals. An Fd owns that descriptor until it leaves
 * scope. Deleting a tree works from open folder descriptors instead of full paths, so a subfolder
 * swapped for a link midway is not entered. No state is kept between calls; errno carries the
 * cause of a failure, so it is copied before steps that could change it.
 */
#include "engine/io/files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/log.hpp"

namespace eng::files {

namespace {

// Returns false so that a caller can report and leave in one statement. The code comes in as an
// argument because building the text may itself change errno.
bool fail(std::string* err, std::string_view what, const std::string& path, int e) {
    if (err) *err = std::string(what) + " " + path + ": " + std::strerror(e);
    return false;
}

// For failures that have no errno of their own, or whose text names two paths.
bool fail_msg(std::string* err, std::string msg) {
    if (err) *err = std::move(msg);
    return false;
}

// Sole owner of one descriptor, with -1 for none. Copying is deleted because two owners would
// close the same number twice, and the second close could hit a file opened since.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Close and report the error: a failed close can mean lost data on
    // network file systems.
    int close() {
        int r = fd_ >= 0 ? ::close(fd_) : 0;
        // Forgotten even when close fails, so the destructor does not close a number that may
        // already be in use again.
        fd_ = -1;
        return r;
    }

private:
    int fd_;
};

// A link shows up only in a mode taken without following, as lstat does; stat reports the target
// instead.
const char* kind_of(mode_t m) {
    if (S_ISDIR(m)) return "a folder";
    if (S_ISFIFO(m)) return "a FIFO";
    if (S_ISCHR(m)) return "a character device";
    if (S_ISBLK(m)) return "a block device";
    if (S_ISSOCK(m)) return "a socket";
    if (S_ISLNK(m)) return "a symbolic link";
    return "something other";
}

// A refusal for what is at the path: logged, put in *err, and left in errno
// for callers that report a code.
ReadStatus refuse(std::string* err, ReadStatus st, const std::string& msg, int code) {
    log_warning("files", msg);
    if (err) *err = msg;
    // Set last, since logging and copying the text may change errno.
    errno = code;
    return st;
}

// Opens a regular file without ever blocking: a FIFO with no writer (or, for
// writing, no reader) would hold open() until one comes. Anything else at the
// path is refused before a byte moves.
ReadStatus open_regular(const std::string& path, int flags, Links links, const char* verb, Fd& fd,
                        struct stat& st, std::string* err) {
    if (links == Links::Refuse) flags |= O_NOFOLLOW;
    // Mode 0644, less the umask, applies only when O_CREAT makes a new file. O_CLOEXEC keeps the
    // descriptor out of programs this process starts.
    int f = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
    if (f < 0) {
        // Saved first because the lstat and stat below, made to find out what is at the path,
        // overwrite errno.
        const int e = errno;
        bool there = ::lstat(path.c_str(), &st) == 0;
        const bool link = there && S_ISLNK(st.st_mode);
        // When links are followed the target's type is what counts, so st is filled again from it;
        // a dangling link turns there to false.
        if (link && links == Links::Follow) there = ::stat(path.c_str(), &st) == 0;
        // A read that follows a dangling link also ends here as Missing. With Links::Refuse the
        // same link is reported as Link, because open stops at the link itself.
        if (e == ENOENT || e == ENOTDIR) {
            fail(err, "open", path, e);
            errno = e;
            return ReadStatus::Missing;
        }
        // Systems differ in the code O_NOFOLLOW gives, and ELOOP can also come from looping links
        // in a parent folder, so lstat has to confirm that the last part of the path is a link.
        if (links == Links::Refuse && (e == ELOOP || e == EMLINK) && link)
            return refuse(err, ReadStatus::Link,
                          std::string(verb) + " " + path + ": refused, it is a symbolic link (not followed)", e);
        // Reached, for instance, when a FIFO with no reader is opened for writing: O_NONBLOCK
        // makes open fail with ENXIO instead of waiting. A folder is left to the plain error
        // below, such as EISDIR on a write.
        if (there && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode) && !S_ISDIR(st.st_mode))
            return refuse(err, ReadStatus::NotRegular,
                          std::string(verb) + " " + path + ": refused, it is " + kind_of(st.st_mode) +
                              ", not a regular file",
                          e);
        fail(err, "open", path, e);
        errno = e;
        return ReadStatus::Failed;
    }
    // From here the caller's Fd owns the descriptor, so the returns below need not close it.
    fd.reset(f);
    if (::fstat(f, &st) != 0) {
        const int e = errno;
        fail(err, "stat", path, e);
        errno = e;
        return ReadStatus::Failed;
    }
    // Some things open without an error, such as a folder for reading. The type is taken from the
    // descriptor, not the path, so it describes the very file that will be used.
    if (!S_ISREG(st.st_mode)) {
        fd.close();
        return refuse(err, ReadStatus::NotRegular,
                      std::string(verb) + " " + path + ": refused, it is " + kind_of(st.st_mode) +
                          ", not a regular file",
                      S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    }
    // A regular file never blocks; the flag goes so it cannot matter later.
    const int fl = ::fcntl(f, F_GETFL);
    if (fl >= 0) ::fcntl(f, F_SETFL, fl & ~O_NONBLOCK);
    return ReadStatus::Ok;
}

// Serves std::string and std::vector<uint8_t>, which share clear, reserve, size and a range
// insert. With a status other than Ok, out is left empty, so part of a file cannot be taken for
// the whole.
template <typename Buf>
ReadStatus read_all(const std::string& path, Buf& out, size_t max_bytes, Links links, std::string* err) {
    out.clear();
    auto too_large = [&] {
        out.clear();
        return refuse(err, ReadStatus::TooLarge,
                      "read " + path + ": refused, larger than " + std::to_string(max_bytes) + " bytes", EFBIG);
    };
    Fd fd;
    struct stat st {};
    const ReadStatus opened = open_regular(path, O_RDONLY, links, "read", fd, st, err);
    if (opened != ReadStatus::Ok) return opened;
    // The limit is inclusive: with max_bytes 100 a file of 100 bytes passes, and one of 101 is
    // refused before a byte is read.
    if (st.st_size > 0 && static_cast<uint64_t>(st.st_size) > max_bytes) return too_large();
    // The size only saves reallocations; the loop below reads to the end of the file whatever
    // fstat reported.
    if (st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    while (true) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            // A signal arrived before any byte was read, so the same read is repeated.
            if (errno == EINTR) continue;
            int e = errno;
            out.clear();
            fail(err, "read", path, e);
            errno = e;
            return ReadStatus::Failed;
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (out.size() + static_cast<size_t>(n) > max_bytes) return too_large();
        out.insert(out.end(), buf, buf + n);
    }
    return ReadStatus::Ok;
}

// O_TRUNC drops the old contents at the open, so a later failure leaves the file empty or partly
// written. A caller that must keep the old contents until the new ones are complete writes to
// another name and then calls rename.
bool write_all(const std::string& path, const char* data, size_t size, bool sync, Links links,
               std::string* err) {
    Fd fd;
    struct stat st {};
    if (open_regular(path, O_WRONLY | O_CREAT | O_TRUNC, links, "write", fd, st, err) != ReadStatus::Ok)
        return false;
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd.get(), data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(err, "write", path, errno);
        }
        // write may take fewer bytes than asked: if it takes 6 of 10, the next turn sends the
        // remaining 4 from data + 6.
        done += static_cast<size_t>(n);
    }
    if (sync && ::fsync(fd.get()) != 0) return fail(err, "fsync", path, errno);
    // Closed by hand because the destructor would drop the error.
    if (fd.close() != 0) return fail(err, "close", path, errno);
    return true;
}

// On failure errno still holds the cause, which callers read for their message.
bool stat_of(const std::string& path, struct stat& st, bool follow) {
    return (follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) == 0;
}

// Empties the folder open at dfd; never follows a symlink.
bool remove_inside(int dfd, const std::string& shown, int depth, std::string* err) {
    // The top folder has depth 0. Each level holds a descriptor and a stack frame while the deeper
    // ones run, so this limit bounds both.
    if (depth > 256) return fail_msg(err, "remove " + shown + ": folders nested too deep");
    // fdopendir takes over its descriptor and closedir closes it, so it gets a duplicate; dfd
    // stays usable for the calls relative to it below.
    int dup = ::dup(dfd);
    if (dup < 0) return fail(err, "open", shown, errno);
    DIR* d = ::fdopendir(dup);
    if (!d) {
        int e = errno;
        ::close(dup);
        return fail(err, "open", shown, e);
    }
    // Names are collected before anything is deleted, because removing entries during readdir
    // leaves it unspecified what the listing returns.
    std::vector<std::string> names;
    while (dirent* ent = ::readdir(d)) {
        std::string n = ent->d_name;
        if (n != "." && n != "..") names.push_back(n);
    }
    ::closedir(d);
    for (const auto& n : names) {
        std::string child = shown + "/" + n;
        struct stat st {};
        if (::fstatat(dfd, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            // Gone since the listing, which is the wanted result anyway.
            if (errno == ENOENT) continue;
            return fail(err, "stat", child, errno);
        }
        if (S_ISDIR(st.st_mode)) {
            // O_NOFOLLOW matters if the folder was replaced by a link after fstatat: the open then
            // fails instead of leading the deletion elsewhere.
            Fd sub(::openat(dfd, n.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (sub.get() < 0) return fail(err, "open", child, errno);
            if (!remove_inside(sub.get(), child, depth + 1, err)) return false;
            sub.close();
            // AT_REMOVEDIR removes only an empty folder, so this must follow the recursion, and it
            // fails if something was added meanwhile.
            if (::unlinkat(dfd, n.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
                return fail(err, "remove", child, errno);
        } else {
            if (::unlinkat(dfd, n.c_str(), 0) != 0 && errno != ENOENT) return fail(err, "remove", child, errno);
        }
    }
    return true;
}

}  // namespace

const char* read_status_name(ReadStatus s) {
    switch (s) {
        case ReadStatus::Ok: return "ok";
        case ReadStatus::Missing: return "missing";
        case ReadStatus::TooLarge: return "too large";
        case ReadStatus::Link: return "a link";
        case ReadStatus::NotRegular: return "no regular file";
        case ReadStatus::Failed: return "unreadable";
    }
    // Reached only by a value outside the enum. Without a default case, a compiler can warn when a
    // new status has no name here.
    return "?";
}

ReadStatus read_file(const std::string& path, std::string& out, size_t max_bytes, Links links, std::string* err) {
    return read_all(path, out, max_bytes, links, err);
}

ReadStatus read_file(const std::string& path, std::vector<uint8_t>& out, size_t max_bytes, Links links,
                     std::string* err) {
    return read_all(path, out, max_bytes, links, err);
}

// Folds every status but Ok into false; a caller that must tell a missing file from a refused one
// needs read_file.
bool read_text(const std::string& path, std::string& out, std::string* err, size_t max_bytes) {
    return read_all(path, out, max_bytes, Links::Follow, err) == ReadStatus::Ok;
}

bool read_bytes(const std::string& path, std::vector<uint8_t>& out, std::string* err, size_t max_bytes) {
    return read_all(path, out, max_bytes, Links::Follow, err) == ReadStatus::Ok;
}

// Does not fsync, so a power loss soon after a true result can still lose the data.
bool write_text(const std::string& path, std::string_view data, std::string* err) {
    return write_all(path, data.data(), data.size(), false, Links::Follow, err);
}

bool write_bytes(const std::string& path, const std::vector<uint8_t>& data, std::string* err) {
    return write_all(path, reinterpret_cast<const char*>(data.data()), data.size(), false, Links::Follow, err);
}

bool write_file_durable(const std::string& path, std::string_view data, std::string* err, Links links) {
    return write_all(path, data.data(), data.size(), true, links, err);
}

bool fsync_dir(const std::string& folder, std::string* err) {
    // parent_dir gives "" for a bare file name, so its result can be passed straight in and means
    // the current folder.
    std::string f = folder.empty() ? "." : folder;
    Fd fd(::open(f.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) return fail(err, "open", f, errno);
    // Some file systems cannot sync a folder; that is no failure of ours.
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != ENOTSUP) return fail(err, "fsync", f, errno);
    return true;
}

// A path that cannot be examined, for example for lack of permission on a parent, also counts as
// absent. The three tests below treat errors the same way.
bool exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat_of(path, st, false);
}

bool is_file(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat_of(path, st, true) && S_ISREG(st.st_mode);
}

bool is_dir(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat_of(path, st, true) && S_ISDIR(st.st_mode);
}

bool is_symlink(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat_of(path, st, false) && S_ISLNK(st.st_mode);
}

// Builds the path one part at a time and calls mkdir on each prefix. For "/a//b" cur starts as
// "/", becomes "/a", the empty part between the slashes is skipped, and "/a/b" comes last. Folders
// made before a failure stay.
bool make_dirs(const std::string& path, std::string* err) {
    if (path.empty()) return fail_msg(err, "make folder: empty path");
    if (is_dir(path)) return true;
    std::string cur;
    size_t i = 0;
    if (path[0] == '/') {
        cur = "/";
        i = 1;
    }
    while (i <= path.size()) {
        size_t slash = path.find('/', i);
        if (slash == std::string::npos) slash = path.size();
        std::string part = path.substr(i, slash - i);
        i = slash + 1;
        if (part.empty()) continue;
        if (!cur.empty() && cur.back() != '/') cur += '/';
        cur += part;
        // EEXIST is the normal case for parents already there, and covers another process making
        // the folder first.
        if (::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) return fail(err, "make folder", cur, errno);
    }
    // EEXIST is also what mkdir gives when a plain file has the name, so the end result is
    // checked.
    if (!is_dir(path)) return fail_msg(err, "make folder " + path + ": a file is in the way");
    return true;
}

bool list_dir(const std::string& path, std::vector<DirEntry>& out, std::string* err) {
    out.clear();
    DIR* d = ::opendir(path.c_str());
    if (!d) return fail(err, "open", path, errno);
    while (dirent* ent = ::readdir(d)) {
        std::string n = ent->d_name;
        if (n == "." || n == "..") continue;
        DirEntry e;
        e.name = n;
        struct stat st {};
        // An entry that cannot be examined, perhaps deleted since readdir, is still listed, with
        // all three flags false.
        if (::fstatat(::dirfd(d), n.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            e.is_symlink = S_ISLNK(st.st_mode);
            e.is_dir = S_ISDIR(st.st_mode);
            e.is_file = S_ISREG(st.st_mode);
        }
        out.push_back(std::move(e));
    }
    ::closedir(d);
    std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return true;
}

// A missing path is a failure here, unlike in remove_tree. lstat is used so that a link to a
// folder counts as a link and can be unlinked.
bool remove_file(const std::string& path, std::string* err) {
    struct stat st {};
    if (!stat_of(path, st, false)) return fail(err, "remove", path, errno);
    if (S_ISDIR(st.st_mode)) return fail_msg(err, "remove " + path + ": is a folder");
    if (::unlink(path.c_str()) != 0) return fail(err, "remove", path, errno);
    return true;
}

bool remove_dir(const std::string& path, std::string* err) {
    struct stat st {};
    if (!stat_of(path, st, false)) return fail(err, "remove", path, errno);
    if (!S_ISDIR(st.st_mode)) return fail_msg(err, "remove " + path + ": not a folder");
    if (::rmdir(path.c_str()) != 0) return fail(err, "remove", path, errno);
    return true;
}

// Empties the folder through remove_inside, then removes the folder itself. It stops at the first
// failure, and what was deleted by then stays deleted.
bool remove_tree(const std::string& path, std::string* err) {
    struct stat st {};
    if (!stat_of(path, st, false)) {
        if (errno == ENOENT) return true;
        return fail(err, "remove", path, errno);
    }
    if (!S_ISDIR(st.st_mode)) return remove_file(path, err);
    // Fails if the path has become a link since the check above.
    Fd fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) return fail(err, "open", path, errno);
    if (!remove_inside(fd.get(), path, 0, err)) return false;
    fd.close();
    if (::rmdir(path.c_str()) != 0 && errno != ENOENT) return fail(err, "remove", path, errno);
    return true;
}

// Holds the whole file in memory and opens the target only after the read succeeded, so a missing
// or oversized source leaves `to` untouched. Only bytes are copied: a new target gets the default
// mode, not the source's.
bool copy_file(const std::string& from, const std::string& to, std::string* err, bool durable, Links links,
               size_t max_bytes) {
    std::string data;
    if (read_all(from, data, max_bytes, links, err) != ReadStatus::Ok) return false;
    return write_all(to, data.data(), data.size(), durable, links, err);
}

// There is no fall-back to copying, so a move to another file system fails and leaves `from` in
// place.
bool rename(const std::string& from, const std::string& to, std::string* err) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        int e = errno;
        return fail_msg(err, "rename " + from + " to " + to + ": " + std::strerror(e));
    }
    return true;
}

// Follows links. A folder gives -1 too, so -1 does not prove that nothing is there, and an empty
// file gives 0.
int64_t file_size(const std::string& path) {
    struct stat st {};
    if (!stat_of(path, st, true) || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

int64_t modified_time_ms(const std::string& path) {
    struct stat st {};
    if (!stat_of(path, st, true)) return -1;
    // Nanoseconds are cut down to whole milliseconds: 12 s and 345678901 ns give 12000 + 345 =
    // 12345.
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
}

// Puts exactly one slash at the seam when both parts hold text: "a/" and "/b" give "a/b". A
// leading slash in b therefore does not make the result absolute, unless a is empty and b is
// returned as it is.
std::string join(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    std::string out(a);
    if (out.back() != '/') out += '/';
    while (!b.empty() && b.front() == '/') b.remove_prefix(1);
    out += b;
    return out;
}

// Trailing slashes are dropped first, so "/a/b/" gives "/a". "/a" gives "/", as does "/" itself,
// since the loop keeps the last character.
std::string parent_dir(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    size_t s = path.rfind('/');
    if (s == std::string_view::npos) return {};
    if (s == 0) return "/";
    return std::string(path.substr(0, s));
}

// "/a/b/" gives "b", a bare name gives itself, and "/" gives an empty string.
std::string file_name(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    size_t s = path.rfind('/');
    return std::string(s == std::string_view::npos ? path : path.substr(s + 1));
}

}  // namespace eng::files
