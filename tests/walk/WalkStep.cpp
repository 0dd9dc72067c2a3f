// A walk's step written as a line of text and read back, so a walk can be replayed.
#include "tests/walk/WalkStep.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

namespace walk {

namespace {

// Turns steps into single lines of text and back, and does the same for whole files. toLine joins
// four fields with tabs and parseLine splits at each tab, so escaped must first replace the tabs
// and line breaks inside text and note, and unescaped must undo exactly that. This table serves
// both directions: a kind left out of it would be written without a name and read back as no step.
constexpr std::array<std::pair<StepKind, const char*>, 11> kNames { {
    { StepKind::Tap, "tap" },
    { StepKind::LongPress, "longpress" },
    { StepKind::Drag, "drag" },
    { StepKind::Pinch, "pinch" },
    { StepKind::Wheel, "wheel" },
    { StepKind::Type, "type" },
    { StepKind::Key, "key" },
    { StepKind::Turn, "turn" },
    { StepKind::UndoAll, "undoall" },
    { StepKind::Restart, "restart" },
    { StepKind::Wait, "wait" },
} };

// Typed text may hold anything but a line break or a tab of its own.
std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

std::string unescaped(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the very end has nothing to pair with and is kept.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        // Taking both characters at once keeps an escaped backslash from joining the letter after
        // it: \\n comes back as a backslash and an n, not as a line break.
        char next = text[++i];
        out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    }
    return out;
}

std::string number(double value)
{
    char text[32];
    // Six significant digits, so 1051.8912 is replayed as 1051.89. Values next to zero, and
    // negative zero, are written as 0.
    std::snprintf(text, sizeof text, "%.6g", std::abs(value) < 1e-9 ? 0.0 : value);
    return text;
}

}

// kind, numbers, text and note, separated by tabs.
std::string toLine(const Step& step)
{
    std::string line;
    for (auto& [kind, name] : kNames)
        if (kind == step.kind)
            line = name;
    line += '\t';
    for (size_t i = 0; i < step.numbers.size(); ++i)
        line += (i ? " " : "") + number(step.numbers[i]);
    line += '\t' + escaped(step.text) + '\t' + escaped(step.note);
    return line;
}

// Gives nothing for an empty line, a # line or an unknown kind. Fields missing at the end keep
// their defaults, so "restart" alone is a step.
std::optional<Step> parseLine(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    if (fields.empty() || fields[0].empty() || fields[0][0] == '#')
        return std::nullopt;
    Step step;
    bool known = false;
    for (auto& [kind, name] : kNames)
        if (fields[0] == name) {
            step.kind = kind;
            known = true;
        }
    if (!known)
        return std::nullopt;
    if (fields.size() > 1) {
        std::istringstream numbers(fields[1]);
        double value;
        while (numbers >> value)
            step.numbers.push_back(value);
    }
    if (fields.size() > 2)
        step.text = unescaped(fields[2]);
    if (fields.size() > 3)
        step.note = unescaped(fields[3]);
    return step;
}

// A file that cannot be opened gives an empty list, just as an empty file does.
std::vector<Step> readSteps(const std::filesystem::path& path)
{
    std::vector<Step> steps;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (auto step = parseLine(line))
            steps.push_back(*step);
    return steps;
}

void writeSteps(const std::filesystem::path& path, const std::vector<Step>& steps)
{
    std::ofstream out(path);
    for (auto& step : steps)
        out << toLine(step) << "\n";
}

}
