#include "world/occluder.hpp"

#include <algorithm>
#include <cmath>

void Occluder::update(const eng::Rect2& body, double feet_y, double delta) {
    Node2D* n = node.get();
    behind = on && n && n->visible_in_tree() && feet_y < sort_y && rect.intersects(body);
    const double target = behind ? SEE_THROUGH : 1.0;
    const double k = 1.0 - std::exp(-RATE * std::max(0.0, delta));
    alpha += (target - alpha) * k;
    if (std::fabs(alpha - target) < 0.005) alpha = target;
    if (n) n->fade = alpha;
}
