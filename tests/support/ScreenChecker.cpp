// Finds what a screen shows wrongly: views outside the window, cut-off text, overlaps, low contrast.
#include "tests/support/ScreenChecker.h"
#include "platform/gfx/Contrast.h"

#include "platform/gfx/TextLayout.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"

#include <cxxabi.h>
#include <pango/pango.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string_view>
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
    // The app's own views read by their plain names, as the platform's read with theirs.
    constexpr std::string_view appNamespace = "ornivel::";
    if (result.starts_with(appNamespace))
        result.erase(0, appNamespace.size());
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

// Where a label's letters are drawn, in its own points: the layout the label
// draws (its displayed text at its width and line limit), centred vertically.
gfx::Rect placedLetters(const ui::Label& label, const gfx::TextLayout& layout)
{
    auto bounds = label.bounds();
    double top = bounds.minY() + (bounds.height() - layout.size().height) / 2;
    return layout.inkRect().offsetBy(bounds.minX(), top);
}

gfx::TextLayout labelLayout(const ui::Label& label)
{
    auto bounds = label.bounds();
    return gfx::TextLayout(label.displayedText(), { bounds.width() > 0 ? std::optional(bounds.width()) : std::nullopt, label.numberOfLines() });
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
    auto layout = labelLayout(label);
    if (pango_layout_is_ellipsized(layout.pangoLayout()))
        return "cut short with an ellipsis (" + std::to_string(layout.lineCount()) + " line(s) of " + std::to_string(bounds.width()) + " points)";
    if (layout.inkRect().isEmpty())
        return {};
    auto placed = placedLetters(label, layout);
    if (sticksOut(placed, bounds))
        return "letters " + rectText(placed) + " outside its box " + rectText(bounds);
    if (auto button = std::dynamic_pointer_cast<ui::Button>(label.superview())) {
        auto inButton = label.convertRect(placed, button.get());
        if (!button->clipsToBounds() && sticksOut(inButton, button->bounds()))
            return "title " + rectText(inButton) + " outside its button " + rectText(button->bounds());
    }
    return {};
}

struct Rgb {
    double red, green, blue;
};

std::string hexText(const Rgb& colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", int(std::lround(colour.red * 255)), int(std::lround(colour.green * 255)),
        int(std::lround(colour.blue * 255)));
    return text;
}

// The colour a text is drawn in: its first run's, as the label draws it.
std::optional<gfx::Color> textColour(const ui::View& view)
{
    if (auto label = dynamic_cast<const ui::Label*>(&view)) {
        auto text = label->displayedText();
        return text.isEmpty() ? std::nullopt : std::optional(text.attributesAt(0).resolvedForegroundColor());
    }
    if (auto field = dynamic_cast<const ui::TextField*>(&view))
        return field->text().empty() ? std::nullopt : std::optional(field->textColor());
    return std::nullopt;
}

// Where a field's typed text is drawn: the bounds, inset by 7 points on each side with a border.
gfx::Rect typedTextArea(const ui::TextField& field)
{
    auto area = field.bounds();
    return field.borderStyle() == ui::TextBorderStyle::None ? area : area.insetBy(7, 0);
}

// A field's typed text as one unwrapped line at the size it is drawn.
gfx::TextLayout typedTextLayout(const ui::TextField& field)
{
    gfx::TextAttributes attributes;
    attributes.font = field.font().withSize(field.displayedFontSize());
    return gfx::TextLayout(gfx::AttributedString(field.text(), attributes), {});
}

// Where a text's letters are, in the view's own points; empty for no text.
gfx::Rect lettersOf(const ui::View& view)
{
    if (auto label = dynamic_cast<const ui::Label*>(&view)) {
        if (label->text().empty())
            return {};
        auto layout = labelLayout(*label);
        return layout.inkRect().isEmpty() ? gfx::Rect {} : placedLetters(*label, layout);
    }
    if (auto field = dynamic_cast<const ui::TextField*>(&view); field && !field->text().empty()) {
        auto area = typedTextArea(*field);
        auto layout = typedTextLayout(*field);
        // Only what the text area shows of a scrolled or cut line.
        auto letters = layout.inkRect().offsetBy(area.minX() - field->textScrollOffset(), area.midY() - layout.size().height / 2);
        auto shown = gfx::Rect { area.minX(), letters.minY(), area.width(), letters.height() };
        return letters.intersection(shown);
    }
    return {};
}

