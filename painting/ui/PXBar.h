#pragma once

#include "painting/ui/PXBarItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

#include <optional>
#include <vector>

namespace px {

enum PXBarType : int { PXBarTypeBottom = 0, PXBarTypeTop = 1 };

// The engine screens' tool bar: a transparent strip along the top or bottom
// edge holding PXBarItems left to right, the spare width shared among the
// flexible gaps (or among stretching items), with an optional centred
// title. Touches that miss every item fall through to what lies beneath.
class PXBar : public ui::View {
public:
    static std::shared_ptr<PXBar> create(gfx::Rect frame = {});
    // Origin (0, 0), 48 high and wide on a tablet, 40 otherwise.
    static std::shared_ptr<PXBar> bottomBar();
    static std::shared_ptr<PXBar> topBar();

    bool ignoreTouches() const { return m_ignoreTouches; }
    void setIgnoreTouches(bool ignore) { m_ignoreTouches = ignore; }
    bool animateAfterLayout() const { return m_animateAfterLayout; }
    bool phoneLandscapeMode() const { return m_phoneLandscapeMode; }
    void setPhoneLandscapeMode(bool mode) { m_phoneLandscapeMode = mode; }
    bool tightHitTest() const { return m_tightHitTest; }
    void setTightHitTest(bool tight) { m_tightHitTest = tight; }
    int barType() const { return m_barType; }
    void setBarType(int);
    float defaultFlexibleSpacing() const { return m_defaultFlexibleSpacing; }
    void setDefaultFlexibleSpacing(float spacing) { m_defaultFlexibleSpacing = spacing; setNeedsLayout(); }

    const std::vector<std::shared_ptr<PXBarItem>>& items() const { return m_items; }
    void setItems(std::vector<std::shared_ptr<PXBarItem>>);
    void setItems(std::vector<std::shared_ptr<PXBarItem>>, bool animated);

    const std::shared_ptr<ui::Label>& titleLabel() const { return m_titleLabel; }
    void setTitle(std::optional<std::string>);
    static gfx::Font portraitFont();
    static gfx::Font landscapeFont();

    // A 75 % white background and a dark grey line along the inner edge.
    void addEdge();
    void addEdge(const gfx::Color&, double offset);
    // Rotation is followed through autoresizing; kept for the screens that forward it.
    void setOrientation(ui::InterfaceOrientation) { }

    void layoutSubviews() override;
    std::shared_ptr<ui::View> hitTest(gfx::Point, const ui::Event*) override;

    static constexpr double enlargedHitArea = 20;

protected:
    explicit PXBar(gfx::Rect frame);

private:
    static double standardHeight();
    gfx::Color titleColor() const;

    bool m_ignoreTouches { true };
    bool m_animateAfterLayout { false };
    bool m_phoneLandscapeMode { false };
    bool m_tightHitTest { false };
    int m_barType { PXBarTypeBottom };
    float m_defaultFlexibleSpacing { 10 };
    std::vector<std::shared_ptr<PXBarItem>> m_items;
    std::shared_ptr<ui::Label> m_titleLabel;
};

}
