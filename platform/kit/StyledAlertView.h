#pragma once

#include "platform/gfx/Color.h"
#include "platform/ui/Forward.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {

enum class StyledAlertStyle { Warning, Success, Error, Info, Notice };

// A modal card with a coloured round icon, a title, a text, the buttons added
// before showing and a close button, shown in a window of its own above the
// app. It keeps itself alive while shown, until a button closes it, the
// duration (if not 0) ends or anyone hides its window.
class StyledAlertView : public std::enable_shared_from_this<StyledAlertView> {
public:
    static std::shared_ptr<StyledAlertView> create();
    ~StyledAlertView();

    // The glyph's colour inside the icon circle.
    void setIconTintColor(gfx::Color color) { m_iconTint = color; }
    gfx::Color iconTintColor() const { return m_iconTint; }
    // A button above the close button; it runs `action`, then closes the alert.
    void addButton(std::string title, std::function<void()> action);

    void showWarning(const std::string& title, const std::string& subTitle, const std::string& closeButtonTitle,
        double duration = 0);
    void show(StyledAlertStyle, const std::string& title, const std::string& subTitle,
        const std::string& closeButtonTitle, double duration = 0);
    void hideView();

    bool isShowing() const { return m_showing; }
    StyledAlertStyle style() const { return m_style; }
    std::shared_ptr<ui::Window> window() const { return m_window; }
    // Extra buttons in the order added, then the close button.
    const std::vector<std::shared_ptr<ui::Button>>& buttons() const { return m_buttons; }
    std::shared_ptr<ui::Label> titleLabel() const { return m_title; }
    std::shared_ptr<ui::Label> textLabel() const { return m_text; }

    static gfx::Color styleColor(StyledAlertStyle);

    StyledAlertView() = default;

private:
    void build(const std::string& closeButtonTitle);
    std::shared_ptr<ui::Button> makeButton(const std::string& title, gfx::Color background, gfx::Color text);

    struct Extra {
        std::string title;
        std::function<void()> action;
    };
    std::vector<Extra> m_extras;
    gfx::Color m_iconTint { gfx::Color::white() };
    StyledAlertStyle m_style { StyledAlertStyle::Warning };
    bool m_showing { false };
    std::shared_ptr<StyledAlertView> m_keepAlive;
    std::shared_ptr<ui::Window> m_window;
    std::shared_ptr<ui::View> m_card;
    std::shared_ptr<ui::View> m_icon;
    std::shared_ptr<ui::Label> m_title;
    std::shared_ptr<ui::Label> m_text;
    std::vector<std::shared_ptr<ui::Button>> m_buttons;
};

}