// How far around a text's letters its ground is read, in points.
constexpr double kGroundMargin = 2;

// Where an edited field's caret is drawn, in the view's own points, widened
// by a point for its smoothed edges; empty when no caret shows. The caret
// stands right after the last letter typed, so it lies in the letters' box
// of a short text and must not be taken for the ground they stand on.
gfx::Rect caretOf(const ui::View& view)
{
    auto field = dynamic_cast<const ui::TextField*>(&view);
    if (!field || !field->isEditing() || field->text().empty() || field->selectedRange().length > 0)
        return {};
    auto area = typedTextArea(*field);
    auto layout = typedTextLayout(*field);
    double at = area.minX() - field->textScrollOffset() + layout.caretRect(field->selectedRange().location).minX();
    return { at - 1, area.minY(), 2 + 2, area.height() };
}

// Inactive texts: a disabled label, or the title of a disabled control.
bool isInactive(const ui::View& view)
{
    if (auto label = dynamic_cast<const ui::Label*>(&view); label && !label->isEnabled())
        return true;
    for (auto parent = view.superview(); parent; parent = parent->superview())
        if (auto control = std::dynamic_pointer_cast<ui::Control>(parent); control && !control->isEnabled())
            return true;
    if (auto control = dynamic_cast<const ui::Control*>(&view); control && !control->isEnabled())
        return true;
    return false;
}

// The ground a text of colour `text` stands on in the screen's pixels of
// `area`: the most common colour of the pixels that clearly differ from the
// text's own; the text's colour itself when hardly any do (text on a ground
// of its own colour). Pixels in `skip` (the caret) are not read.
Rgb groundUnder(const gfx::Image& screen, const gfx::Rect& area, const Rgb& text, const gfx::Rect& skip)
{
    constexpr double kSameColour = 24.0 / 255;
    std::map<int, std::pair<int, Rgb>> buckets;
    int total = 0, differing = 0;
    for (int y = int(std::floor(area.minY())); y < int(std::ceil(area.maxY())); ++y)
        for (int x = int(std::floor(area.minX())); x < int(std::ceil(area.maxX())); ++x) {
            if (x < 0 || y < 0 || x >= screen.pixelWidth() || y >= screen.pixelHeight())
                continue;
            if (!skip.isEmpty() && skip.contains(gfx::Point { x + 0.5, y + 0.5 }))
                continue;
            ++total;
            uint32_t pixel = screen.pixelARGB(x, y);
            Rgb colour { ((pixel >> 16) & 255) / 255.0, ((pixel >> 8) & 255) / 255.0, (pixel & 255) / 255.0 };
            if (std::abs(colour.red - text.red) < kSameColour && std::abs(colour.green - text.green) < kSameColour
                && std::abs(colour.blue - text.blue) < kSameColour)
                continue;
            ++differing;
            int key = (int(colour.red * 15.99) << 8) | (int(colour.green * 15.99) << 4) | int(colour.blue * 15.99);
            auto& [count, sum] = buckets[key];
            ++count;
            sum = { sum.red + colour.red, sum.green + colour.green, sum.blue + colour.blue };
        }
    if (buckets.empty() || differing * 10 < total)
        return text;
    auto most = std::max_element(buckets.begin(), buckets.end(), [](auto& a, auto& b) { return a.second.first < b.second.first; });
    auto [count, sum] = most->second;
    return { sum.red / count, sum.green / count, sum.blue / count };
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
    // Typed text wider than the field is meant to be cut: it scrolls to the
    // caret while edited and ends with an ellipsis otherwise, as a desktop
    // field does. A placeholder cannot scroll, and a scrolled field must show its caret.
    bool scrolls = !placeholder && field.isEnabled();
    if (layout.size().width > area.width() + kSlack && !scrolls)
        return "a line " + std::to_string(layout.size().width) + " points wide in " + std::to_string(area.width());
    if (scrolls && field.isEditing()) {
        auto caret = layout.caretRect(field.selectedRange().location + field.selectedRange().length);
        double at = area.minX() + caret.minX() - field.textScrollOffset();
        if (at < area.minX() - kSlack || at + 2 > area.maxX() + kSlack)
            return "its caret at x " + std::to_string(at) + " outside its text area " + rectText(area);
    }
    if (placed.minY() < area.minY() - kSlack || placed.maxY() > area.maxY() + kSlack)
        return "letters " + rectText(placed) + " outside its box " + rectText(area);
    // A line that fits stands in the area by its alignment; the letters a
    // slanted face draws past the line's ends are cut at the area's sides.
    if (!(scrolls && field.isEditing()) && layout.size().width <= area.width() + kSlack) {
        double start = 0;
        if (field.textAlignment() == gfx::TextAlignment::Center)
            start = (area.width() - layout.size().width) / 2;
        else if (field.textAlignment() == gfx::TextAlignment::Right)
            start = area.width() - layout.size().width;
        auto across = ink.offsetBy(area.minX() + start, top);
        if (across.minX() < area.minX() - kSlack || across.maxX() > area.maxX() + kSlack)
            return "letters " + rectText(across) + " past the sides of its box " + rectText(area);
    }
    return {};
}

}

