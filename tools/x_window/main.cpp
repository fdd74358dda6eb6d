// Does to a window of another program what a window manager or a kill tool
// may do: waits for a top-level window of the given title on the display,
// then asks it to close as a window manager's close button does (the
// WM_DELETE_WINDOW message), destroys it (XDestroyWindow) or cuts its
// program's connection (XKillClient). The window runs use it to end the
// game's window from outside.
//
// Usage: x_window <close|destroy|kill> <title> <seconds to wait for it>
// Exit code 0 when done, 1 when no such window showed in time, 2 on bad use.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

Window find(Display* d, Window w, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        const bool hit = title == name;
        XFree(name);
        if (hit) return w;
    }
    Window root = 0, parent = 0, *kids = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &root, &parent, &kids, &n)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < n && !found; ++i) found = find(d, kids[i], title);
    if (kids) XFree(kids);
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    const bool known = argc == 4 && (std::strcmp(argv[1], "close") == 0 || std::strcmp(argv[1], "destroy") == 0 ||
                                     std::strcmp(argv[1], "kill") == 0);
    if (!known) {
        std::fprintf(stderr, "usage: x_window <close|destroy|kill> <title> <seconds>\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "x_window: no display\n");
        return 2;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::atof(argv[3]));
    Window w = 0;
    while (!(w = find(d, DefaultRootWindow(d), argv[2]))) {
        if (std::chrono::steady_clock::now() > until) {
            std::fprintf(stderr, "x_window: no window \"%s\"\n", argv[2]);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    if (std::strcmp(argv[1], "close") == 0) {
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = w;
        ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
        ev.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, w, False, NoEventMask, &ev);
    } else if (std::strcmp(argv[1], "destroy") == 0) {
        XDestroyWindow(d, w);
    } else {
        XKillClient(d, w);
    }
    XSync(d, False);
    XCloseDisplay(d);
    std::printf("x_window: %s 0x%lx\n", argv[1], (unsigned long)w);
    return 0;
}
