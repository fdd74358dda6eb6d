#pragma once
// The inputs of the film's post-processing pass (layer 97, shaders/film_post):
// a tilted-plane perspective, depth of field, a warm evening grade, light
// rays, vignette, grain and a cool blur behind cards. Worked out once a frame
// from the film player's state; kept pure so tests can check the values.
#include <memory>

#include "engine/core/math.hpp"

namespace eng { class ShaderProgram; }

struct FilmPostInputs {
    double tilt = 0.12, yaw = 0.0, dof = 1.0, bokeh = 0.0, focus_y = 0.5, grade = 0.0, t = 0.0,
           bar = 0.139, rays = 1.0;
};

struct FilmPost {
    static constexpr double BOKEH_RATE = 2.2;   // per second

    // The shot's ease: smoothstep of t / max(0.1, dur), clamped.
    static double ease(double t, double dur);
    // Bokeh one frame on: toward 1 under a card or the goal card, else toward 0.
    static double step_bokeh(double bok, bool card_showing, double delta);
    static FilmPostInputs inputs(eng::Vec2 tilt_range, eng::Vec2 yaw_range, double t, double dur, double bokeh,
                                 double film_t, double bars, double clock_h, bool clear_weather);
    static void apply(eng::ShaderProgram& mat, const FilmPostInputs& in);
    // The program, or null when its file is missing (logged).
    static std::shared_ptr<eng::ShaderProgram> material();
};
