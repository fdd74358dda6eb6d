// Watches a display for the first picture of a program's title and prints how
// long after the program's start it came: the root window is read every few
// milliseconds (through shared memory where the server offers it) and the
// title counts as there once a grid of its pixels holds more than a handful
// of colours. tools/start_compare.sh runs it beside each program it starts,
// the same way for every program, so their figures compare.
//
// Usage: title_watch <start> <pid> <seconds to wait> [picture.ppm]
//   start    the program's start, seconds since the epoch (date +%s.%N)
//   pid      the program: the watch gives up once it has ended
//   picture  where to write the picture the title was seen in
// Prints the seconds from start to the title, or "fail" (exit code 1) when the
// program ended or the time ran out first; exit code 2 on bad use.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <signal.h>
#include <time.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// More distinct colours than this on the grid: the title (a blank or
// one-colour screen, a cursor or a plain loading word stay under it).
int colour_limit() {
    const char* e = std::getenv("TITLE_COLOURS");
    const int n = e ? std::atoi(e) : 0;
    return n > 0 ? n : 16;
}

// Every GRID-th pixel across and down is looked at.
constexpr int GRID = 4;
// Between two looks; a look itself takes about a millisecond at 1280x720.
constexpr long PAUSE_NS = 2'000'000;

double now_s() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void pause_a_little() {
    const timespec ts{0, PAUSE_NS};
    nanosleep(&ts, nullptr);
}

// Running, not ended nor an ended child its parent has not waited for yet.
bool alive(pid_t pid) {
    if (kill(pid, 0) != 0 && errno != EPERM) return false;
    FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    if (!f) return true;
    char buf[512] = {};
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    // The state follows the name in brackets, which may hold anything.
    const char* close = std::strrchr(buf, ')');
    return !(n > 0 && close && close[1] == ' ' && close[2] == 'Z');
}

// Distinct colours on the grid, counted up to limit + 1.
int colours(XImage* img, int limit) {
    std::vector<uint32_t> seen;
    seen.reserve(size_t(limit) + 1);
    for (int y = 0; y < img->height; y += GRID) {
        for (int x = 0; x < img->width; x += GRID) {
            const uint32_t c = uint32_t(XGetPixel(img, x, y)) & 0xFFFFFFu;
            bool known = false;
            for (uint32_t s : seen)
                if (s == c) {
                    known = true;
                    break;
                }
            if (known) continue;
            seen.push_back(c);
            if (int(seen.size()) > limit) return int(seen.size());
        }
    }
    return int(seen.size());
}

bool write_ppm(XImage* img, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", img->width, img->height);
    std::vector<unsigned char> row(size_t(img->width) * 3);
    for (int y = 0; y < img->height; ++y) {
        for (int x = 0; x < img->width; ++x) {
            const unsigned long p = XGetPixel(img, x, y);
            row[size_t(x) * 3 + 0] = (unsigned char)((p & img->red_mask) >> __builtin_ctzl(img->red_mask));
            row[size_t(x) * 3 + 1] = (unsigned char)((p & img->green_mask) >> __builtin_ctzl(img->green_mask));
            row[size_t(x) * 3 + 2] = (unsigned char)((p & img->blue_mask) >> __builtin_ctzl(img->blue_mask));
        }
        std::fwrite(row.data(), 1, row.size(), f);
    }
    return std::fclose(f) == 0;
}

// One way of reading the root window: shared memory where the server has
// it, a plain image request otherwise.
struct Grabber {
    Display* d = nullptr;
    Window root = 0;
    int w = 0, h = 0;
    XImage* shm_img = nullptr;
    XShmSegmentInfo shm{};

    bool open(Display* dpy) {
        d = dpy;
        root = DefaultRootWindow(d);
        XWindowAttributes a{};
        XGetWindowAttributes(d, root, &a);
        w = a.width;
        h = a.height;
        if (!XShmQueryExtension(d)) return true;
        shm_img = XShmCreateImage(d, a.visual, unsigned(a.depth), ZPixmap, nullptr, &shm, unsigned(w), unsigned(h));
        if (!shm_img) return true;
        shm.shmid = shmget(IPC_PRIVATE, size_t(shm_img->bytes_per_line) * size_t(h), IPC_CREAT | 0600);
        if (shm.shmid < 0) {
            XDestroyImage(shm_img);
            shm_img = nullptr;
            return true;
        }
        shm.shmaddr = shm_img->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
        shm.readOnly = False;
        const bool ok = XShmAttach(d, &shm);
        XSync(d, False);
        // Marked for removal at once: it goes when both sides let go, however the watch ends.
        shmctl(shm.shmid, IPC_RMID, nullptr);
        if (!ok) {
            shmdt(shm.shmaddr);
            shm_img->data = nullptr;
            XDestroyImage(shm_img);
            shm_img = nullptr;
        }
        return true;
    }

    // The screen now; a plain request's image is the caller's to free.
    XImage* grab(bool& owned) {
        if (shm_img && XShmGetImage(d, root, shm_img, 0, 0, AllPlanes)) {
            owned = false;
            return shm_img;
        }
        owned = true;
        return XGetImage(d, root, 0, 0, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: title_watch <start> <pid> <seconds to wait> [picture.ppm]\n");
        return 2;
    }
    char* end = nullptr;
    const double start = std::strtod(argv[1], &end);
    if (*end || start <= 0) return 2;
    const long pid = std::strtol(argv[2], &end, 10);
    if (*end || pid <= 0) return 2;
    const double wait_s = std::strtod(argv[3], &end);
    if (*end || wait_s <= 0) return 2;
    const std::string picture = argc == 5 ? argv[4] : "";
    const int limit = colour_limit();

    Display* d = nullptr;
    while (!(d = XOpenDisplay(nullptr))) {
        if (now_s() - start > wait_s) {
            std::puts("fail");
            return 1;
        }
        pause_a_little();
    }
    Grabber g;
    g.open(d);
    while (alive(pid_t(pid)) && now_s() - start <= wait_s) {
        bool owned = false;
        XImage* img = g.grab(owned);
        // The time the picture was in hand: the title came at most this late.
        const double t = now_s();
        if (img) {
            const bool title = colours(img, limit) > limit;
            if (title) {
                std::printf("%.4f\n", t - start);
                std::fflush(stdout);
                if (!picture.empty() && !write_ppm(img, picture))
                    std::fprintf(stderr, "title_watch: cannot write %s\n", picture.c_str());
            }
            if (owned) XDestroyImage(img);
            if (title) return 0;
        }
        pause_a_little();
    }
    std::puts("fail");
    return 1;
}
