#pragma once
// Command-line options from a web page's query string, so that a link can start the game as a
// command line would: `?match=traditional&players=2&seats=person,hard` gives
// `--match traditional --players 2 --seats person,hard`, and a name without a value (`?viewer`)
// gives the bare flag (`--viewer`). Names and values are percent-decoded ('+' is a space); empty
// pairs are skipped.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The options a query string stands for (with or without its leading '?').
std::vector<std::string> ArgumentsFromQuery(std::string_view query);

// The options of the page the program runs in (window.location.search); none on the desktop
// or under node.
std::vector<std::string> PageArguments();

} // namespace engine
