#pragma once

#include "platform/base/Value.h"

#include <string>
#include <utility>
#include <vector>

// Every file of one side folder, ready to be written: the layer files and
// "flat.png" by name, and the layer list, which is written last so that a
// folder holding "layers.txt" holds everything the list names.
struct CardSideFiles {
    std::vector<std::pair<std::string, base::Data>> files;
    base::Data layerList;

    void add(std::string name, base::Data data) { files.emplace_back(std::move(name), std::move(data)); }
};
