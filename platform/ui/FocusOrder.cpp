// The text field Tab and Shift+Tab move to, in reading order.
#include "platform/ui/FocusOrder.h"

#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ui {

namespace {

// A view is on show when it and every view above it are neither hidden nor
// faded out nor closed to touches.
bool isOnShow(const View& view)
{
    for (auto* v = &view; v; ) {
        if (v->isHidden() || v->alpha() < 0.01 || !v->isUserInteractionEnabled())
            return false;
        auto parent = v->superview();
        if (!parent)
            break;
        v = parent.get();
    }
    return true;
}

void collectFields(const std::shared_ptr<View>& view, std::vector<std::shared_ptr<TextField>>& fields)
{
    if (auto field = std::dynamic_pointer_cast<TextField>(view); field && field->isEnabled() && isOnShow(*field))
        fields.push_back(field);
    for (auto& subview : view->subviews())
        collectFields(subview, fields);
}

}

std::shared_ptr<TextField> focusNeighbour(const View& from, bool forward)
{
    auto window = from.window();
    if (!window)
        return nullptr;
    std::vector<std::shared_ptr<TextField>> fields;
    collectFields(window, fields);
    auto place = [&](const View& view) {
        auto frame = view.convertRect(view.bounds(), window.get());
        // Fields on one line share a row whatever their small offsets.
        return std::pair { std::round(frame.minY() / 4), frame.minX() };
    };
    std::stable_sort(fields.begin(), fields.end(), [&](auto& a, auto& b) { return place(*a) < place(*b); });
    auto it = std::find_if(fields.begin(), fields.end(), [&](auto& field) { return field.get() == &from; });
    if (it == fields.end() || fields.size() < 2)
        return nullptr;
    auto index = static_cast<size_t>(it - fields.begin());
    index = forward ? (index + 1) % fields.size() : (index + fields.size() - 1) % fields.size();
    return fields[index];
}

}
