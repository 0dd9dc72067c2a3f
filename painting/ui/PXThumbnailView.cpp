// One cell of a gallery of stored paintings: thumbnail button, name field and check mark.
#include "painting/ui/PXThumbnailView.h"

#include "painting/model/PXPaintingManager.h"
#include "painting/render/PXImageUtilities.h"
#include "painting/ui/PXInterfaceImage.h"
#include "painting/render/SharpCenter.h"
#include "painting/ui/PXThumbButton.h"
#include "platform/base/Bundle.h"
#include "platform/base/Log.h"
#include "platform/base/Unicode.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <filesystem>

namespace px {

// Shows one stored painting as a picture with an editable name. setFilename drives the cell: it
// builds the name field on first use, then reload makes the picture button and asks the painting
// manager for the thumbnail, which arrives through a callback. An edit that ends in an acceptable
// new name goes to the manager, and m_filename changes only when the rename notification comes
// back into setFilename. The name field, button, check mark and spinner are made on demand, so
// methods test for them first. Callbacks hold the cell weakly, and methods that use sharedView()
// need a cell already owned by a shared_ptr, as create provides.
std::shared_ptr<PXThumbnailView> PXThumbnailView::create(gfx::Rect frame)
{
    // The constructor is protected, which make_shared cannot reach; this local subclass gives it a
    // public one.
    struct Made : PXThumbnailView {
        explicit Made(gfx::Rect f) : PXThumbnailView(f) { }
    };
    auto view = std::make_shared<Made>(frame);
    std::weak_ptr<PXThumbnailView> weak = view;
    // Registered here and not in the constructor, because the weak pointer needs an owning
    // shared_ptr. The cell's address is the observer key, and the destructor removes the observer
    // by that same address.
    base::NotificationCenter::defaultCenter().addObserver(static_cast<const void*>(view.get()), PXPaintingRenamed, nullptr,
        [weak](const base::Notification& notification) {
            auto self = weak.lock();
            if (!self)
                return;
            // Each cell hears about every rename, so it acts only when the old name is its own.
            if (notification.userInfo[PXPaintingOldFilenameKey].stringValue() == self->m_filename)
                self->setFilename(notification.userInfo[PXPaintingNewFilenameKey].stringValue());
        });
    return view;
}

PXThumbnailView::PXThumbnailView(gfx::Rect frame)
    : View(frame)
{
    setOpaque(false);
    setBackgroundColor(gfx::Color::clear());
    // The cell is cached as a bitmap; the scale on the next line makes that bitmap match the
    // screen's pixels, so text and picture stay sharp.
    layer()->setShouldRasterize(true);
    layer()->setRasterizationScale(ui::Screen::main().scale());
}

PXThumbnailView::~PXThumbnailView()
{
    base::NotificationCenter::defaultCenter().removeObserver(static_cast<const void*>(this));
}

bool PXThumbnailView::runningOnPhone()
{
    return ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Phone;
}

std::string PXThumbnailView::filenameWithoutExtension() const
{
    // Works on a temporary path, so m_filename keeps its extension. Only the last extension goes:
    // "a.b.c" gives "a.b".
    return std::filesystem::path(m_filename).replace_extension().string();
}

void PXThumbnailView::setFilename(const std::string& filename)
{
    // The second condition lets the first call through even when it passes an empty name, which
    // equals the initial m_filename; without it the field and button would not be built.
    if (filename == m_filename && m_titleField)
        return;
    m_filename = filename;
    if (!m_titleField)
        buildTitleField();
    m_titleField->setText(filenameWithoutExtension());
    // The field is as tall as its text needs plus 4 points and sits on the bottom edge. In a cell
    // 120 high with text 20 high, the height is 24 and the top is at 96.
    auto fitted = m_titleField->sizeThatFits({ bounds().width(), 1000 });
    double height = fitted.height + 4;
    m_titleField->setFrame({ 0, bounds().height() - height, bounds().width(), height });
    reload();
}

void PXThumbnailView::buildTitleField()
{
    // The frame is provisional: setFilename, the caller, sets the final height and position once
    // the text is known.
    m_titleField = ui::TextField::create({ 0, 0, bounds().width(), double(titleFieldHeight()) });
    m_titleField->setTextAlignment(gfx::TextAlignment::Center);
    m_titleField->setDelegate(std::static_pointer_cast<PXThumbnailView>(sharedView()));
    m_titleField->setFont(gfx::Font::named("HelveticaNeue-Light", runningOnPhone() ? 16 : 20));
    m_titleField->setTextColor(gfx::Color::black());
    m_titleField->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    m_titleField->setReturnKeyType(ui::ReturnKeyType::Done);
    m_titleField->setAutocapitalizationType(ui::TextAutocapitalizationType::Words);
    m_titleField->setBorderStyle(ui::TextBorderStyle::None);
    m_titleField->setOpaque(false);
    m_titleField->setBackgroundColor(gfx::Color::white().withAlpha(0.6));
    // Return only closes the keyboard; the rename happens when editing ends.
    m_titleField->addTarget(this, ui::ControlEvent::EditingDidEndOnExit, [](ui::Control&) { });
    // The cell owns the field and the field keeps this closure, so capturing a strong pointer
    // would make a cycle and neither would be freed.
    std::weak_ptr<PXThumbnailView> weak = std::static_pointer_cast<PXThumbnailView>(sharedView());
    m_titleField->addTarget(this, ui::ControlEvent::EditingDidEnd, [weak](ui::Control&) {
        if (auto self = weak.lock())
            self->textEditingDidEnd();
    });
    addSubview(m_titleField);
}

void PXThumbnailView::reload()
{
    // The button is made once and kept for later reloads. It goes in at index 0 so that the name
    // field, which setFilename adds before calling here, stays on top of it.
    if (!m_thumbButton) {
        m_thumbButton = PXThumbButton::create(bounds());
        std::weak_ptr<PXThumbnailView> weak = std::static_pointer_cast<PXThumbnailView>(sharedView());
        m_thumbButton->setTarget(weak, [weak](ui::View&, const ui::Event*) {
            if (auto self = weak.lock())
                self->imageTapped();
        });
        insertSubview(m_thumbButton, 0);
    }
    // The old picture is dropped before the request, so a cell given another name does not go on
    // showing the previous painting while it waits.
    if (!m_thumbButton->image().isNull()) {
        m_thumbButton->setImage({});
        reloadFilenameFields_();
    }
    std::weak_ptr<PXThumbnailView> weak = std::static_pointer_cast<PXThumbnailView>(sharedView());
    // The reply may find the cell gone, hence the weak pointer. A null image leaves the button
    // blank, since updateThumbnail ignores it, but the name is still refreshed.
    PXPaintingManager::sharedInstance().getThumbnail(m_filename, [weak](const gfx::Image& image) {
        if (auto self = weak.lock()) {
            self->updateThumbnail(image);
            self->reloadFilenameFields_();
        }
    });
}

void PXThumbnailView::reloadFilenameFields_()
{
    // Puts the stored name back into the field, which also discards a rejected edit for
    // textEditingDidEnd.
    if (m_titleField)
        m_titleField->setText(filenameWithoutExtension());
}

void PXThumbnailView::updateThumbnail(const gfx::Image& image)
{
    if (image.isNull() || !m_thumbButton)
        return;
    m_thumbButton->setImage(image);
}

void PXThumbnailView::clear()
{
    if (m_thumbButton)
        m_thumbButton->setImage({});
}

void PXThumbnailView::setSelected(bool selected)
{
    // Repeated calls with the same value stop here. The check mark exists only while the cell is
    // selected.
    if (selected == m_selected)
        return;
    m_selected = selected;
    if (selected) {
        if (!m_selectedIndicator) {
            m_selectedIndicator = ui::ImageView::withImage(interfaceImageNamed("checkmark.png"));
            auto size = m_selectedIndicator->frame().size;
            // Places the mark in the top right corner at its own size: a mark 30 wide in a cell
            // 150 wide starts at x 120.
            m_selectedIndicator->setFrame({ bounds().maxX() - size.width, 0, size.width, size.height });
            addSubview(m_selectedIndicator);
        }
    } else if (m_selectedIndicator) {
        m_selectedIndicator->removeFromSuperview();
        m_selectedIndicator.reset();
    }
}

void PXThumbnailView::startActivity()
{
    // A cell that is not in a view hierarchy gets no spinner; stopActivity copes with that by
    // testing both pointers.
    if (!superview())
        return;
    bool phone = runningOnPhone();
    m_activityView = ui::ActivityIndicatorView::create(phone ? ui::ActivityIndicatorViewStyle::White : ui::ActivityIndicatorViewStyle::WhiteLarge);
    double grow = phone ? 5 : 10;
    auto spinnerFrame = m_activityView->frame();
    // A negative inset enlarges the frame on every side. On a phone a spinner 20 points wide gets
    // a backing of 30, and the corner radius of 15 set below turns that square into a disc.
    m_activityBacking = ui::View::create(spinnerFrame.insetBy(-grow, -grow));
    m_activityBacking->setBackgroundColor(gfx::Color::black().withAlpha(0.333));
    m_activityBacking->setOpaque(false);
    m_activityBacking->setAutoresizingMask(ui::AutoresizingMask::FlexibleRightMargin | ui::AutoresizingMask::FlexibleTopMargin);
    m_activityBacking->layer()->setCornerRadius(m_activityBacking->frame().width() / 2);
    m_activityBacking->addSubview(m_activityView);
    // The spinner is centred in the backing's own coordinates, then the backing in the cell's, so
    // the two calls use different bounds.
    setSharpCenter(*m_activityView, m_activityBacking->bounds().center());
    addSubview(m_activityBacking);
    setSharpCenter(*m_activityBacking, bounds().center());
    m_activityView->startAnimating();
    layer()->displayIfNeeded();
}

void PXThumbnailView::stopActivity()
{
    if (m_activityView)
        m_activityView->stopAnimating();
    if (m_activityBacking)
        m_activityBacking->removeFromSuperview();
    m_activityBacking.reset();
    m_activityView.reset();
}

void PXThumbnailView::stopEditing()
{
    if (m_titleField)
        m_titleField->resignFirstResponder();
}

void PXThumbnailView::imageTapped()
{
    // The target serves only as a lifetime check and is not passed on. With no target set the lock
    // yields null, so the action does not run.
    if (m_action && m_target.lock())
        m_action(*this);
}

int PXThumbnailView::compare(const PXThumbnailView& other) const
{
    return compareNumeric(m_filename, other.m_filename);
}

std::shared_ptr<ui::KeyframeAnimation> PXThumbnailView::getPulseAnimation()
{
    auto pulse = ui::KeyframeAnimation::create("transform");
    // Swings between 105% and 95% in 0.2 seconds and back again, so a full cycle takes 0.4. It
    // repeats without end, so whoever adds it must also remove it.
    pulse->values = { ui::AnimationValue(gfx::Transform3D::scale(1.05, 1.05, 1)), ui::AnimationValue(gfx::Transform3D::scale(0.95, 0.95, 1)) };
    pulse->autoreverses = true;
    pulse->duration = 0.2;
    pulse->repeatCount = std::numeric_limits<double>::infinity();
    return pulse;
}

bool PXThumbnailView::acceptsTyping(const std::string& currentText, const std::string& resultingText, const std::string& replacement)
{
    // Return arrives as a "\n" replacement but is not meant to become part of the name, so the
    // text as it stands is tested instead.
    const std::string& tested = replacement == "\n" ? currentText : resultingText;
    if (tested.starts_with('.'))
        return false;
    // Catches the two characters only when typed singly. A pasted "a/b" passes here and is refused
    // by renameProblem when editing ends.
    return replacement != ":" && replacement != "/";
}

std::string PXThumbnailView::renameProblem(const std::string& oldName, const std::string& newName)
{
    // Must come before the store is asked, or an unchanged name could be reported as already taken
    // by this same painting.
    if (newName == oldName || newName.empty())
        return {};
    if (newName.starts_with('.'))
        return base::localized("The painting name cannot begin with a dot “.”.");
    if (newName.find_first_of(":/") != std::string::npos)
        return base::localized("The painting name cannot contain “:” or “/”.");
    if (PXPaintingManager::sharedInstance().paintingExists(newName)) {
        std::string message = base::localized("A painting with the name “%@” already exists. Please choose a different name.");
        // The name is put in after translation, so a translation can place it anywhere; one
        // without the marker is shown as it is.
        if (auto at = message.find("%@"); at != std::string::npos)
            message.replace(at, 2, newName);
        return message;
    }
    return {};
}

bool PXThumbnailView::textFieldShouldBeginEditing(ui::TextField&)
{
    auto listener = m_delegate.lock();
    // With no delegate, or one that has gone, editing is allowed.
    return !listener || listener->thumbnailShouldBeginEditing(*this);
}

void PXThumbnailView::textFieldDidBeginEditing(ui::TextField&)
{
    if (auto listener = m_delegate.lock())
        listener->thumbnailDidBeginEditing(*this);
}

void PXThumbnailView::textFieldDidEndEditing(ui::TextField&)
{
    if (auto listener = m_delegate.lock())
        listener->thumbnailDidEndEditing(*this);
}

bool PXThumbnailView::shouldChangeCharacters(ui::TextField& field, gfx::TextRange range, const std::string& replacement)
{
    auto current = field.text();
    // The range counts UTF-16 units while the text is UTF-8, so the cuts are made on a UTF-16
    // copy. Replacing one unit at 1 in "Sky" with "e" joins "S", "e" and "y" into "Sey" for the
    // check.
    auto units = base::utf8ToUtf16(current);
    // substr throws when its start lies past the end, so the range is clamped first.
    range = range.clampedTo(units.size());
    auto before = base::utf16ToUtf8(std::u16string_view(units).substr(0, range.location)).value_or("");
    auto after = base::utf16ToUtf8(std::u16string_view(units).substr(range.end())).value_or("");
    return acceptsTyping(current, before + replacement + after, replacement);
}

void PXThumbnailView::textEditingDidEnd()
{
    // Compared without the extension, because that is the form the field displays.
    std::string oldName = filenameWithoutExtension();
    std::string newName = m_titleField->text();
    if (newName == oldName)
        return;
    // renameProblem returns no message for an empty name, so it is handled here: the old name
    // returns without an alert.
    if (newName.empty()) {
        reloadFilenameFields_();
        return;
    }
    auto problem = renameProblem(oldName, newName);
    if (!problem.empty()) {
        showMessage(problem);
        reloadFilenameFields_();
        return;
    }
    // The store announces the rename, and the cell follows that announcement.
    PXPaintingManager::sharedInstance().renamePainting(m_filename, newName);
}

void PXThumbnailView::showMessage(const std::string& message)
{
    auto alert = ui::AlertController::create("", message, ui::AlertControllerStyle::Alert);
    alert->addAction(ui::AlertAction::create("OK", ui::AlertActionStyle::Default));
    auto host = window();
    // Presenting needs a view controller, reached through the window; a cell outside a window logs
    // the message instead.
    auto root = host ? host->rootViewController() : nullptr;
    if (!root) {
        base::log(message);
        return;
    }
    root->topmostViewController()->present(alert, true);
}

}
