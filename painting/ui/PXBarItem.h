#pragma once

#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"

#include <functional>
#include <memory>
#include <string>

namespace px {

enum PXBarItemType : int {
    PXBarItemTypeView = 0,
    PXBarItemTypeFlexible = 1,
    PXBarItemTypeFixed = 2,
};

// A view that lays itself out differently in phone landscape (tool buttons);
// a bar item hands its landscape flag on to such a view.
class PXPhoneLandscapeModeAware {
public:
    virtual ~PXPhoneLandscapeModeAware() = default;
    virtual void setPhoneLandscapeMode(bool) = 0;
};

// One entry of a PXBar: a wrapped view (with an optional phone-landscape
// twin), a flexible gap that shares the spare width, or a fixed gap.
class PXBarItem : public std::enable_shared_from_this<PXBarItem> {
public:
    using Action = std::function<void()>;

    static std::shared_ptr<PXBarItem> flexibleItem();
    static std::shared_ptr<PXBarItem> fixedItemWithWidth(unsigned width);
    static std::shared_ptr<PXBarItem> barItemWithView(std::shared_ptr<ui::View>);
    static std::shared_ptr<PXBarItem> barItemWithView(std::shared_ptr<ui::View>, std::shared_ptr<ui::View> landscapeView);
    // An image button; the action runs on touch-up-inside.
    static std::shared_ptr<PXBarItem> barItemWithImage(const gfx::Image&, Action);
    static std::shared_ptr<PXBarItem> barItemWithImage(const gfx::Image&, const gfx::Image& landscapeImage, Action);
    // A white back chevron followed by the title.
    static std::shared_ptr<PXBarItem> backButtonWithTitle(const std::string& title, Action);

    // The image with a transparent margin of 2 points on every side (none: none).
    static gfx::Image addShadowToImage(const gfx::Image&);
    // A plain button for the image: at least 48 wide and `height` high on a
    // tablet; on a phone 22 high and max(width, 40) / 1.5 wide, image fitted.
    static std::shared_ptr<ui::Button> buttonWithImage(const gfx::Image&, float height);
    static gfx::Image backImageWithTitle(const std::string& title, bool landscape);

    PXBarItem() = default;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool);
    bool phoneLandscapeMode() const { return m_phoneLandscapeMode; }
    void setPhoneLandscapeMode(bool);
    bool flexibleContent() const { return m_flexibleContent; }
    void setFlexibleContent(bool flexible) { m_flexibleContent = flexible; }
    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    const std::shared_ptr<ui::View>& view() const { return m_view; }
    void setView(std::shared_ptr<ui::View> view) { m_view = std::move(view); }
    const std::shared_ptr<ui::View>& landscapeView() const { return m_landscapeView; }
    void setLandscapeView(std::shared_ptr<ui::View> view) { m_landscapeView = std::move(view); }

    // The landscape view in phone landscape mode when there is one, else the view.
    std::shared_ptr<ui::View> activeView() const;
    float maxAlpha() const { return m_enabled ? 1.0f : 0.5f; }
    // With a view: the portrait view's width in whole points (and the active
    // view's width for the setter); otherwise the gap's width.
    unsigned width() const;
    void setWidth(unsigned);
    // Only for a button item: the padded image for the normal state.
    void setImage(const gfx::Image&);
    void removeFromSuperviewAnimated(bool animated);

private:
    bool m_enabled { true };
    bool m_phoneLandscapeMode { false };
    bool m_flexibleContent { false };
    int m_type { PXBarItemTypeView };
    std::shared_ptr<ui::View> m_view;
    std::shared_ptr<ui::View> m_landscapeView;
    unsigned m_width { 0 };
};

}
