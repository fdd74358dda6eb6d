/*
 * Each overridden call here asks hit() whether a configured fault applies, then either fakes the
 * outcome or forwards to inner_, and finishes in note(), which adds one journal line. Faults are
 * queued beforehand through fail(), tear_writes() and corrupt_reads(). The call counters and each
 * fault's own count advance inside hit(), so an operation must ask it exactly once.
 */
#include "testing/faulty_file_ops.hpp"

namespace eng {

namespace {
// The result is false on every path, so callers can hand it straight to note() as the outcome and
// fill err in the same expression.
bool injected(std::string* err, FileStep step, const std::string& path) {
    if (err) *err = std::string(FileOps::step_name(step)) + " " + path + ": injected failure";
    return false;
}
}  // namespace

void FaultyFileOps::fail(FileStep step, int nth, std::string path_part) {
    faults_.push_back({step, Kind::Fail, nth, std::move(path_part)});
}

void FaultyFileOps::tear_writes(int nth, std::string path_part) {
    faults_.push_back({FileStep::Write, Kind::Tear, nth, std::move(path_part)});
}

void FaultyFileOps::corrupt_reads(int nth, std::string path_part) {
    faults_.push_back({FileStep::Read, Kind::Corrupt, nth, std::move(path_part)});
}

// The returned pointer points into faults_, so it holds only until that vector changes. When
// several faults match, the one added first wins.
const FaultyFileOps::Fault* FaultyFileOps::hit(FileStep step, const std::string& a, const std::string& b) {
    ++calls_[static_cast<int>(step)];
    const Fault* found = nullptr;
    for (auto& f : faults_) {
        if (f.step != step) continue;
        // An empty part matches any path. Operations with one path leave b empty, and then only a
        // is searched.
        if (!f.part.empty() && a.find(f.part) == std::string::npos &&
            (b.empty() || b.find(f.part) == std::string::npos))
            continue;
        // Counting goes on after a fault was found, so each fault keeps its own tally. With
        // fail(Write, 2) and tear_writes(1), the first write tears and the second fails.
        ++f.seen;
        if (!found && (f.nth == 0 || f.nth == f.seen)) found = &f;
    }
    return found;
}

bool FaultyFileOps::note(FileStep step, const std::string& what, bool ok) {
    journal_.push_back(std::string(step_name(step)) + " " + what + (ok ? "" : " FAILED"));
    return ok;
}

files::ReadStatus FaultyFileOps::read(const std::string& path, std::string& out, size_t max_bytes,
                                       std::string* err) {
    const Fault* f = hit(FileStep::Read, path);
    if (f && f->kind == Kind::Fail) {
        out.clear();
        note(FileStep::Read, path, injected(err, FileStep::Read, path));
        return files::ReadStatus::Failed;
    }
    const files::ReadStatus st = inner_.read(path, out, max_bytes, err);
    const bool ok = st == files::ReadStatus::Ok;
    // Only a read that really succeeded is altered. XOR with a nonzero value changes the byte
    // whatever it was: 0x41 becomes 0x1b, and the length stays the same.
    if (ok && f && f->kind == Kind::Corrupt) {
        if (out.empty())
            out.push_back('?');
        else
            out.back() = static_cast<char>(out.back() ^ 0x5a);
    }
    note(FileStep::Read, path, ok);
    return st;
}

bool FaultyFileOps::write(const std::string& path, std::string_view data, std::string* err) {
    const Fault* f = hit(FileStep::Write, path);
    if (f && f->kind == Kind::Fail) return note(FileStep::Write, path, injected(err, FileStep::Write, path));
    if (f && f->kind == Kind::Tear) {
        // The half rounds down: 5 bytes store 2, and 1 byte stores none. The inner result is not
        // looked at, so the journal line carries no FAILED.
        inner_.write(path, data.substr(0, data.size() / 2), err);
        return note(FileStep::Write, path, true);
    }
    return note(FileStep::Write, path, inner_.write(path, data, err));
}

bool FaultyFileOps::copy(const std::string& from, const std::string& to, std::string* err) {
    std::string what = from + " -> " + to;
    // No check of the kind is needed: Tear is only ever queued for writes and Corrupt for reads,
    // so a hit here means Fail.
    if (hit(FileStep::Copy, from, to)) return note(FileStep::Copy, what, injected(err, FileStep::Copy, what));
    return note(FileStep::Copy, what, inner_.copy(from, to, err));
}

bool FaultyFileOps::rename(const std::string& from, const std::string& to, std::string* err) {
    std::string what = from + " -> " + to;
    if (hit(FileStep::Rename, from, to))
        return note(FileStep::Rename, what, injected(err, FileStep::Rename, what));
    return note(FileStep::Rename, what, inner_.rename(from, to, err));
}

bool FaultyFileOps::remove(const std::string& path, std::string* err) {
    if (hit(FileStep::Remove, path)) return note(FileStep::Remove, path, injected(err, FileStep::Remove, path));
    return note(FileStep::Remove, path, inner_.remove(path, err));
}

bool FaultyFileOps::sync_dir(const std::string& folder, std::string* err) {
    if (hit(FileStep::SyncDir, folder))
        return note(FileStep::SyncDir, folder, injected(err, FileStep::SyncDir, folder));
    return note(FileStep::SyncDir, folder, inner_.sync_dir(folder, err));
}

bool FaultyFileOps::make_dirs(const std::string& folder, std::string* err) {
    if (hit(FileStep::MakeDirs, folder))
        return note(FileStep::MakeDirs, folder, injected(err, FileStep::MakeDirs, folder));
    return note(FileStep::MakeDirs, folder, inner_.make_dirs(folder, err));
}

}  // namespace eng
