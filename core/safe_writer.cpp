#include "core/safe_writer.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <source_location>

#include "engine/core/log.hpp"
#include "engine/io/config_file.hpp"
#include "engine/io/file_ops.hpp"
#include "engine/io/files.hpp"

using eng::ConfigFile;

// The engine reads and copies a data file within a limit of its own; it must
// never refuse a file the game takes.
static_assert(GAME_FILE_MAX_BYTES <= eng::files::USER_FILE_MAX_READ);

namespace {

template <typename... A>
std::string fmt(const char* f, const A&... a) {
    char buf[1024];
    std::snprintf(buf, sizeof buf, f, a...);
    return buf;
}

// The reason code of a failed step: the system's when it left one.
int err_code() { return errno != 0 ? errno : 1; }

void log_err(const std::string& m, const std::source_location& at = std::source_location::current()) {
    eng::log::error(m, at);
}
void log_warn(const std::string& m, const std::source_location& at = std::source_location::current()) {
    eng::log::warning(m, at);
}

// What is found at a path.
enum class Found {
    Missing,
    Whole,     // reads, holds its section and its last key
    Unended,   // reads and holds its section, but not its last key
    Damaged,   // anything else that is there
};

struct Look {
    Found found = Found::Missing;
    std::string why;    // what is wrong, for Unended and Damaged
    std::string text;   // the bytes read, for Whole and Unended
};

// Looks at the file without following a link or opening anything but a
// plain file within the size limit; cf holds its data when it reads.
Look look_at(const std::string& p, const FileForm& form, eng::FileOps& ops, ConfigFile& cf) {
    using eng::files::ReadStatus;
    cf.clear();
    if (!ops.exists(p)) return {};
    std::string text;
    switch (ops.read(p, text, GAME_FILE_MAX_BYTES)) {
        case ReadStatus::Ok: break;
        case ReadStatus::Missing: return {};
        case ReadStatus::TooLarge: return {Found::Damaged, fmt("lebih dari %zu byte", GAME_FILE_MAX_BYTES), {}};
        case ReadStatus::Link: return {Found::Damaged, "tautan, tidak diikuti", {}};
        // A folder, or a FIFO whose read would wait for a writer forever.
        case ReadStatus::NotRegular: return {Found::Damaged, "bukan berkas biasa", {}};
        case ReadStatus::Failed: return {Found::Damaged, "tidak terbaca", {}};
    }
    if (!cf.parse(text)) return {Found::Damaged, "tidak terbaca", {}};
    if (!form.section.empty() && !cf.has_section(form.section)) {
        cf.clear();
        return {Found::Damaged, "bagian [" + form.section + "] tidak ada", {}};
    }
    if (!form.end_key.empty() && !cf.find_value(form.end_section, form.end_key))
        return {Found::Unended, "terpotong: kunci terakhirnya (" + form.end_key + ") tidak ada", std::move(text)};
    return {Found::Whole, {}, std::move(text)};
}

// A file in place without its last key is good only when its backup lacks
// the key too: both are of a form from before the key was written. While the
// backup has it, the file was cut off at a line end, and every key after the
// cut would load as its default.
bool good_in_place(Look& in_place, const std::string& path, const FileForm& form, eng::FileOps& ops) {
    if (in_place.found == Found::Whole) return true;
    if (in_place.found != Found::Unended) return false;
    ConfigFile backup;
    if (look_at(path + ".bak", form, ops, backup).found == Found::Unended) return true;
    in_place.found = Found::Damaged;
    return false;
}

// The number of a kept-aside copy's name ("save.cfg.corrupt-12" -> 12), or -1.
long copy_number(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 9 || name.compare(0, prefix.size(), prefix))
        return -1;
    long n = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

}  // namespace

eng::FileOps& SafeWriter::ops() const { return ops_ ? *ops_ : eng::FileOps::system(); }

std::vector<std::string> SafeWriter::damaged_copies(const std::string& path) {
    const std::string folder = eng::files::parent_dir(path);
    const std::string prefix = eng::files::file_name(path) + ".corrupt-";
    std::vector<eng::files::DirEntry> entries;
    std::vector<std::pair<long, std::string>> found;
    if (eng::files::list_dir(folder.empty() ? "." : folder, entries))
        for (const auto& e : entries)
            if (const long n = copy_number(e.name, prefix); n >= 0)
                found.emplace_back(n, folder.empty() ? e.name : eng::files::join(folder, e.name));
    std::sort(found.begin(), found.end());
    std::vector<std::string> out;
    for (auto& f : found) out.push_back(std::move(f.second));
    return out;
}

std::string SafeWriter::_keep_aside(const std::string& path) {
    eng::FileOps& ops = this->ops();
    std::vector<std::string> copies = damaged_copies(path);
    const std::string prefix = eng::files::file_name(path) + ".corrupt-";
    const long last = copies.empty() ? 0 : copy_number(eng::files::file_name(copies.back()), prefix);
    const std::string aside = path + ".corrupt-" + std::to_string(last + 1);
    // A rename moves the file itself: a link stays a link and is never
    // followed, so no other file's bytes land in the data folder.
    if (!ops.rename(path, aside)) return "";
    copies.push_back(aside);
    while (copies.size() > size_t(KEEP_DAMAGED)) {
        ops.remove(copies.front());
        copies.erase(copies.begin());
    }
    return aside;
}

