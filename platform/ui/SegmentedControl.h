#pragma once

#include "platform/ui/Control.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

// A row of segments, one selected; a tap selects a segment and sends
// value-changed.
class SegmentedControl : public Control {
public:
    static constexpr int noSegment = -1;

    static std::shared_ptr<SegmentedControl> create(std::vector<std::string> items = {}, gfx::Rect frame = {});

    size_t numberOfSegments() const { return m_titles.size(); }
    void insertSegment(std::string title, size_t index);
    void removeSegment(size_t index);
    void removeAllSegments();
    std::string titleForSegment(size_t index) const { return index < m_titles.size() ? m_titles[index] : std::string(); }
    void setTitle(std::string title, size_t index);
    int selectedSegmentIndex() const { return m_selected; }
    void setSelectedSegmentIndex(int);
    // The segment under a point of the control, or noSegment.
    int segmentAt(gfx::Point) const;

    void endTracking(const Touch*, const Event*) override;
    void draw(gfx::Context&, gfx::Rect) override;
    gfx::Size intrinsicContentSize() const override;
    void tintColorDidChange() override { setNeedsDisplay(); }

protected:
    SegmentedControl(std::vector<std::string>, gfx::Rect frame);

private:
    std::vector<std::string> m_titles;
    int m_selected { noSegment };
};

}
