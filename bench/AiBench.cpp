// One move of the computer player at each strength on 9, 13 and 19 lines, from a middle-game
// position (medium against medium, 20, 40 or 60 stones in).
#include "match/ai/MoveChooser.h"

#include <benchmark/benchmark.h>

#include <map>

using namespace game;
using namespace game::ai;

namespace {

BoardStatePtr MiddleGame(int lines) {
    static std::map<int, BoardStatePtr> made;
    if (auto it = made.find(lines); it != made.end()) return it->second;
    MoveChooser a(Strength::Medium, 1), b(Strength::Medium, 2);
    BoardStatePtr s = std::make_shared<BoardState>(2, lines);
    s = [&] {
        auto first = std::make_shared<BoardState>(*s);
        first->AddStone(0, {2, 3}, 1); // an opening that differs from the chooser's own first move
        return BoardStatePtr(first);
    }();
    const int moves = lines >= 19 ? 60 : lines >= 13 ? 40 : 20;
    for (int i = 1, player = 1; i < moves; ++i, player ^= 1) {
        const MoveChoice c = (player ? b : a).Choose(*s, player);
        if (!c.pass) s = c.result;
    }
    return made[lines] = s;
}

void ChooseMove(benchmark::State& st) {
    const Strength strength = Strength(st.range(0));
    const BoardStatePtr s = MiddleGame(int(st.range(1)));
    MoveChooser chooser(strength, 3);
    for (auto _ : st) {
        const MoveChoice c = chooser.Choose(*s, 0);
        benchmark::DoNotOptimize(c.position);
    }
    st.counters["analyses"] = benchmark::Counter(double(chooser.AnalysesRun()), benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(ChooseMove)
    ->ArgNames({"strength", "lines"})
    ->Args({0, 9})->Args({1, 9})->Args({2, 9})
    ->Args({0, 13})->Args({1, 13})->Args({2, 13})
    ->Args({0, 19})->Args({1, 19})->Args({2, 19})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
