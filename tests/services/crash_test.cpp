// A process killed at any point of a save leaves a save that loads whole: the
// state before the cut or a later one, never a mix and never nothing.
#include "support/saves_fixture.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

namespace {

// Every saved state is self-consistent, so a mix of two would show.
void set_state(int n) {
    Game.money = n;
    Game.day = n;
    Game.goal = n % 33;
    Game.basket.assign(size_t(n % 5), "log");
    Game.stats["felled"] = n * 3;
}

bool consistent() {
    const int n = Game.money;
    return Game.day == n && Game.goal == n % 33 && Game.basket.size() == size_t(n % 5) &&
           Game.stats.get("felled") == n * 3;
}

}  // namespace

TEST_F(SavesTest, ASaveKilledAtRandomPointsAlwaysLoadsAsTheOldOrANewerState) {
    Game.file_ops = nullptr;   // the real file layer: the kill is the fault
    Game.profile = 0;
    std::mt19937 rng(20261231);
    // A durable save takes tens of milliseconds here, so the kills spread over
    // a few saves each.
    std::uniform_int_distribution<int> wait_us(0, 150000);
    int committed = 0;         // the newest state known to be on disk
    int rounds_with_save = 0;
    for (int round = 0; round < 30; ++round) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Child: save newer states until killed.
            for (int n = committed + 1;; ++n) {
                set_state(n);
                Game.save_game(false);
            }
        }
        usleep(useconds_t(wait_us(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        Game._reset_state();
        Game.money = -1;
        Game._load_save();
        if (Game.money == -1) {
            // Only before anything was ever saved may nothing load.
            ASSERT_EQ(committed, 0) << "round " << round << ": a save that was on disk no longer loads";
            continue;
        }
        ASSERT_TRUE(consistent()) << "round " << round << ": loaded a mixed state, money " << Game.money;
        ASSERT_GE(Game.money, committed) << "round " << round << ": went back before a finished save";
        if (Game.money > committed) ++rounds_with_save;
        committed = Game.money;
    }
    // The kills must have landed after some saves, or the test proved nothing.
    EXPECT_GT(rounds_with_save, 5);
}

// A first save killed part-way leaves part of its text in the temporary
// file (or, on a disk that lost the order of the steps, in place of the save
// or its backup). Cut at any byte, either all of it loads or nothing does.
TEST_F(SavesTest, AFirstSaveCutAtAnyByteLoadsWholeOrNotAtAll) {
    Game.profile = 0;
    set_state(42);
    Game.flags = {"darma", "deed"};
    Game.play_s = 120.5;
    ASSERT_TRUE(Game.save_game(false));
    const std::string full = read(Game.save_path());
    const std::string dir_of_slot = Game.profile_dir();
    for (const char* suffix : {".tmp", "", ".bak"}) {
        const std::string path = Game.save_path() + suffix;
        int whole_loads = 0;
        for (size_t cut = 0; cut <= full.size(); ++cut) {
            eng::files::remove_tree(dir_of_slot);
            write(path, full.substr(0, cut));
            Game._reset_state();
            Game.money = -1;
            Game._load_save();
            if (Game.money == -1) continue;
            ++whole_loads;
            ASSERT_TRUE(consistent() && Game.money == 42 && Game.flags.size() == 2 && Game.play_s == 120.5)
                << suffix << " cut at byte " << cut << " of " << full.size() << " loaded part of the save";
        }
        // Only the whole text, with or without its last line end, loads.
        EXPECT_EQ(whole_loads, 2) << suffix;
    }
}
