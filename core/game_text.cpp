// The operations of Game on text that do more than hand on to the text kit.
#include "core/game.hpp"

void GameCore::_setup_text() {
    player_sheets.source = [this](const std::string& n) { return tex(n); };
    text_kit.load_font();
}

void GameCore::next_lang() { set_lang(Translator::next_code(lang)); }
