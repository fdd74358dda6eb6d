#include "core/safe_writer.hpp"

#include <cerrno>
#include <cstdio>
#include <source_location>

#include "engine/core/log.hpp"
#include "engine/io/config_file.hpp"
#include "engine/io/file_ops.hpp"
#include "engine/io/files.hpp"

using eng::ConfigFile;

namespace {

std::string fmt(const char* f, const std::string& a) {
    char buf[1024];
    std::snprintf(buf, sizeof buf, f, a.c_str());
    return buf;
}

std::string fmt(const char* f, const std::string& a, int code) {
    char buf[1024];
    std::snprintf(buf, sizeof buf, f, a.c_str(), code);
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

// Parses text and checks that it holds the file's own section.
bool readable(const std::string& text, const std::string& need, ConfigFile& out) {
    if (!out.parse(text)) return false;
    if (!need.empty() && !out.has_section(need)) {
        out.clear();
        return false;
    }
    return true;
}

// Every save ends with its version key. A save that parses but lacks it while
// its backup has it was cut off at a line end: every key after the cut would
// load as its default, so it counts as damaged. Older saves, whose backups
// lack the key too, load as they are.
bool cut_short(const ConfigFile& file, const FileForm& form, const std::string& bak, eng::FileOps& ops) {
    if (form.end_key.empty() || file.find_value(form.end_section, form.end_key)) return false;
    std::string text;
    ConfigFile backup;
    return ops.exists(bak) && ops.read(bak, text) && readable(text, form.section, backup) &&
           backup.find_value(form.end_section, form.end_key) != nullptr;
}

}  // namespace

eng::FileOps& SafeWriter::ops() const { return ops_ ? *ops_ : eng::FileOps::system(); }

bool SafeWriter::write(const ConfigFile& cf, const std::string& path) {
    eng::FileOps& ops = this->ops();
    const std::string tmp = path + ".tmp";
    const std::string bak = path + ".bak";
    const FileForm form = this->form(path);
    const std::string& need = form.section;
    const std::string folder = eng::files::parent_dir(path);
    bool lossless = true;
    const std::string text = cf.to_text(&lossless);
    // A value the file cannot hold (a non-finite number) is written as null
    // and loads as its default; the save itself must still go through.
    if (!lossless) log_warn(fmt("SIMPAN: nilai tak terhingga di %s ditulis sebagai null", path));

    // A link where the temporary or the backup goes would be written
    // through, into whatever file it points at; it is removed, so both are
    // always our own files.
    for (const std::string* p : {&tmp, &bak})
        if (eng::files::is_symlink(*p)) ops.remove(*p);
    // 1. The new text goes to the temporary file (fsynced by the write).
    errno = 0;
    if (!ops.write(tmp, text)) {
        log_err(fmt("SIMPAN GAGAL (%s): kode %d", tmp, err_code()));
        return false;
    }
    // 2. It must read back as the very bytes that were written, so a short or
    // garbled write never replaces a good file.
    {
        std::string back;
        ConfigFile check;
        if (!ops.read(tmp, back) || back != text || !readable(back, need, check)) {
            log_err(fmt("SIMPAN GAGAL: hasil tulis tidak terbaca ulang (%s)", tmp));
            ops.remove(tmp);
            return false;
        }
    }
    // The temporary file's name must be on the disk before it replaces the
    // old one; a folder that cannot be synced is noted, not fatal.
    errno = 0;
    if (!folder.empty() && !ops.sync_dir(folder))
        log_warn(fmt("SIMPAN: folder %s tidak bisa disinkronkan (kode %d)", folder, err_code()));
    // 3. The current file becomes the backup only when it is itself good, so
    // the backup always keeps the last readable text.
    if (ops.exists(path)) {
        std::string cur;
        ConfigFile old;
        if (ops.read(path, cur) && readable(cur, need, old) && !cut_short(old, form, bak, ops)) {
            errno = 0;
            if (!ops.copy(path, bak)) {
                log_err(fmt("SIMPAN GAGAL: cadangan %s tidak bisa dibuat (kode %d)", bak, err_code()));
                return false;
            }
        }
    }
    // 4. The rename replaces the file in one step.
    errno = 0;
    if (!ops.rename(tmp, path)) {
        ops.remove(path);
        errno = 0;
        if (!ops.rename(tmp, path)) {
            log_err(fmt("SIMPAN GAGAL: tidak bisa mengganti %s (kode %d)", path, err_code()));
            return false;
        }
    }
    if (!folder.empty() && !ops.sync_dir(folder))
        log_warn(fmt("SIMPAN: folder %s tidak bisa disinkronkan (kode %d)", folder, err_code()));
    return true;
}

bool SafeWriter::load(ConfigFile& cf, const std::string& path) {
    eng::FileOps& ops = this->ops();
    const FileForm form = this->form(path);
    const std::string& need = form.section;
    auto try_read = [&](const std::string& p) {
        std::string text;
        if (!ops.exists(p) || !ops.read(p, text)) return false;
        return readable(text, need, cf);
    };
    if (try_read(path)) {
        if (!cut_short(cf, form, path + ".bak", ops)) return true;
        log_warn(fmt("Simpanan %s terpotong: kunci terakhirnya (version) tidak ada", path));
        cf.clear();
    }
    // A file that is there but does not read is kept aside once, so the next
    // save (which will not back it up) cannot destroy the only copy of it.
    if (ops.exists(path)) {
        std::string damaged, kept;
        const std::string aside = path + ".corrupt";
        if (eng::files::is_symlink(aside)) ops.remove(aside);
        if (ops.read(path, damaged) && !(ops.exists(aside) && ops.read(aside, kept) && kept == damaged)) {
            if (ops.write(aside, damaged)) log_warn(fmt("Simpanan %s tidak terbaca, disimpan sebagai .corrupt", path));
        }
    }
    if (try_read(path + ".bak")) {
        log_warn(fmt("Simpanan %s rusak, memakai cadangan .bak", path));
        return true;
    }
    if (try_read(path + ".tmp")) {
        log_warn(fmt("Simpanan %s tidak ada, memakai .tmp", path));
        return true;
    }
    cf.clear();
    return false;
}
