#pragma once

// A panel of a screen's own storyboard; a screen made in code (as in tests)
// has none, so the panel is made directly.

#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

namespace ornivel {
namespace editor {

template<typename Panel>
std::shared_ptr<Panel> panelFromStoryboard(const ui::ViewController& screen, const std::string& identifier)
{
    if (auto board = screen.storyboard()) {
        if (auto panel = board->instantiateAs<Panel>(identifier))
            return panel;
    }
    return Panel::create();
}

}

} // namespace ornivel
