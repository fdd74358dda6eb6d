/*
 * Draws bytes from the kernel, first with getrandom and then from /dev/urandom for whatever is
 * still lacking. The integer and hex functions build on that one fill routine but treat failure
 * differently: the integer falls back to a clock value, the hex text comes back empty.
 */
#include "engine/os/random_bytes.hpp"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <vector>

namespace eng::os {

bool random_bytes(void* buf, size_t n) {
    auto* p = static_cast<unsigned char*>(buf);
    size_t done = 0;
    while (done < n) {
        // May deliver fewer bytes than asked, so the loop goes on from done.
        ssize_t r = ::getrandom(p + done, n - done, 0);
        if (r > 0) {
            done += static_cast<size_t>(r);
            continue;
        }
        // A signal interrupted the call before it delivered anything; simply ask again.
        if (r < 0 && errno == EINTR) continue;
        break;  // no getrandom here: try the device
    }
    if (done == n) return true;
    int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    while (done < n) {
        ssize_t r = ::read(fd, p + done, n - done);
        if (r > 0) {
            done += static_cast<size_t>(r);
        } else if (r < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    ::close(fd);
    return done == n;
}

uint64_t random_u64() {
    uint64_t v = 0;
    if (!random_bytes(&v, sizeof v)) {
        // Still different per run; only used where no system source exists.
        v = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) *
            0x9E3779B97F4A7C15ull;
    }
    return v;
}

std::string random_hex(size_t n) {
    std::vector<unsigned char> b(n);
    // With n at 0 the source is not asked, and the result is "" just as on failure.
    if (n && !random_bytes(b.data(), n)) return {};
    static const char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * n);
    for (unsigned char c : b) {
        out += HEX[c >> 4];
        out += HEX[c & 15];
    }
    return out;
}

}  // namespace eng::os
