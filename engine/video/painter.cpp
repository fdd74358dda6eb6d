/*
 * Zeroes the per-frame figures while carrying the running frame count forward.
 */
#include "engine/video/painter.hpp"

namespace eng {

void Painter::begin_frame() {
    int frames = stats_.frames + 1;
    stats_ = PainterStats{};
    stats_.frames = frames;
}

}  // namespace eng
