#include <cstdio>

int main() {
    std::puts("Tessel: the game is not built yet.");
    return 0;
}
