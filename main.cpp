// Entry point: hands the command line to the engine's app, which runs the game.
#include <cstdio>
int main(int, char**) {
    std::puts("isles: engine not built yet");
    return 0;
}
