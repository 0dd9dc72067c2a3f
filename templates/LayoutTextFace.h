#pragma once

#include <string>

// The face a premade layout's text is drawn in. A layout may name a face
// that is not installed or that holds symbols rather than letters (a
// dingbat face draws a name as a row of pictures): such a text is drawn in
// the layout's contact face when that one reads, else in the system's text
// face. Every other face a layout names is kept.
namespace ornivel::templates {

std::string readableLayoutFace(const std::string& face, const std::string& contactFace);

}
