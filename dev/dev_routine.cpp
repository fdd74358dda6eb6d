// Steps of a check over frames: see dev_routine.hpp.
#include "dev/dev_routine.hpp"

#include "dev/dev_shot.hpp"

DevRoutine& DevRoutine::then(Fn fn) {
    _add(Step{Step::Call, std::move(fn), 0, {}});
    return *this;
}

// The length in frames is fixed when the step is added, not when it is reached.
DevRoutine& DevRoutine::wait(double s) { return wait_frames(d.frames(s)); }

DevRoutine& DevRoutine::wait_frames(int n) {
    _add(Step{Step::Wait, {}, n, {}});
    return *this;
}

DevRoutine& DevRoutine::shot(const std::string& name) {
    _add(Step{Step::Shot, {}, 0, name});
    return *this;
}

// Steps added from inside a running call are held apart, so _next can put them ahead of the steps
// already queued.
void DevRoutine::_add(Step s) {
    if (_running) _added.push_back(std::move(s));
    else _q.push_back(std::move(s));
}

// The first step runs a frame later, since the driver refuses rows for the current frame. The
// object must be owned by a shared_ptr; the callback's copy keeps it alive until then.
void DevRoutine::start() {
    _busy = true;
    auto self = shared_from_this();
    d.row(d._f + 1, "call", std::function<void()>([self] {
        self->_busy = false;
        self->_next();
    }));
}

// Runs calls back to back within one frame and returns at a wait or a picture, whose callback
// enters here again.
void DevRoutine::_next() {
    auto self = shared_from_this();
    while (!_q.empty()) {
        Step s = std::move(_q.front());
        _q.pop_front();
        if (s.kind == Step::Call) {
            _running = true;
            if (s.fn) s.fn();
            _running = false;
            // What the call added comes first, in the order it was added.
            for (auto it = _added.rbegin(); it != _added.rend(); ++it) _q.push_front(std::move(*it));
            _added.clear();
            continue;
        }
        if (s.kind == Step::Wait) {
            // A row for the current frame would be dropped and the queue would stall, so an empty
            // wait is skipped.
            if (s.frames <= 0) continue;
            _busy = true;
            d.row(d._f + s.frames, "call", std::function<void()>([self] {
                self->_busy = false;
                self->_next();
            }));
            return;
        }
        _busy = true;
        d.take_picture(s.name, [self] {
            self->_busy = false;
            self->_next();
        });
        return;
    }
}
