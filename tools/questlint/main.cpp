/*
 * Passes the command line to QuestLint, whose result becomes the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "questlint/QuestLint.h"

int main(int argc, char** argv) {
    // Starts past argv[0], the program name.
    const std::vector<std::string> args(argv + 1, argv + argc);
    return inkvale::QuestLint::run(args, std::cout, std::cerr);
}
