// The live world of the walk runs: the world base and its player body.
#include "dev/walk_world.hpp"

#include "world/player.hpp"
#include "world/world_base.hpp"

namespace {

// Forwards each call to a world_base and its current player, caching nothing, so moves act on the
// running scene. The pointer is not owned: the scene must outlive the wrapper.
class LiveWalk : public WalkWorld {
public:
    explicit LiveWalk(world_base* w) : wb(w) {}
    world_base* wb;
    std::string name() const override { return wb->name(); }
    eng::Vec2 pos() const override { return wb->player->pos_f; }
    void set_pos(eng::Vec2 p) override { wb->player->pos_f = p; }
    void move_by(eng::Vec2 v) override { wb->player->move_by(v); }
    bool can_stand(eng::Vec2 p) override { return wb->can_stand(p); }
    int ww() const override { return wb->WW; }
    int wh() const override { return wb->WH; }
};

}  // namespace

std::unique_ptr<WalkWorld> WalkWorld::live(eng::Node* scene) {
    auto* wb = dynamic_cast<world_base*>(scene);
    // The cast also gives null for a null scene. LiveWalk uses player unchecked, so it is tested
    // here.
    if (!wb || !wb->player) return nullptr;
    return std::make_unique<LiveWalk>(wb);
}
