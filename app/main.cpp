/*
 * Joins command-line and page arguments into one list, parses it into AppOptions, then either ends
 * early with an exit code or returns the result of Application::Run.
 */
#include "app/AppOptions.h"
#include "app/Application.h"
#include "engine/platform/QueryArguments.h"
#include "tools/rules_demo/RulesDemo.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

int main(int argc, char** argv) {
    game::AppOptions options;
    std::string error;
    // In a web page the options come from its address (`?match=training`), after any given here.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    for (std::string& a : engine::PageArguments()) arguments.push_back(std::move(a));
    if (!game::AppOptions::Parse(arguments, options, error)) {
        std::fprintf(stderr, "tessel: %s\n", error.c_str());
        return 2;
    }
    // Help is tested before rules, so giving both prints only the usage text.
    if (options.help) {
        std::fputs(game::AppOptions::Usage().c_str(), stdout);
        return 0;
    }
    if (options.rules) {
        game::RulesDemo::Print();
        return 0;
    }
    return game::Application::Run(options);
}
