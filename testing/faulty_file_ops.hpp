#pragma once
// FileOps for tests: passes every call to an inner FileOps, except the ones
// told to go wrong. Lets a test break a safe writer at each of its steps:
//
//   FaultyFileOps ops;
//   ops.fail(FileStep::Rename);                 // every rename fails
//   ops.fail(FileStep::Write, 2);               // only the 2nd write fails
//   ops.tear_writes(1, ".tmp");                 // half written, reported fine
//   ops.corrupt_reads(0, "save.cfg.tmp");       // read-back sees other bytes
#include <string>
#include <vector>

#include "engine/io/file_ops.hpp"

namespace eng {

class FaultyFileOps : public FileOps {
public:
    explicit FaultyFileOps(FileOps& inner = FileOps::system()) : inner_(inner) {}

    // The nth matching call (1-based; 0 = every one) of `step` whose path
    // (for copy and rename: either path) contains path_part fails, doing nothing.
    void fail(FileStep step, int nth = 0, std::string path_part = {});
    // Matching writes store only the first half of the data yet report success.
    void tear_writes(int nth = 0, std::string path_part = {});
    // Matching reads succeed but hand back the data with its last byte changed
    // (or one byte when the file is empty).
    void corrupt_reads(int nth = 0, std::string path_part = {});
    void clear_faults() { faults_.clear(); }

    int calls(FileStep step) const { return calls_[static_cast<int>(step)]; }
    // One line per call in order: "write /p/save.cfg.tmp", "rename /a -> /b";
    // a failed call ends in " FAILED".
    const std::vector<std::string>& journal() const { return journal_; }

    using FileOps::read;
    files::ReadStatus read(const std::string& path, std::string& out, size_t max_bytes,
                           std::string* err = nullptr) override;
    bool write(const std::string& path, std::string_view data, std::string* err = nullptr) override;
    bool copy(const std::string& from, const std::string& to, std::string* err = nullptr) override;
    bool rename(const std::string& from, const std::string& to, std::string* err = nullptr) override;
    bool remove(const std::string& path, std::string* err = nullptr) override;
    bool sync_dir(const std::string& folder, std::string* err = nullptr) override;
    bool make_dirs(const std::string& folder, std::string* err = nullptr) override;
    bool exists(const std::string& path) override { return inner_.exists(path); }

private:
    enum class Kind { Fail, Tear, Corrupt };
    struct Fault {
        FileStep step;
        Kind kind;
        int nth;
        std::string part;
        int seen = 0;
    };
    // The fault that hits this call, if any; counts matching calls.
    const Fault* hit(FileStep step, const std::string& a, const std::string& b = {});
    bool note(FileStep step, const std::string& what, bool ok);

    FileOps& inner_;
    std::vector<Fault> faults_;
    int calls_[7] = {};
    std::vector<std::string> journal_;
};

}  // namespace eng
