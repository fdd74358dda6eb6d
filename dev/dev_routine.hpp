#pragma once
// A check that runs over frames, written as a list of steps: calls, waits
// counted in the run's frames, and pictures of the frame under way. Steps
// that a call adds run before the steps queued after it, so a call can
// expand into a little routine of its own (a skip that retries, a walk that
// repeats) and the list still reads top to bottom as the run goes.
//
// The routine lives as long as a row or a picture of the driver still
// holds it; it keeps going while the game is paused, in menus and films,
// as the driver does.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class dev_shot;

class DevRoutine : public std::enable_shared_from_this<DevRoutine> {
public:
    using Fn = std::function<void()>;
    static std::shared_ptr<DevRoutine> make(dev_shot& d) { return std::shared_ptr<DevRoutine>(new DevRoutine(d)); }

    DevRoutine& then(Fn fn);
    // s seconds, in frames of the run (rounded); 0 runs the next step at once.
    DevRoutine& wait(double s);
    DevRoutine& wait_frames(int n);
    // The picture of the frame under way, once it is drawn.
    DevRoutine& shot(const std::string& name);
    // Runs the steps from the next frame on.
    void start();
    bool done() const { return _q.empty() && !_busy; }

    dev_shot& d;

private:
    explicit DevRoutine(dev_shot& drv) : d(drv) {}
    struct Step {
        enum Kind { Call, Wait, Shot } kind = Call;
        Fn fn;
        int frames = 0;
        std::string name;
    };
    void _add(Step s);
    void _next();
    std::deque<Step> _q;
    std::vector<Step> _added;
    bool _running = false;
    // A wait or a picture is under way.
    bool _busy = false;
};
