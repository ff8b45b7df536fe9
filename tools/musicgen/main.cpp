/*
 * Passes the arguments, without the program name, to runMusicgen and returns its result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "Musicgen.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return musicgen::runMusicgen(args, std::cout, std::cerr);
}
