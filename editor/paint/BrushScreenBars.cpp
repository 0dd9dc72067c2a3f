// The brush screens' top and bottom bars, each spanning its screen's width.
#include "editor/paint/BrushScreenBars.h"

#include "platform/ui/View.h"

namespace ornivel {

std::shared_ptr<px::PXBar> addTopBar(ui::View& screen)
{
    auto bar = px::PXBar::topBar();
    auto f = bar->frame();
    bar->setFrame({ f.origin.x, f.origin.y, screen.bounds().width(), f.height() });
    bar->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    screen.addSubview(bar);
    return bar;
}

std::shared_ptr<px::PXBar> addBottomBar(ui::View& screen)
{
    auto bar = px::PXBar::bottomBar();
    auto f = bar->frame();
    bar->setFrame({ f.origin.x, screen.bounds().height() - f.height(), screen.bounds().width(), f.height() });
    screen.addSubview(bar);
    return bar;
}

} // namespace ornivel
