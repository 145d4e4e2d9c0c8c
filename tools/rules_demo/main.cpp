/*
 * Prints the worked rule examples and exits with 0.
 */
#include "tools/rules_demo/RulesDemo.h"

int main() {
    game::RulesDemo::Print();
    return 0;
}