bool SafeWriter::write(const ConfigFile& cf, const std::string& path) {
    eng::FileOps& ops = this->ops();
    const std::string tmp = path + ".tmp";
    const std::string bak = path + ".bak";
    const std::string bak_tmp = bak + ".tmp";
    const FileForm form = this->form(path, &cf);
    const std::string folder = eng::files::parent_dir(path);
    bool lossless = true;
    const std::string text = cf.to_text(&lossless);
    // A value the file cannot hold (a non-finite number) is written as null
    // and loads as its default; the save itself must still go through.
    if (!lossless) log_warn(fmt("SIMPAN: nilai tak terhingga di %s ditulis sebagai null", path.c_str()));
    // A text the reader would refuse must not replace one it takes.
    if (text.size() > GAME_FILE_MAX_BYTES) {
        log_err(fmt("SIMPAN GAGAL: %s akan lebih dari %zu byte", path.c_str(), GAME_FILE_MAX_BYTES));
        return false;
    }
    // Every failed step leaves nothing of its own behind: a stale temporary
    // file would be taken by a later load that finds nothing else.
    auto fail = [&](const std::string& line, const std::source_location at = std::source_location::current()) {
        log_err(line, at);
        ops.remove(tmp);
        return false;
    };

    // A link where the temporary files go would be written through, into
    // whatever file it points at; it is removed, so they are always our own.
    // (The backup itself is only ever renamed over, which replaces a link.)
    for (const std::string* p : {&tmp, &bak_tmp})
        if (eng::files::is_symlink(*p)) ops.remove(*p);
    // 1. The new text goes to the temporary file (fsynced by the write).
    errno = 0;
    if (!ops.write(tmp, text)) return fail(fmt("SIMPAN GAGAL (%s): kode %d", tmp.c_str(), err_code()));
    // 2. It must read back as the very bytes that were written, so a short or
    // garbled write never replaces a good file.
    {
        std::string back;
        ConfigFile check;
        if (!ops.read(tmp, back) || back != text || !check.parse(back) ||
            (!form.section.empty() && !check.has_section(form.section)))
            return fail(fmt("SIMPAN GAGAL: hasil tulis tidak terbaca ulang (%s)", tmp.c_str()));
    }
    // The temporary file's name must be on the disk before it replaces the
    // old one; a folder that cannot be synced is noted, not fatal.
    errno = 0;
    if (!folder.empty() && !ops.sync_dir(folder))
        log_warn(fmt("SIMPAN: folder %s tidak bisa disinkronkan (kode %d)", folder.c_str(), err_code()));
    // 3. A good file in place becomes the backup, written aside and renamed,
    // so a failure part-way never leaves a partial backup in place of the
    // last good one. A damaged one is renamed aside instead: the backup keeps
    // the last good text, and the damaged bytes stay for a look.
    {
        ConfigFile old;
        Look in_place = look_at(path, form, ops, old);
        if (good_in_place(in_place, path, form, ops)) {
            errno = 0;
            std::string back;
            bool ok = ops.write(bak_tmp, in_place.text) && ops.read(bak_tmp, back) && back == in_place.text &&
                      ops.rename(bak_tmp, bak);
            if (!ok) {
                const int code = err_code();
                ops.remove(bak_tmp);
                return fail(fmt("SIMPAN GAGAL: cadangan %s tidak bisa dibuat (kode %d)", bak.c_str(), code));
            }
        } else if (in_place.found == Found::Damaged) {
            errno = 0;
            const std::string aside = _keep_aside(path);
            if (aside.empty())
                return fail(fmt("SIMPAN GAGAL: %s rusak dan tidak bisa disisihkan (kode %d)", path.c_str(), err_code()));
            log_warn(fmt("Simpanan %s tidak utuh (%s), disisihkan sebagai %s", path.c_str(), in_place.why.c_str(),
                         aside.c_str()));
        }
    }
    // 4. The rename replaces the file in one step. One that fails is tried
    // once more; the file in place stays until its replacement is there.
    errno = 0;
    if (!ops.rename(tmp, path)) {
        errno = 0;
        if (!ops.rename(tmp, path))
            return fail(fmt("SIMPAN GAGAL: tidak bisa mengganti %s (kode %d)", path.c_str(), err_code()));
    }
    if (!folder.empty() && !ops.sync_dir(folder))
        log_warn(fmt("SIMPAN: folder %s tidak bisa disinkronkan (kode %d)", folder.c_str(), err_code()));
    return true;
}

bool SafeWriter::load(ConfigFile& cf, const std::string& path) {
    eng::FileOps& ops = this->ops();
    const FileForm form = this->form(path, nullptr);
    Look in_place = look_at(path, form, ops, cf);
    if (good_in_place(in_place, path, form, ops)) return true;
    cf.clear();
    // The file stays where it is until a save replaces it; the writer then
    // keeps it aside under a name of its own.
    if (in_place.found == Found::Damaged)
        log_warn(fmt("Simpanan %s tidak utuh (%s)", path.c_str(), in_place.why.c_str()));
    // A fall-back is taken only whole: a first save killed part-way leaves a
    // temporary file that parses yet holds only the keys before the cut.
    const struct {
        const char* suffix;
        const char* taken;
    } fallbacks[] = {
        {".bak", "Simpanan %s rusak, memakai cadangan .bak"},
        {".tmp", "Simpanan %s tidak ada, memakai .tmp"},
    };
    for (const auto& f : fallbacks) {
        const std::string p = path + f.suffix;
        const Look l = look_at(p, form, ops, cf);
        if (l.found == Found::Whole) {
            log_warn(fmt(f.taken, path.c_str()));
            return true;
        }
        cf.clear();
        if (l.found != Found::Missing) log_warn(fmt("Simpanan %s tidak utuh (%s)", p.c_str(), l.why.c_str()));
    }
    return false;
}