namespace {

// A view's rectangle in screen points.
gfx::Rect inScreenPoints(const ui::View& view)
{
    auto frame = view.convertRect(view.bounds(), nullptr);
    if (auto window = view.window())
        frame = frame.offsetBy(window->frame().minX(), window->frame().minY());
    return frame;
}

// Whether a shown window, or a view near its top, paints over the whole screen.
bool paintsWholeScreen(const ui::View& view, int depth = 0)
{
    if (view.isHidden() || view.alpha() <= 0)
        return false;
    auto screen = ui::Screen::main().bounds();
    auto frame = inScreenPoints(view);
    if (paintsSomething(view) && !sticksOut(screen, frame.insetBy(-kSlack, -kSlack)))
        return true;
    if (depth < 4)
        for (const auto& subview : view.subviews())
            if (paintsWholeScreen(*subview, depth + 1))
                return true;
    return false;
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

bool ScreenChecker::allowedWithAncestors(const ui::View& view, ScreenFault fault)
{
    for (const ui::View* candidate = &view; candidate;) {
        if (auto allowance = allowanceFor(*candidate, fault)) {
            m_used[static_cast<size_t>(allowance - m_allowances.data())] = true;
            return true;
        }
        auto parent = candidate->superview();
        candidate = parent.get();
    }
    return false;
}

std::vector<ScreenFinding> ScreenChecker::check(ui::Window& window)
{
    ui::ScreenRenderer::layoutWindows();
    m_notesOver.clear();
    collectNotes(window);
    auto findings = check(window, ui::ScreenRenderer::image(1));
    m_notesOver.clear();
    return findings;
}

std::vector<ScreenFinding> ScreenChecker::check(ui::Window& window, const gfx::Image& screen)
{
    std::vector<ScreenFinding> findings;
    m_drawn.clear();
    if (window.isHidden() || window.alpha() <= 0)
        return findings;
    window.layoutIfNeeded();
    walk(window, window, gfx::Rect::infinite(), 1, false, false, findings);
    findOverlaps(window, findings);
    if (m_readContrast)
        findLowContrast(window, screen, findings);
    m_readContrast = true;
    return findings;
}

std::vector<ScreenFinding> ScreenChecker::checkAllWindows()
{
    ui::ScreenRenderer::layoutWindows();
    m_screen = ui::ScreenRenderer::image(1);
    const auto& screen = m_screen;
    std::vector<ScreenFinding> findings;
    auto windows = ui::Application::shared().windows();
    for (size_t i = 0; i < windows.size(); ++i) {
        // Under a window that paints the whole screen (an alert's dimming),
        // texts are seen through it and not read.
        bool covered = std::any_of(windows.begin() + long(i) + 1, windows.end(), [](const auto& above) { return paintsWholeScreen(*above); });
        m_readContrast = !covered;
        // Notes lie over everything of their window and the ones below.
        m_notesOver.clear();
        for (size_t k = i; k < windows.size(); ++k)
            collectNotes(*windows[k]);
        auto more = check(*windows[i], screen);
        findings.insert(findings.end(), more.begin(), more.end());
    }
    m_notesOver.clear();
    return findings;
}

void ScreenChecker::collectNotes(const ui::View& view)
{
    // As the screen shows it: a note fading out is still seen.
    if (view.isHidden() || view.layer()->presentation().opacity <= 0)
        return;
    if (m_isNote && m_isNote(view)) {
        m_notesOver.push_back(inScreenPoints(view));
        return;
    }
    for (const auto& subview : view.subviews())
        collectNotes(*subview);
}

bool ScreenChecker::insideANote(const ui::View& view) const
{
    if (!m_isNote)
        return false;
    for (const ui::View* candidate = &view; candidate; candidate = candidate->superview().get())
        if (m_isNote(*candidate))
            return true;
    return false;
}

void ScreenChecker::walk(const ui::View& view, ui::Window& window, gfx::Rect clip, double opacity, bool outsideAllowed,
    bool textAllowed, std::vector<ScreenFinding>& findings)
{
    if (view.isHidden() || view.alpha() <= 0)
        return;
    opacity *= view.alpha();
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
    bool paints = paintsSomething(view);
    bool reported = false;
    if (hasSize && &view != &window && !shown.isNull() && !shown.isEmpty() && paints && !outsideAllowed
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
    size_t entry = m_drawn.size();
    if (hasSize && !shown.isNull() && !shown.isEmpty()) {
        auto background = view.backgroundColor();
        bool opaque = background && background->alpha() >= 0.99 && opacity >= 0.99 && view.transform().isIdentity();
        if (auto image = dynamic_cast<const ui::ImageView*>(&view); image && opacity >= 0.99 && !image->image().isNull()
            && image->contentMode() == ui::ContentMode::ScaleToFill && !image->image().reallyHasAlpha())
            opaque = true; // a picture without transparency filling its frame
        // A bare text draws only its letters.
        bool bare = !(background && background->alpha() > 0) && view.layer()->borderWidth() <= 0;
        if (auto field = dynamic_cast<const ui::TextField*>(&view); field && field->borderStyle() != ui::TextBorderStyle::None)
            bare = false;
        if (bare && (dynamic_cast<const ui::Label*>(&view) || dynamic_cast<const ui::TextField*>(&view)))
            shown = view.convertRect(lettersOf(view), &window).intersection(shown);
        m_drawn.push_back({ &view, shown, 0, opacity, paints && !shown.isNull() && !shown.isEmpty(), opaque });
    }
    // A view reported as outside speaks for the part of its subtree that
    // follows it out; its texts are still read.
    // The window's own edge is what is checked, not a clip.
    if ((view.clipsToBounds() || dynamic_cast<const ui::ScrollView*>(&view)) && &view != &window)
        clip = clip.intersection(frame);
    for (const auto& subview : view.subviews())
        walk(*subview, window, clip, opacity, outsideAllowed || reported, textAllowed, findings);
    if (entry < m_drawn.size())
        m_drawn[entry].subtreeEnd = m_drawn.size();
}

namespace {

bool overlapsVisibly(const gfx::Rect& a, const gfx::Rect& b)
{
    auto both = a.intersection(b);
    return !both.isNull() && both.width() > 1 && both.height() > 1;
}

// The part of a drawn entry's subtree that paints, as one rectangle; empty
// when nothing of it paints.
gfx::Rect drawnPart(const std::vector<ScreenChecker::Drawn>& drawn, size_t index)
{
    gfx::Rect part;
    bool any = false;
    for (size_t i = index; i < drawn[index].subtreeEnd; ++i)
        if (drawn[i].paints) {
            part = any ? part.unionWith(drawn[i].shown) : drawn[i].shown;
            any = true;
        }
    return any ? part : gfx::Rect {};
}

bool isPanelPiece(const ui::View& view)
{
    return dynamic_cast<const ui::Control*>(&view) || dynamic_cast<const ui::NavigationBar*>(&view)
        || dynamic_cast<const ui::Toolbar*>(&view) || dynamic_cast<const ui::SearchBar*>(&view)
        || dynamic_cast<const ui::TableViewCell*>(&view) || dynamic_cast<const ui::CollectionViewCell*>(&view);
}

bool insideAControl(const ui::View& view)
{
    for (auto parent = view.superview(); parent; parent = parent->superview())
        if (dynamic_cast<const ui::Control*>(parent.get()))
            return true;
    return false;
}

}

void ScreenChecker::findOverlaps(ui::Window& window, std::vector<ScreenFinding>& findings)
{
    auto coversWindow = [&](const Drawn& entry) {
        return entry.paints && !sticksOut(window.bounds(), entry.shown.insetBy(-kSlack, -kSlack));
    };
    // Whether a view drawn after `lower`'s subtree and before `upper` hides
    // `area` of what lies under it.
    auto hiddenBetween = [&](size_t lower, size_t upper, const gfx::Rect& area, bool opaqueHides) {
        for (size_t k = m_drawn[lower].subtreeEnd; k < upper; ++k) {
            auto& between = m_drawn[k];
            if (coversWindow(between))
                return true;
            if (opaqueHides && between.opaque && between.shown.contains(area))
                return true;
        }
        return false;
    };

    std::vector<size_t> controls;
    size_t card = m_drawn.size();
    for (size_t i = 0; i < m_drawn.size(); ++i) {
        auto& view = *m_drawn[i].view;
        if (card == m_drawn.size() && m_isCard && m_isCard(view)) {
            card = i;
            i = m_drawn[i].subtreeEnd - 1; // what the card holds is its own
            continue;
        }
        // A control that takes no touch (a preview's fields) is only drawn
        // text or picture: the person cannot aim at it, so it covers nothing.
        if (dynamic_cast<const ui::Control*>(&view) && view.isUserInteractionEnabled() && !insideAControl(view))
            controls.push_back(i);
    }

    for (size_t a = 0; a < controls.size(); ++a) {
        auto lower = controls[a];
        auto lowerPart = drawnPart(m_drawn, lower);
        if (lowerPart.isEmpty())
            continue;
        for (size_t b = a + 1; b < controls.size(); ++b) {
            auto upper = controls[b];
            if (upper < m_drawn[lower].subtreeEnd)
                continue;
            auto upperPart = drawnPart(m_drawn, upper);
            if (upperPart.isEmpty() || !overlapsVisibly(lowerPart, upperPart))
                continue;
            auto overlap = lowerPart.intersection(upperPart);
            if (hiddenBetween(lower, upper, overlap, true))
                continue;
            auto& over = *m_drawn[upper].view;
            auto& under = *m_drawn[lower].view;
            if (allowedWithAncestors(over, ScreenFault::ControlCoversControl) || allowedWithAncestors(under, ScreenFault::ControlCoversControl))
                continue;
            findings.push_back({ ScreenFault::ControlCoversControl, describeView(over),
                "covers " + describeView(under) + " over " + rectText(overlap) });
        }
    }

    if (card == m_drawn.size())
        return;
    auto cardShown = m_drawn[card].shown;
    for (size_t i = m_drawn[card].subtreeEnd; i < m_drawn.size(); ++i) {
        auto& view = *m_drawn[i].view;
        if (!isPanelPiece(view) || insideAControl(view))
            continue;
        auto part = drawnPart(m_drawn, i);
        bool covers = !part.isEmpty() && overlapsVisibly(part, cardShown);
        if (covers && !hiddenBetween(card, i, part.intersection(cardShown), false)
            && !allowedWithAncestors(view, ScreenFault::CoversCard))
            findings.push_back({ ScreenFault::CoversCard, describeView(view),
                "covers the card " + rectText(cardShown) + " over " + rectText(part.intersection(cardShown)) });
        i = m_drawn[i].subtreeEnd - 1; // a piece speaks for what it holds
    }
}

void ScreenChecker::findLowContrast(ui::Window& window, const gfx::Image& screen, std::vector<ScreenFinding>& findings)
{
    if (screen.isNull())
        return;
    double scale = screen.scale() > 0 ? screen.scale() : 1;
    auto origin = window.frame().origin;
    size_t cardEnd = 0, cardStart = m_drawn.size();
    for (size_t i = 0; i < m_drawn.size() && m_isCard; ++i)
        if (m_isCard(*m_drawn[i].view)) {
            cardStart = i;
            cardEnd = m_drawn[i].subtreeEnd;
            break;
        }
    for (size_t i = 0; i < m_drawn.size(); ++i) {
        if (i >= cardStart && i < cardEnd)
            continue; // the card's texts are its design
        auto& entry = m_drawn[i];
        auto& view = *entry.view;
        auto colour = textColour(view);
        if (!colour || isInactive(view))
            continue;
        auto letters = view.convertRect(lettersOf(view), &window).intersection(entry.shown).intersection(window.bounds());
        if (letters.isNull() || letters.width() < 1 || letters.height() < 1)
            continue;
        bool hidden = false;
        for (size_t k = entry.subtreeEnd; k < m_drawn.size() && !hidden; ++k) {
            auto& later = m_drawn[k];
            hidden = (later.paints && !sticksOut(window.bounds(), later.shown.insetBy(-kSlack, -kSlack)))
                || (later.opaque && later.shown.contains(letters));
        }
        // A note's own words are read; what lies under a note is not.
        auto lettersOnScreen = letters.offsetBy(origin.x, origin.y);
        hidden = hidden
            || (!insideANote(view)
                && std::any_of(m_notesOver.begin(), m_notesOver.end(), [&](const gfx::Rect& note) { return note.intersects(lettersOnScreen); }));
        if (hidden)
            continue;
        auto rgba = colour->rgba().value_or(gfx::RGBA {});
        double alpha = rgba.alpha * entry.opacity;
        // The ground is read a little around the letters too, within the
        // text's own view: a short word's ink box is nearly all letter.
        auto around = letters.insetBy(-kGroundMargin, -kGroundMargin)
                          .intersection(view.convertRect(view.bounds(), &window))
                          .intersection(window.bounds());
        auto inScreen = gfx::Rect { (around.minX() + origin.x) * scale, (around.minY() + origin.y) * scale,
            around.width() * scale, around.height() * scale };
        // The text as drawn: its colour at its opacity over the ground.
        Rgb pure { rgba.red, rgba.green, rgba.blue };
        gfx::Rect caretInScreen;
        if (auto caret = caretOf(view); !caret.isEmpty()) {
            caret = view.convertRect(caret, &window);
            caretInScreen = { (caret.minX() + origin.x) * scale, (caret.minY() + origin.y) * scale, caret.width() * scale,
                caret.height() * scale };
        }
        auto ground = groundUnder(screen, inScreen, pure, caretInScreen);
        Rgb drawn { alpha * pure.red + (1 - alpha) * ground.red, alpha * pure.green + (1 - alpha) * ground.green,
            alpha * pure.blue + (1 - alpha) * ground.blue };
        double ratio = gfx::contrastRatio(gfx::relativeLuminance(drawn.red, drawn.green, drawn.blue),
            gfx::relativeLuminance(ground.red, ground.green, ground.blue));
        if (ratio >= 3 || allowedWithAncestors(view, ScreenFault::LowContrast))
            continue;
        std::ostringstream detail;
        detail << "contrast " << std::round(ratio * 100) / 100 << ":1 of text " << hexText(drawn) << " on " << hexText(ground)
               << " (at least 3:1)";
        findings.push_back({ ScreenFault::LowContrast, describeView(view), detail.str() });
    }
}

std::vector<const ScreenAllowance*> ScreenChecker::usedAllowances() const
{
    std::vector<const ScreenAllowance*> used;
    for (size_t i = 0; i < m_used.size() && i < m_allowances.size(); ++i)
        if (m_used[i])
            used.push_back(&m_allowances[i]);
    return used;
}

std::string faultName(ScreenFault fault)
{
    switch (fault) {
    case ScreenFault::OutsideWindow:
        return "outside the window";
    case ScreenFault::TextCutOff:
        return "text cut off";
    case ScreenFault::ControlCoversControl:
        return "control over a control";
    case ScreenFault::CoversCard:
        return "over the card";
    case ScreenFault::LowContrast:
        return "low contrast";
    }
    return "fault";
}

std::string ScreenChecker::describe(const std::vector<ScreenFinding>& findings)
{
    std::ostringstream out;
    for (const auto& finding : findings)
        out << faultName(finding.fault) << ": " << finding.view << ": " << finding.detail << "\n";
    return out.str();
}

}
