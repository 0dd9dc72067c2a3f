// Tests of switches, segmented controls and page controls.
#include "UiFixture.h"

#include "platform/ui/PageControl.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"

using namespace ui;

namespace {

using ValueControls = UiFixture;

TEST_F(ValueControls, SwitchFlipsOnTapAndSegmentsAndPagesFollowTaps)
{
    auto toggle = Switch::create({ 10, 10, 100, 100 });
    // The requested 100 by 100 size is not kept: a switch takes its natural size and uses just the
    // origin of the rectangle.
    EXPECT_EQ(toggle->frame().size, Switch::naturalSize);
    auto segments = SegmentedControl::create({ "Front", "Back", "Both" }, { 10, 60, 300, 32 });
    auto pages = PageControl::create({ 10, 120, 300, 26 });
    pages->setNumberOfPages(3);
    for (auto view : std::initializer_list<std::shared_ptr<View>> { toggle, segments, pages })
        window->addSubview(view);
    std::vector<std::string> log;
    toggle->addTarget(this, ControlEvent::ValueChanged, [&](Control&) { log.push_back(toggle->isOn() ? "on" : "off"); });
    segments->addTarget(this, ControlEvent::ValueChanged, [&](Control&) { log.push_back("segment " + std::to_string(segments->selectedSegmentIndex())); });
    pages->addTarget(this, ControlEvent::ValueChanged, [&](Control&) { log.push_back("page " + std::to_string(pages->currentPage())); });

    host.tap({ 30, 25 });
    host.tap({ 30, 25 });
    // The control spans x 10 to 310, so three segments are 100 wide and x = 260 falls in the
    // third. The repeated tap changes nothing and must log nothing.
    host.tap({ 260, 76 });
    host.tap({ 260, 76 });
    // A tap right of the centre steps one page on; the third finds the last page, 2, already
    // showing and sends no event.
    host.tap({ 300, 133 });
    host.tap({ 300, 133 });
    host.tap({ 300, 133 });
    EXPECT_EQ(log, (std::vector<std::string> { "on", "off", "segment 2", "page 1", "page 2" }));
    // Removing a segment before the selected one moves the selection from 2 to 1, so it stays on
    // "Both".
    segments->removeSegment(0);
    EXPECT_EQ(segments->selectedSegmentIndex(), 1);
}

}
