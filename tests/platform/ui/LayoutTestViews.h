/*
 * Supplies views for layout tests: a container with a fixed frame, and zero-framed views with mask
 * translation switched off, so that the constraints a test adds decide their place.
 */
#pragma once

#include "platform/ui/View.h"

// A view with a chosen intrinsic content size, as labels and buttons have.
class IntrinsicView : public ui::View {
public:
    static std::shared_ptr<IntrinsicView> create(gfx::Size intrinsic)
    {
        // make_shared cannot reach the protected constructor; this local struct can, and its own
        // implicit constructor is public.
        struct Constructible : IntrinsicView { };
        auto view = std::make_shared<Constructible>();
        view->m_intrinsic = intrinsic;
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        return view;
    }

    gfx::Size intrinsicContentSize() const override { return m_intrinsic; }
    void setIntrinsic(gfx::Size size)
    {
        // Stored before invalidating, so a layout pass that asks again reads the new size.
        m_intrinsic = size;
        invalidateIntrinsicContentSize();
    }

protected:
    IntrinsicView()
        : ui::View(gfx::Rect())
    {
    }

private:
    gfx::Size m_intrinsic;
};

inline std::shared_ptr<ui::View> makeContainer(gfx::Size size)
{
    return ui::View::create(gfx::Rect(0, 0, size.width, size.height));
}

inline std::shared_ptr<ui::View> makeConstrainedView(const std::shared_ptr<ui::View>& superview)
{
    auto view = ui::View::create(gfx::Rect());
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    superview->addSubview(view);
    return view;
}
