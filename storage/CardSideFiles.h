#pragma once

#include "platform/base/Value.h"

#include <string>
#include <utility>
#include <vector>

// A file of a side folder by name, with its bytes.
namespace ornivel {

using CardSideFile = std::pair<std::string, base::Data>;

// Every file of one side folder, ready to be written: the layer files and
// "flat.png" by name, and the layer list, which is written last so that a
// folder holding "layers.txt" holds everything the list names.
struct CardSideFiles {
    std::vector<CardSideFile> files;
    base::Data layerList;

    void add(std::string name, base::Data data) { files.emplace_back(std::move(name), std::move(data)); }
};

} // namespace ornivel
