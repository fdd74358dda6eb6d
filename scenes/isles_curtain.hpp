#pragma once
// What stands in front of the isles while their pictures are still being
// decoded: a still of the open sea under the title, which takes input from
// its first frame. When the pictures are in, the curtain has the scene set
// itself up (one frame, under the still), then fades away; from then on the
// picture is the isles' own. A player who leaves the title for play before
// then waits behind the still with a progress line, the HUD hidden and the
// world untouched.
#include <functional>

#include "engine/node/node.hpp"

class Hud;

class IslesCurtain : public eng::Node {
public:
    static constexpr double FADE_S = 0.45;
    // `arrive` sets the isles up; `hud` is the scene's (shown or hidden by the wait).
    IslesCurtain(std::function<void()> arrive, Hud* hud);
    void _process(double delta) override;
    void _input(eng::InputEvent& ev) override;
    void _draw(eng::Canvas& c) override;
    // The still's opacity now (1 while waiting).
    double alpha() const;
    // The player left the title and waits for the isles.
    bool holding() const { return _holding; }

private:
    enum class Stage { Waiting, Built, Fading };
    std::function<void()> _arrive;
    Hud* _hud;
    Stage _stage = Stage::Waiting;
    double _t = 0.0, _fade = 0.0;
    int _waited = 0;
    bool _holding = false;
    void _hold(bool on);
};
