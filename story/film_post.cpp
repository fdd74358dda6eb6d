/*
 * Turns the film player's state for one frame into shader uniforms. inputs() eases tilt and yaw
 * across the shot and derives bar, grade and ray strength; apply() uploads the result.
 * step_bokeh() stores nothing, so the caller must keep the value it returns and pass it back on
 * the next frame.
 */
#include "story/film_post.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/video/shader.hpp"
#include "ui/shader_lib.hpp"

double FilmPost::ease(double t, double dur) {
    const double u = std::clamp(t / std::max(0.1, dur), 0.0, 1.0);
    return u * u * (3 - 2 * u);
}

double FilmPost::step_bokeh(double bok, bool card_showing, double delta) {
    const double step = BOKEH_RATE * std::max(0.0, delta);
    return card_showing ? std::min(1.0, bok + step) : std::max(0.0, bok - step);
}

FilmPostInputs FilmPost::inputs(eng::Vec2 tilt_range, eng::Vec2 yaw_range, double t, double dur, double bokeh,
                                double film_t, double bars, double clock_h, bool clear_weather) {
    const double e = ease(t, dur);
    FilmPostInputs in;
    in.tilt = tilt_range.x + (tilt_range.y - tilt_range.x) * e;
    in.yaw = yaw_range.x + (yaw_range.y - yaw_range.x) * e;
    in.bokeh = std::clamp(bokeh, 0.0, 1.0);
    in.t = film_t;
    // Fully shown bars give 50 / 360, about 0.139, which is the default of FilmPostInputs::bar.
    in.bar = 50.0 * std::clamp(bars, 0.0, 1.0) / 360.0;
    // Climbs from 0 at hour 15.5 to 1 at 18.5, so 17.0 gives 0.5.
    in.grade = std::clamp((clock_h - 15.5) / 3.0, 0.0, 1.0);
    in.rays = clear_weather ? 1.0 : 0.4;
    return in;
}

void FilmPost::apply(eng::ShaderProgram& mat, const FilmPostInputs& in) {
    mat.set_float("tilt", float(in.tilt));
    mat.set_float("yaw", float(in.yaw));
    mat.set_float("dof", float(in.dof));
    mat.set_float("bokeh", float(in.bokeh));
    mat.set_float("focus_y", float(in.focus_y));
    mat.set_float("grade", float(in.grade));
    mat.set_float("t", float(in.t));
    mat.set_float("bar", float(in.bar));
    mat.set_float("rays", float(in.rays));
}

std::shared_ptr<eng::ShaderProgram> FilmPost::material() {
    auto m = ShaderLib::material("film_post");
    if (m) apply(*m, FilmPostInputs{});
    return m;
}
