// Sticky and filter keys shortcuts: off while the game runs, back at exit.
#include "services/sticky_keys.hpp"

#include <charconv>

#include "engine/core/log.hpp"
#include "engine/io/files.hpp"

#ifdef _WIN32
#include <windows.h>
#endif

bool StickyKeys::supported() {
#ifdef _WIN32
    return true;
#else
    return false;
#endif
}

// Line ends are stripped in a loop, so "506\r\n" gives 506, while a sign, a space or an empty text
// gives no value.
std::optional<uint64_t> StickyKeys::parse_flags(const std::string& text) {
    std::string s = text;
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    // The largest 64-bit number, 18446744073709551615, has 20 digits, so longer text is refused at
    // once. A 20-digit number above it passes here and is caught by from_chars as out of range.
    if (s.empty() || s.size() > 20) return std::nullopt;
    for (char c : s)
        if (c < '0' || c > '9') return std::nullopt;
    uint64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

std::string StickyKeys::format_flags(uint64_t flags) { return std::to_string(flags) + "\n"; }

#ifdef _WIN32
namespace {

// Both settings as the system holds them now.
bool get_keys(STICKYKEYS& sk, FILTERKEYS& fk) {
    sk = STICKYKEYS{};
    // The system reads cbSize to learn which structure it was given, so it must be set before the
    // call.
    sk.cbSize = sizeof sk;
    fk = FILTERKEYS{};
    fk.cbSize = sizeof fk;
    if (!SystemParametersInfoW(SPI_GETSTICKYKEYS, sizeof sk, &sk, 0)) return false;
    return SystemParametersInfoW(SPI_GETFILTERKEYS, sizeof fk, &fk, 0);
}

bool read_flags(uint32_t& sticky, uint32_t& filter) {
    STICKYKEYS sk;
    FILTERKEYS fk;
    if (!get_keys(sk, fk)) return false;
    sticky = sk.dwFlags;
    filter = fk.dwFlags;
    return true;
}

bool write_flags(uint32_t sticky, uint32_t filter) {
    STICKYKEYS sk;
    FILTERKEYS fk;
    // The current structures are read first so that only dwFlags changes; the other filter-key
    // fields, such as its timings, go back as they were.
    if (!get_keys(sk, fk)) return false;
    sk.dwFlags = sticky;
    fk.dwFlags = filter;
    // Both writes are tried even when the first fails, and only two successes count as done.
    const bool a = SystemParametersInfoW(SPI_SETSTICKYKEYS, sizeof sk, &sk, 0);
    const bool b = SystemParametersInfoW(SPI_SETFILTERKEYS, sizeof fk, &fk, 0);
    return a && b;
}

}  // namespace
#endif

bool StickyKeys::turn_off(const std::string& state_file) {
#ifdef _WIN32
    uint32_t sticky = 0, filter = 0;
    if (!read_flags(sticky, filter)) return false;
    std::string old;
    if (!eng::files::read_text(state_file, old, nullptr, 64) || !parse_flags(old)) {
        // The old flags must be on disk before anything is switched, so a failed write leaves the
        // system untouched. With filter 1 and sticky 2 the number is 4294967298.
        if (!eng::files::write_text(state_file, format_flags(uint64_t(filter) << 32 | sticky))) return false;
    }
    // Only the shortcuts go, and only where the player does not use the feature.
    uint32_t s = sticky, f = filter;
    if (!(s & SKF_STICKYKEYSON)) s &= ~uint32_t(SKF_HOTKEYACTIVE | SKF_CONFIRMHOTKEY);
    if (!(f & FKF_FILTERKEYSON)) f &= ~uint32_t(FKF_HOTKEYACTIVE | FKF_CONFIRMHOTKEY);
    return write_flags(s, f);
#else
    (void)state_file;
    return false;
#endif
}

bool StickyKeys::restore(const std::string& state_file) {
    if (!supported() || !eng::files::exists(state_file)) return false;
    std::string text;
    std::optional<uint64_t> flags;
    if (eng::files::read_text(state_file, text, nullptr, 64)) flags = parse_flags(text);
    if (!flags) {
        eng::log::warning(state_file + " tidak berisi angka yang sah, dibuang");
        eng::files::remove_file(state_file);
        return false;
    }
#ifdef _WIN32
    // Reverses the packing of turn_off: 4294967298 gives sticky 2 and filter 1.
    const bool ok = write_flags(uint32_t(*flags & 0xffffffffu), uint32_t(*flags >> 32));
#else
    const bool ok = false;
#endif
    eng::files::remove_file(state_file);
    return ok;
}
