#pragma once

// One input a random walk gives the app, as it is recorded and replayed: a
// line of text a person can read and edit ("tap 187 604  # Button Save").

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace walk {

enum class StepKind {
    Tap,        // x y
    LongPress,  // x y
    Drag,       // x1 y1 x2 y2
    Pinch,      // cx cy radius-from radius-to turn (radians)
    Wheel,      // x y right away zoom(0/1)
    Type,       // text
    Key,        // text names the key: Return, Tab, Backspace, Escape, Left, Right
    Turn,       // 0 upright, 1 landscape
    UndoAll,    // Undo tapped until nothing is left to undo, then Redo until nothing is left to redo
    Restart,    // the program quits and starts again on the same home
    Wait,       // seconds: the person waits for a screen that offers nothing to touch yet
};

struct Step {
    StepKind kind { StepKind::Tap };
    std::vector<double> numbers;
    std::string text;
    // What the chooser aimed at, for the people who read the list.
    std::string note;
};

std::string toLine(const Step&);
std::optional<Step> parseLine(const std::string&);

std::vector<Step> readSteps(const std::filesystem::path&);
void writeSteps(const std::filesystem::path&, const std::vector<Step>&);

}
