// ornivel-walk: a random user who checks the app after every step.
#include "tests/walk/WalkChild.h"
#include "tests/walk/WalkOptions.h"
#include "tests/walk/WalkRunner.h"

#include <iostream>

int main(int argc, char** argv)
{
    std::string error;
    auto options = walk::parseOptions(argc, argv, error);
    if (!options) {
        std::cerr << error << "\n" << walk::usage();
        return 2;
    }
    return options->child ? walk::runChild(*options) : walk::runWalks(*options);
}
