#pragma once
// The global Game in a fresh run whose user folder is a new temp folder, with
// every file step going through a fault-injecting layer and every log line
// caught for the test to read.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "engine/core/log.hpp"
#include "engine/io/config_file.hpp"
#include "testing/faulty_file_ops.hpp"
#include "engine/io/files.hpp"
#include "support/fresh_game.hpp"
#include "support/fake_cinema.hpp"
#include "support/fake_host.hpp"
#include "support/temp_dir.hpp"

class SavesTest : public ::testing::Test {
protected:
    TempDir dir{"saves"};
    eng::FaultyFileOps ops;
    std::vector<std::string> logs;   // "ERROR: text" / "WARNING: text"
    std::mutex logs_mu;

    void SetUp() override {
        eng::log::set_sink([this](const eng::log::Entry& e) {
            std::lock_guard lk(logs_mu);
            logs.push_back(std::string(eng::log::kind_name(e.kind)) + ": " + e.message);
        });
        fresh_game();
        Game.text_kit.tr.clear();
        Game.set_user_dir(dir.path);
        Game.file_ops = &ops;
    }
    void TearDown() override {
        Game.set_user_dir("");
        fresh_game();
        eng::log::set_sink(nullptr);
    }

    bool logged(const std::string& part) {
        std::lock_guard lk(logs_mu);
        for (const auto& l : logs)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    static std::string read(const std::string& path) {
        std::string s;
        eng::files::read_text(path, s);
        return s;
    }
    static void write(const std::string& path, const std::string& text) {
        eng::files::make_dirs(eng::files::parent_dir(path));
        eng::files::write_text(path, text);
    }
    static bool exists(const std::string& p) { return eng::files::exists(p); }
    // A config object with one [game] section holding money = n, whole: it
    // ends with the version key every save ends with.
    static eng::ConfigFile money_cfg(int n) {
        eng::ConfigFile cf;
        cf.set_value("game", "money", n);
        cf.set_value("game", "version", "t");
        return cf;
    }
    static int money_of(const std::string& path) {
        eng::ConfigFile cf;
        if (!cf.parse(read(path))) return -1;
        return int(cf.get_value("game", "money", -1).as_int(-1));
    }
};
