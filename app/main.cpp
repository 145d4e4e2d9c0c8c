#include "app/AppOptions.h"
#include "app/Application.h"
#include "tools/rules_demo/RulesDemo.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    game::AppOptions options;
    std::string error;
    if (!game::AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "tessel: %s\n", error.c_str());
        return 2;
    }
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
