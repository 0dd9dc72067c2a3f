// ornivel-walk's command line.
#include "tests/walk/WalkOptions.h"

#include <sstream>

namespace walk {

// Turns the arguments into a WalkOptions that starts from its defaults, so whatever is not given
// keeps its default and a repeated option takes its last value. The parser reads one name and one
// value at a time, and checks how the values fit together only once all are read. On a mistake it
// returns nothing and puts the reason in error, which main prints above this usage text.
const char* usage()
{
    return "usage: ornivel-walk [--seed N | --seeds A-B] [--steps K] [--device NAME[,NAME...]] [--out DIR] [--jobs J]\n"
           "                    [--shrink-budget R] [--replay STEPS-FILE]\n"
           "Walks the app at random from each seed and checks it after every step; a failing walk is shrunk\n"
           "to a short list of steps that --replay gives again. Seed n walks on the n-th device of the list, round.\n";
}

std::optional<WalkOptions> parseOptions(int argc, char** argv, std::string& error)
{
    WalkOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        // The one option without a value, so it is handled before the next argument is taken.
        if (name == "--child") {
            options.child = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = name + " needs a value";
            return std::nullopt;
        }
        std::string value = argv[++i];
        try {
            if (name == "--seed") {
                options.firstSeed = options.lastSeed = std::stoull(value);
            } else if (name == "--seeds") {
                auto dash = value.find('-');
                options.firstSeed = std::stoull(value.substr(0, dash));
                // "3-7" gives seeds 3 to 7 and "5" gives just 5. "5-" leaves an empty text after
                // the dash, which stoull refuses by throwing.
                options.lastSeed = dash == std::string::npos ? options.firstSeed : std::stoull(value.substr(dash + 1));
            } else if (name == "--steps") {
                options.steps = std::stoi(value);
            } else if (name == "--device") {
                // The list replaces the default device instead of adding to it. Empty names are
                // dropped: "a,,b" gives two devices, and "," gives none, which the check at the
                // end refuses.
                options.devices.clear();
                std::istringstream list(value);
                for (std::string device; std::getline(list, device, ',');)
                    if (!device.empty())
                        options.devices.push_back(device);
            } else if (name == "--out") {
                options.out = value;
            } else if (name == "--jobs") {
                // Zero or less becomes one job instead of an error.
                options.jobs = std::max(1, std::stoi(value));
            } else if (name == "--shrink-budget") {
                options.shrinkBudget = std::stoi(value);
            } else if (name == "--replay") {
                options.replay = value;
            } else {
                error = "unknown option " + name;
                return std::nullopt;
            }
        } catch (const std::exception&) {
            // stoi and stoull throw both for text that does not start with a number and for one
            // out of range.
            error = "bad value for " + name + ": " + value;
            return std::nullopt;
        }
    }
    // Zero steps are allowed; a range that runs backwards, such as 7-3, is not.
    if (options.lastSeed < options.firstSeed || options.steps < 0 || options.devices.empty()) {
        error = "empty seed range, negative steps or no device";
        return std::nullopt;
    }
    return options;
}

}
