// Writes the small vector animation documents the animation view plays.
#include "tools/AnimationWriter.h"

#include <sstream>

namespace tools {

namespace {

// A full turn over the 60 frames, at an even pace.
constexpr const char* kTurn = "{\"a\":1,\"k\":[{\"t\":0,\"s\":[0],\"i\":{\"x\":[1],\"y\":[1]},\"o\":{\"x\":[0],\"y\":[0]}},"
                              "{\"t\":60,\"s\":[360]}]}";

// One ellipse layer with keyframed rotation, scale and opacity over 60
// frames. One-dimensional values are plain numbers when static, as players
// read a one-element array there as nothing; keyframes carry easing handles.
std::string layer(int index, double cx, double cy, double size, const char* rgba, bool spin, bool pulse, bool fade)
{
    std::ostringstream out;
    auto keyed = [&](bool animated, const char* from, const char* to, const char* still) {
        std::ostringstream k;
        const char* ease = "\"i\":{\"x\":[0.5],\"y\":[1]},\"o\":{\"x\":[0.5],\"y\":[0]}";
        if (!animated)
            k << "{\"a\":0,\"k\":" << still << "}";
        else
            k << "{\"a\":1,\"k\":[{\"t\":0,\"s\":" << from << "," << ease << "},{\"t\":30,\"s\":" << to << "," << ease
              << "},{\"t\":60,\"s\":" << from << "}]}";
        return k.str();
    };
    out << "{\"ty\":4,\"ind\":" << index << ",\"nm\":\"shape" << index << "\",\"ip\":0,\"op\":60,\"st\":0,\"ks\":{"
        << "\"a\":{\"a\":0,\"k\":[0,0]},\"p\":{\"a\":0,\"k\":[" << cx << "," << cy << "]},"
        << "\"r\":{\"a\":0,\"k\":0},"
        << "\"s\":" << keyed(pulse, "[60,60]", "[100,100]", "[100,100]") << ","
        << "\"o\":" << keyed(fade, "[100]", "[20]", "100") << "},"
        // Shapes go in a group with its own transform, the form every player reads.
        << "\"shapes\":[{\"ty\":\"gr\",\"it\":["
        // A turning dot orbits the middle; a still one sits on it.
        << "{\"ty\":\"el\",\"d\":1,\"p\":{\"a\":0,\"k\":[0," << (spin ? -size : 0) << "]},\"s\":{\"a\":0,\"k\":[" << size << "," << size << "]}},"
        << "{\"ty\":\"fl\",\"c\":{\"a\":0,\"k\":" << rgba << "},\"o\":{\"a\":0,\"k\":100},\"r\":1},"
        << "{\"ty\":\"tr\",\"p\":{\"a\":0,\"k\":[0,0]},\"a\":{\"a\":0,\"k\":[0,0]},\"s\":{\"a\":0,\"k\":[100,100]},"
        // The turn goes in the group's transform, where players apply it (a
        // layer's own rotation is dropped by some), with linear handles.
        << "\"r\":" << (spin ? kTurn : "{\"a\":0,\"k\":0}") << ",\"o\":{\"a\":0,\"k\":100}}]}]}";
    return out.str();
}

// The rotate hint: a phone's outline that turns a quarter to the right in
// the first two thirds of the run and holds there. A fill or stroke paints
// every path before it in its group, so the outline and the home-button dot
// sit in groups of their own inside the turning one: the phone's screen stays
// open instead of filling into a plate.
std::string turningPhone(double cx, double cy, double unit)
{
    std::ostringstream out;
    const char* ease = "\"i\":{\"x\":[0.5],\"y\":[1]},\"o\":{\"x\":[0.5],\"y\":[0]}";
    const char* ink = "{\"a\":0,\"k\":[0.17,0.18,0.26,1]}";
    const char* still = "{\"ty\":\"tr\",\"p\":{\"a\":0,\"k\":[0,0]},\"a\":{\"a\":0,\"k\":[0,0]},\"s\":{\"a\":0,\"k\":[100,100]},"
                        "\"r\":{\"a\":0,\"k\":0},\"o\":{\"a\":0,\"k\":100}}";
    out << "{\"ty\":4,\"ind\":1,\"nm\":\"phone\",\"ip\":0,\"op\":60,\"st\":0,\"ks\":{"
        << "\"a\":{\"a\":0,\"k\":[0,0]},\"p\":{\"a\":0,\"k\":[" << cx << "," << cy << "]},"
        << "\"r\":{\"a\":0,\"k\":0},\"s\":{\"a\":0,\"k\":[100,100]},\"o\":{\"a\":0,\"k\":100}},"
        << "\"shapes\":[{\"ty\":\"gr\",\"it\":["
        << "{\"ty\":\"gr\",\"it\":["
        << "{\"ty\":\"rc\",\"d\":1,\"p\":{\"a\":0,\"k\":[0,0]},\"s\":{\"a\":0,\"k\":[" << unit * 2.4 << "," << unit * 4.4
        << "]},\"r\":{\"a\":0,\"k\":" << unit * 0.4 << "}},"
        << "{\"ty\":\"st\",\"c\":" << ink << ",\"o\":{\"a\":0,\"k\":100},\"w\":{\"a\":0,\"k\":" << unit * 0.35
        << "},\"lc\":2,\"lj\":2}," << still << "]},"
        << "{\"ty\":\"gr\",\"it\":["
        << "{\"ty\":\"el\",\"d\":1,\"p\":{\"a\":0,\"k\":[0," << unit * 1.7 << "]},\"s\":{\"a\":0,\"k\":[" << unit * 0.4
        << "," << unit * 0.4 << "]}},"
        << "{\"ty\":\"fl\",\"c\":" << ink << ",\"o\":{\"a\":0,\"k\":100},\"r\":1}," << still << "]},"
        << "{\"ty\":\"tr\",\"p\":{\"a\":0,\"k\":[0,0]},\"a\":{\"a\":0,\"k\":[0,0]},\"s\":{\"a\":0,\"k\":[100,100]},"
        << "\"r\":{\"a\":1,\"k\":[{\"t\":0,\"s\":[0]," << ease << "},{\"t\":40,\"s\":[90]," << ease
        << "},{\"t\":60,\"s\":[90]}]},\"o\":{\"a\":0,\"k\":100}}]}]}";
    return out.str();
}

// One business card, a rounded rectangle of card proportions, as a group
// placed at (x, y) from the layer's origin.
std::string card(double x, double y, double width, const char* rgba)
{
    std::ostringstream out;
    double height = width / 1.75;
    out << "{\"ty\":\"gr\",\"it\":["
        << "{\"ty\":\"rc\",\"d\":1,\"p\":{\"a\":0,\"k\":[0,0]},\"s\":{\"a\":0,\"k\":[" << width << "," << height
        << "]},\"r\":{\"a\":0,\"k\":" << width * 0.05 << "}},"
        << "{\"ty\":\"fl\",\"c\":{\"a\":0,\"k\":" << rgba << "},\"o\":{\"a\":0,\"k\":100},\"r\":1},"
        << "{\"ty\":\"tr\",\"p\":{\"a\":0,\"k\":[" << x << "," << y << "]},\"a\":{\"a\":0,\"k\":[0,0]},"
        << "\"s\":{\"a\":0,\"k\":[100,100]},\"r\":{\"a\":0,\"k\":0},\"o\":{\"a\":0,\"k\":100}}]}";
    return out.str();
}

// The settings screen's banner: a fan of cards in the app's colours, wide
// enough to fill the band the screen crops from its middle, turning slowly
// about the middle over `frames`.
std::string cardFan(double cx, double cy, double height, int frames)
{
    const double u = height / 200;
    std::ostringstream out;
    out << "{\"ty\":4,\"ind\":1,\"nm\":\"cards\",\"ip\":0,\"op\":" << frames << ",\"st\":0,\"ks\":{"
        << "\"a\":{\"a\":0,\"k\":[0,0]},\"p\":{\"a\":0,\"k\":[" << cx << "," << cy << "]},"
        << "\"r\":{\"a\":0,\"k\":0},\"s\":{\"a\":0,\"k\":[100,100]},\"o\":{\"a\":0,\"k\":100}},"
        << "\"shapes\":[{\"ty\":\"gr\",\"it\":["
        << card(-125 * u, -25 * u, 150 * u, "[0.25,0.31,0.43,1]") << ","
        << card(125 * u, -25 * u, 150 * u, "[0.95,0.65,0.25,1]") << ","
        << card(-55 * u, -45 * u, 160 * u, "[0.12,0.53,0.9,1]") << ","
        << card(55 * u, -35 * u, 160 * u, "[0.96,0.36,0.42,1]") << ","
        << "{\"ty\":\"tr\",\"p\":{\"a\":0,\"k\":[0,0]},\"a\":{\"a\":0,\"k\":[0,0]},\"s\":{\"a\":0,\"k\":[100,100]},"
        << "\"r\":{\"a\":1,\"k\":[{\"t\":0,\"s\":[0],\"i\":{\"x\":[1],\"y\":[1]},\"o\":{\"x\":[0],\"y\":[0]}},{\"t\":" << frames
        << ",\"s\":[360]}]},\"o\":{\"a\":0,\"k\":100}}]}]}";
    return out.str();
}

}

std::string AnimationWriter::animationJson(const std::string& name, int width, int height)
{
    const double cx = width / 2.0, cy = height / 2.0, unit = std::min(width, height) / 8.0;
    std::string layers;
    int frames = 60;
    if (name == "SuccessAnimationHud" || name == "rateanim")
        layers = layer(1, cx, cy, unit * 4, "[0.2,0.7,0.35,1]", false, true, false);
    else if (name == "DeleteAnimationHud")
        layers = layer(1, cx, cy, unit * 4, "[0.9,0.25,0.25,1]", false, true, true);
    else if (name == "rotateright")
        layers = turningPhone(cx, cy, unit);
    else if (name == "settingstop") {
        frames = 240;
        layers = cardFan(cx, cy, height, frames);
    }
    else if (name == "scananimation")
        layers = layer(1, cx, cy, unit * 6, "[0.12,0.53,0.9,0.6]", false, true, true);
    else
        layers = layer(1, cx, cy, unit * 1.5, "[0.12,0.53,0.9,1]", true, false, false) + ","
            + layer(2, cx, cy, unit, "[0.95,0.65,0.25,1]", true, true, false);
    std::ostringstream out;
    out << "{\"v\":\"5.7.0\",\"fr\":30,\"ip\":0,\"op\":" << frames << ",\"w\":" << width << ",\"h\":" << height << ",\"nm\":\"" << name
        << "\",\"ddd\":0,\"assets\":[],\"layers\":[" << layers << "]}\n";
    return out.str();
}

}
