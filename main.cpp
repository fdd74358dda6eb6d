// A minimal start-up until the game's own takes over: the engine opens the
// 640x360 canvas in a window (or headless) and shows a test picture.
// User argument --frames=N ends the run by itself after N frames with exit
// code 0 (unattended runs); closing the window ends it too.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/app/app.hpp"
#include "engine/image/image.hpp"
#include "engine/io/paths.hpp"
#include "engine/node/node.hpp"
#include "engine/video/canvas.hpp"
#include "engine/video/texture.hpp"

namespace {

class TestPicture : public eng::Node {
public:
    TestPicture(eng::App& app, long long quit_after) : Node("TestPicture"), app_(app), quit_after_(quit_after) {}

    void _ready() override {
        std::string path = eng::paths::resolve_asset("assets/test_sprite", ".png");
        if (path.empty()) return;
        if (auto img = eng::Image::load_png(path)) sprite_ = eng::Texture::from_image(std::move(*img), "test_sprite");
    }

    void _process(double delta) override {
        t_ += delta;
        if (quit_after_ > 0 && ++frames_ >= quit_after_) app_.quit(0);
    }

    void _draw(eng::Canvas& c) override {
        const eng::Color ink = eng::Color::hex("1f1a24"), cream = eng::Color::hex("f6efe0"),
                         gold = eng::Color::hex("f7c552");
        c.rect({0, 0, 640, 360}, ink);
        c.rect({16, 16, 608, 328}, cream);
        c.rect({32, 32, 120, 60}, gold);
        c.rect({168, 32, 120, 60}, eng::Color::hex("58b548"));
        c.rect({304, 32, 120, 60}, eng::Color::hex("d9502a"));
        // A square that moves, so a live window shows the loop is running.
        double x = 32 + std::fmod(t_ * 60.0, 560.0);
        c.rect({x, 300, 16, 16}, ink);
        if (sprite_) c.texture_rect(sprite_, {304, 120, sprite_->width() * 4.0, sprite_->height() * 4.0},
                                    {0, 0, double(sprite_->width()), double(sprite_->height())});
    }

private:
    eng::App& app_;
    long long quit_after_;
    long long frames_ = 0;
    double t_ = 0;
    std::shared_ptr<eng::Texture> sprite_;
};

long long frames_arg(const eng::App& app) {
    for (const auto& a : app.user_args()) {
        if (a.rfind("--frames=", 0) != 0) continue;
        long long n = 0;
        const char* b = a.data() + 9;
        auto [p, ec] = std::from_chars(b, a.data() + a.size(), n);
        if (ec == std::errc() && p == a.data() + a.size() && n > 0) return n;
        std::fprintf(stderr, "option --frames: wrong value \"%s\", running until closed\n", b);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    eng::App app(argc, argv);
    eng::AppConfig cfg;
    cfg.title = "Isles";
    cfg.assets_dir = ISLES_DATA_DIR;
    app.init(cfg);
    app.tree().set_scene(std::make_unique<TestPicture>(app, frames_arg(app)), "test");
    return app.run();
}
