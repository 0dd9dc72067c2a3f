#include "tests/support/ScreenChecker.h"

#include "platform/gfx/TextLayout.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <cxxabi.h>
#include <pango/pango.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <typeinfo>

namespace testsupport {

namespace {

// Half a point: layout is resolution independent, so sums of widths carry rounding.
constexpr double kSlack = 0.5;

std::string className(const ui::View& view)
{
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(view).name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : typeid(view).name();
    std::free(name);
    return result;
}

std::string shownText(const ui::View& view)
{
    if (auto label = dynamic_cast<const ui::Label*>(&view))
        return label->text();
    if (auto field = dynamic_cast<const ui::TextField*>(&view))
        return field->text().empty() ? field->placeholder() : field->text();
    if (auto button = dynamic_cast<const ui::Button*>(&view))
        return button->currentTitle().value_or("");
    return {};
}

bool paintsSomething(const ui::View& view)
{
    const auto& layer = *view.layer();
    if (auto color = view.backgroundColor(); color && color->alpha() > 0)
        return true;
    if (layer.borderWidth() > 0 || !layer.contents().isNull() || view.drawsLayerContent(layer))
        return true;
    if (auto image = dynamic_cast<const ui::ImageView*>(&view); image && !image->image().isNull())
        return true;
    return false;
}

bool sticksOut(const gfx::Rect& inner, const gfx::Rect& outer)
{
    return inner.minX() < outer.minX() - kSlack || inner.minY() < outer.minY() - kSlack || inner.maxX() > outer.maxX() + kSlack
        || inner.maxY() > outer.maxY() + kSlack;
}

std::string rectText(const gfx::Rect& rect)
{
    std::ostringstream out;
    out << "(" << std::round(rect.minX() * 10) / 10 << ", " << std::round(rect.minY() * 10) / 10 << ", "
        << std::round(rect.width() * 10) / 10 << " x " << std::round(rect.height() * 10) / 10 << ")";
    return out.str();
}

// What is wrong with the text a label draws in its bounds, or nothing. The
// layout is the one the label draws: its displayed text (shrunk when it
// shrinks), its width and line limit, centred vertically and clipped to the
// bounds; a button's title must also stay inside the button.
std::string labelFault(const ui::Label& label)
{
    if (label.text().empty())
        return {};
    auto bounds = label.bounds();
    gfx::TextLayout layout(label.displayedText(), { bounds.width() > 0 ? std::optional(bounds.width()) : std::nullopt, label.numberOfLines() });
    if (pango_layout_is_ellipsized(layout.pangoLayout()))
        return "cut short with an ellipsis (" + std::to_string(layout.lineCount()) + " line(s) of " + std::to_string(bounds.width()) + " points)";
    auto ink = layout.inkRect();
    if (ink.isEmpty())
        return {};
    double top = bounds.minY() + (bounds.height() - layout.size().height) / 2;
    auto placed = ink.offsetBy(bounds.minX(), top);
    if (sticksOut(placed, bounds))
        return "letters " + rectText(placed) + " outside its box " + rectText(bounds);
    if (auto button = std::dynamic_pointer_cast<ui::Button>(label.superview())) {
        auto inButton = label.convertRect(placed, button.get());
        if (!button->clipsToBounds() && sticksOut(inButton, button->bounds()))
            return "title " + rectText(inButton) + " outside its button " + rectText(button->bounds());
    }
    return {};
}

std::string fieldFault(const ui::TextField& field)
{
    bool placeholder = field.text().empty();
    std::string text = placeholder ? field.placeholder() : field.text();
    if (text.empty())
        return {};
    // The text area: the bounds, inset by 7 points on each side with a border.
    auto area = field.bounds();
    if (field.borderStyle() != ui::TextBorderStyle::None)
        area = area.insetBy(7, 0);
    gfx::TextAttributes attributes;
    attributes.font = placeholder ? field.font() : field.font().withSize(field.displayedFontSize());
    gfx::TextLayout layout(gfx::AttributedString(text, attributes), {});
    auto ink = layout.inkRect();
    double top = area.midY() - layout.size().height / 2;
    auto placed = ink.offsetBy(area.minX(), top);
    if (layout.size().width > area.width() + kSlack)
        return "a line " + std::to_string(layout.size().width) + " points wide in " + std::to_string(area.width());
    if (placed.minY() < area.minY() - kSlack || placed.maxY() > area.maxY() + kSlack)
        return "letters " + rectText(placed) + " outside its box " + rectText(area);
    return {};
}

}

std::string describeView(const ui::View& view)
{
    std::string text = shownText(view);
    if (text.size() > 40)
        text = text.substr(0, 37) + "...";
    auto window = view.window();
    auto frame = view.convertRect(view.bounds(), window.get());
    return className(view) + (text.empty() ? "" : " \"" + text + "\"") + " " + rectText(frame);
}

void ScreenChecker::allowView(ScreenFault fault, const std::shared_ptr<ui::View>& view, std::string reason, bool knownFault)
{
    const ui::View* target = view.get();
    allow({ fault, [target](const ui::View& candidate) { return &candidate == target; }, std::move(reason), knownFault });
}

const ScreenAllowance* ScreenChecker::allowanceFor(const ui::View& view, ScreenFault fault)
{
    m_used.resize(m_allowances.size());
    for (size_t i = 0; i < m_allowances.size(); ++i)
        if (m_allowances[i].fault == fault && m_allowances[i].matches(view))
            return &m_allowances[i];
    return nullptr;
}

std::vector<ScreenFinding> ScreenChecker::check(ui::Window& window)
{
    std::vector<ScreenFinding> findings;
    if (window.isHidden() || window.alpha() <= 0)
        return findings;
    window.layoutIfNeeded();
    walk(window, window, gfx::Rect::infinite(), false, false, findings);
    return findings;
}

std::vector<ScreenFinding> ScreenChecker::checkAllWindows()
{
    std::vector<ScreenFinding> findings;
    for (const auto& window : ui::Application::shared().windows()) {
        auto more = check(*window);
        findings.insert(findings.end(), more.begin(), more.end());
    }
    return findings;
}

void ScreenChecker::walk(const ui::View& view, ui::Window& window, gfx::Rect clip, bool outsideAllowed,
    bool textAllowed, std::vector<ScreenFinding>& findings)
{
    if (view.isHidden() || view.alpha() <= 0)
        return;
    auto mark = [&](const ScreenAllowance* allowance) {
        if (allowance)
            m_used[static_cast<size_t>(allowance - m_allowances.data())] = true;
        return allowance != nullptr;
    };
    if (!outsideAllowed)
        outsideAllowed = mark(allowanceFor(view, ScreenFault::OutsideWindow));
    if (!textAllowed)
        textAllowed = mark(allowanceFor(view, ScreenFault::TextCutOff));

    auto frame = view.convertRect(view.bounds(), &window);
    auto shown = frame.intersection(clip);
    bool hasSize = view.bounds().width() > 0 && view.bounds().height() > 0;
    bool reported = false;
    if (hasSize && &view != &window && !shown.isNull() && !shown.isEmpty() && paintsSomething(view) && !outsideAllowed
        && sticksOut(shown, window.bounds())) {
        findings.push_back({ ScreenFault::OutsideWindow, describeView(view),
            "shows " + rectText(shown) + " in a window of " + rectText(window.bounds()) });
        reported = true;
    }
    if (hasSize && !textAllowed && !shown.isNull() && !shown.isEmpty()) {
        std::string fault;
        if (auto label = dynamic_cast<const ui::Label*>(&view))
            fault = labelFault(*label);
        else if (auto field = dynamic_cast<const ui::TextField*>(&view))
            fault = fieldFault(*field);
        if (!fault.empty())
            findings.push_back({ ScreenFault::TextCutOff, describeView(view), fault });
    }
    // A view reported as outside speaks for the part of its subtree that
    // follows it out; its texts are still read.
    // The window's own edge is what is checked, not a clip.
    if ((view.clipsToBounds() || dynamic_cast<const ui::ScrollView*>(&view)) && &view != &window)
        clip = clip.intersection(frame);
    for (const auto& subview : view.subviews())
        walk(*subview, window, clip, outsideAllowed || reported, textAllowed, findings);
}

std::vector<const ScreenAllowance*> ScreenChecker::usedAllowances() const
{
    std::vector<const ScreenAllowance*> used;
    for (size_t i = 0; i < m_used.size() && i < m_allowances.size(); ++i)
        if (m_used[i])
            used.push_back(&m_allowances[i]);
    return used;
}

std::string ScreenChecker::describe(const std::vector<ScreenFinding>& findings)
{
    std::ostringstream out;
    for (const auto& finding : findings)
        out << (finding.fault == ScreenFault::OutsideWindow ? "outside the window: " : "text cut off: ") << finding.view << ": "
            << finding.detail << "\n";
    return out.str();
}

}
