// The browser build's view of the game for its page (see web_hooks.cpp).
#pragma once

#include <string>

// The screen as the console shows it: the menus' own description, and in a
// run whether it is being driven or which result it ended with.
std::string DescribePageScreen();
