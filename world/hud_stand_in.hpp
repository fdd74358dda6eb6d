#pragma once
// The scene's HUD until the interface layer exists: it keeps the one menu
// state and the fields the world sets (label, tool dial, player), and draws
// nothing. World scenes and Game talk to it through HudIface like to the
// real one.
#include <string>

#include "core/hud_iface.hpp"
#include "engine/node/node.hpp"

class HudStandIn : public eng::Node, public HudIface {
public:
    HudStandIn() : eng::Node("HUD") { layer = 10; }
    std::string label;
    bool show_tool = true;
    eng::Node* player = nullptr;
    std::string menu;

    std::string menu_state() const override { return menu; }
    void _set_menu(const std::string& m) override { menu = m; }
    FrontMenuIface* front() override { return nullptr; }
};
