// The texts of the game object's own tables as the code holds them: each one
// is drawn through the interface table, so each must find its Indonesian row,
// whole or through a digit template. A text changed in the code without its
// row would otherwise show in English without a word.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "core/game.hpp"
#include "text_helpers.hpp"
#include "text/lang.hpp"

namespace {

// Names and the rank that read the same in both languages have no rows.
const std::set<std::string> AS_THEY_STAND = {"PELGARO"};

std::string filled(const std::string& tpl, int n) {
    char buf[256];
    std::snprintf(buf, sizeof buf, tpl.c_str(), n);
    return buf;
}

}  // namespace

TEST(GameTablesRows, EveryTextOfTheGameTablesHasItsRow) {
    std::vector<std::string> texts;
    for (const auto& g : GameCore::GOALS) texts.insert(texts.end(), {g.text, g.where});
    for (const auto& c : GameCore::CHAPTERS) texts.push_back(c.title);
    for (const auto& s : GameCore::SIDES) {
        texts.insert(texts.end(), {s.name, s.where});
        if (s.tiers.empty()) texts.push_back(s.goal);
        for (int t : s.tiers) texts.push_back(filled(s.goal, t));
    }
    for (const auto& t : GameCore::TALENTS) texts.insert(texts.end(), {t.name, t.desc});
    for (const auto& [id, name] : GameCore::ITEM_NAMES) texts.push_back(name);
    for (const auto& b : GameCore::BAGS) texts.push_back(b.name);
    for (const auto& t : GameCore::TOOLS) texts.push_back(t.name);
    for (const auto& e : GameCore::EXTRAS) texts.insert(texts.end(), {e.name, e.text});
    for (const char* r : GameCore::RANKS) texts.push_back(r);
    for (const char* s : GameCore::ISLE_STAGE) texts.push_back(s);
    for (const auto& n : GameCore::NEWS) texts.insert(texts.end(), {n.city, n.isle});
    for (const auto& [kind, name] : GameCore::ENDING_NAMES) texts.push_back(name);
    for (const auto& isle : GameCore::ISLES_NAMED) texts.push_back(isle + " ISLE");
    texts.push_back("KELABU TOWN");

    const auto& t = Lang::ui("id");
    for (const auto& s : texts) {
        if (AS_THEY_STAND.count(s)) continue;
        EXPECT_NE(text_test::lookup(t, s), s) << "no Indonesian row for \"" << s << "\"";
    }
}
