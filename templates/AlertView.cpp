// The full-screen pop-up that shows a freshly made QR code, with Done and Save.
#include "templates/AlertView.h"

#include "components/Toast.h"
#include "platform/base/Log.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/ui/layout/LayoutConstraint.h"
#include "templates/BundleImage.h"
#include "templates/ImageSaver.h"

#include <algorithm>
#include <mutex>

namespace ornivel {
namespace {

const char* const savedMessage = "Qr code saved to photo library!";

}

AlertView& AlertView::shared()
{
    static std::once_flag once;
    static std::shared_ptr<AlertView> instance;
    std::call_once(once, [] { instance = create({}); });
    return *instance;
}

std::shared_ptr<AlertView> AlertView::create(gfx::Rect frame)
{
    struct Constructible : AlertView {
        explicit Constructible(gfx::Rect frame) : AlertView(frame) { }
    };
    auto view = std::make_shared<Constructible>(frame);
    view->loadNib();
    view->commonInit();
    return view;
}

AlertView::AlertView(gfx::Rect frame) : ui::View(frame) { }

// The "AlertView" nib: a dimmed backdrop holding the box (badge on top, then
// the title, the code with the scan animation over it, and the message) and
// the two buttons below the box.
void AlertView::loadNib()
{
    parentView = ui::View::create();
    parentView->setBackgroundColor(gfx::Color::rgb(0, 0, 0, 0.55));

    auto box = ui::View::create();
    box->setBackgroundColor(gfx::Color::white());
    box->setClipsToBounds(false);
    parentView->addSubview(box);

    auto badge = ui::ImageView::create();
    badge->setContentMode(ui::ContentMode::ScaleAspectFit);
    badge->setBackgroundColor(gfx::Color::white());
    badge->setClipsToBounds(true);
    auto title = ui::Label::create();
    title->setFont(gfx::Font::boldSystemFont(20));
    title->setTextAlignment(gfx::TextAlignment::Center);
    auto code = ui::ImageView::create();
    code->setContentMode(ui::ContentMode::ScaleAspectFit);
    auto scan = kit::AnimationView::create();
    scan->setClipsToBounds(true);
    auto message = ui::Label::create();
    message->setFont(gfx::Font::systemFont(16));
    message->setTextAlignment(gfx::TextAlignment::Center);
    for (const std::shared_ptr<ui::View>& view : std::initializer_list<std::shared_ptr<ui::View>> { badge, title, code, scan, message }) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        box->addSubview(view);
    }
    // The code as large as the box allows, between the title and the message;
    // on the smallest phones the code gives way, never the texts.
    for (const auto& text : { title, message })
        text->setContentCompressionResistancePriority(ui::LayoutPriorityLevel::required, ui::LayoutAxis::Vertical);
    auto largest = code->widthAnchor().constraintEqualTo(box->widthAnchor(), 1, -48);
    largest->setPriority(ui::LayoutPriorityLevel::defaultHigh);
    auto middle = code->centerYAnchor().constraintEqualTo(box->centerYAnchor());
    middle->setPriority(ui::LayoutPriorityLevel::defaultLow);
    ui::LayoutConstraint::activate({ largest, middle });
    ui::LayoutConstraint::activate({
        badge->widthAnchor().constraintEqualToConstant(60),
        badge->heightAnchor().constraintEqualToConstant(60),
        badge->centerXAnchor().constraintEqualTo(box->centerXAnchor()),
        badge->centerYAnchor().constraintEqualTo(box->topAnchor()),
        title->topAnchor().constraintEqualTo(badge->bottomAnchor(), 10),
        title->leadingAnchor().constraintEqualTo(box->leadingAnchor(), 16),
        title->trailingAnchor().constraintEqualTo(box->trailingAnchor(), -16),
        message->bottomAnchor().constraintEqualTo(box->bottomAnchor(), -16),
        message->leadingAnchor().constraintEqualTo(box->leadingAnchor(), 16),
        message->trailingAnchor().constraintEqualTo(box->trailingAnchor(), -16),
        code->topAnchor().constraintGreaterThanOrEqualTo(title->bottomAnchor(), 12),
        code->bottomAnchor().constraintLessThanOrEqualTo(scan->topAnchor(), -8),
        code->leadingAnchor().constraintGreaterThanOrEqualTo(box->leadingAnchor(), 24),
        code->trailingAnchor().constraintLessThanOrEqualTo(box->trailingAnchor(), -24),
        code->centerXAnchor().constraintEqualTo(box->centerXAnchor()),
        code->widthAnchor().constraintEqualTo(code->heightAnchor()),
        // The scan animation plays as a small badge above the message, so that
        // it never covers the code a camera is pointed at.
        scan->widthAnchor().constraintEqualToConstant(44),
        scan->heightAnchor().constraintEqualToConstant(44),
        scan->centerXAnchor().constraintEqualTo(box->centerXAnchor()),
        scan->bottomAnchor().constraintEqualTo(message->topAnchor(), -6),
    });

    auto done = ui::Button::create(ui::ButtonType::Custom);
    done->setTitle("Done");
    // Dark on both of its fills (the success green, the failure red): white
    // stands only about 3.3:1 and 4:1 from them, too faint for a title.
    done->setTitleColor(gfx::Color::black());
    auto save = ui::Button::create(ui::ButtonType::System);
    save->setBackgroundColor(gfx::Color::rgb8(60, 60, 67));
    for (const auto& button : { done, save }) {
        button->setTranslatesAutoresizingMaskIntoConstraints(false);
        parentView->addSubview(button);
    }
    done->addTarget(shared_from_this(), ui::ControlEvent::TouchUpInside, [weak = weak_from_this()](ui::Control& sender) {
        if (auto self = std::static_pointer_cast<AlertView>(weak.lock()))
            self->onClickDone(static_cast<ui::Button&>(sender));
    });
    save->addTarget(shared_from_this(), ui::ControlEvent::TouchUpInside, [weak = weak_from_this()](ui::Control& sender) {
        if (auto self = std::static_pointer_cast<AlertView>(weak.lock()))
            self->onClickSave(static_cast<ui::Button&>(sender));
    });

    alertView = box;
    img = badge;
    qrimage = code;
    titleLbl = title;
    messageLbl = message;
    doneBtn = done;
    saveBtn = save;
    animationimg = scan;
}

void AlertView::commonInit()
{
    auto box = alertView.lock();
    auto badge = img.lock();
    auto done = doneBtn.lock();
    auto save = saveBtn.lock();
    badge->layer()->setCornerRadius(30);
    badge->layer()->setBorderColor(gfx::Color::white());
    badge->layer()->setBorderWidth(2);
    done->layer()->setCornerRadius(1);
    save->layer()->setCornerRadius(1);
    titleLbl.lock()->setTextColor(gfx::Color::black());
    messageLbl.lock()->setTextColor(gfx::Color::darkGray());
    box->layer()->setCornerRadius(12);

    auto screen = ui::Screen::main().bounds();
    if (ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad) {
        box->setTranslatesAutoresizingMaskIntoConstraints(false);
        ui::LayoutConstraint::activate({
            box->centerXAnchor().constraintEqualTo(parentView->centerXAnchor()),
            box->centerYAnchor().constraintEqualTo(parentView->centerYAnchor()),
            box->widthAnchor().constraintEqualTo(parentView->widthAnchor(), 0.4, 0),
            box->heightAnchor().constraintEqualTo(parentView->heightAnchor(), 0.5, 0),
        });
    } else {
        done->layer()->setCornerRadius(10);
        save->layer()->setCornerRadius(10);
        m_boxHasMargins = true;
        box->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    }
    fitToWindow({ 0, 0, screen.width(), screen.height() });
    parentView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);

    auto scan = animationimg.lock();
    scan->setAnimationNamed("scananimation");
    scan->setBackgroundBehavior(kit::AnimationBackgroundBehavior::PauseAndRestore);
    scan->setLoopMode(kit::AnimationLoopMode::loop());
    scan->setContentMode(ui::ContentMode::ScaleAspectFill);
    scan->layer()->setCornerRadius(12);
    scan->play([weak = std::weak_ptr(scan)](bool) {
        auto view = weak.lock();
        if (!view)
            return;
        ui::View::animate(0.2, [view] { view->setAlpha(0); }, [view](bool) { view->removeFromSuperview(); });
    });

    styleSaveButton();

    // With their centres 100 points apart, a 10-point gap makes each button
    // 90 points wide: room for "Done" and the save symbol with its title.
    ui::LayoutConstraint::activate({
        save->heightAnchor().constraintEqualToConstant(54),
        done->heightAnchor().constraintEqualToConstant(54),
        save->widthAnchor().constraintEqualTo(done->widthAnchor()),
        done->topAnchor().constraintEqualTo(box->bottomAnchor(), 20),
        save->topAnchor().constraintEqualTo(done->topAnchor()),
        save->leadingAnchor().constraintEqualTo(done->trailingAnchor(), 10),
        done->centerXAnchor().constraintEqualTo(box->centerXAnchor(), -50),
        save->centerXAnchor().constraintEqualTo(box->centerXAnchor(), 50),
    });
}

void AlertView::styleSaveButton()
{
    auto save = saveBtn.lock();
    auto symbol = templates::bundleImage("square.and.arrow.down").withRenderingMode(gfx::Image::RenderingMode::AlwaysTemplate);
    save->setTintColor(gfx::Color::white());
    gfx::TextAttributes attributes;
    attributes.font = save->titleLabel() ? save->titleLabel()->font() : gfx::Font::systemFont(17);
    attributes.foregroundColor = save->titleColor(ui::ControlState::Normal);
    gfx::AttributedString title;
    if (symbol) {
        gfx::TextAttributes withSymbol = attributes;
        // The symbol takes the text's colour, as a template image drawn in the
        // tint, at the size a symbol set in this font has (the bundled picture
        // is drawn larger than that).
        double scale = symbol.size().height > 0 ? attributes.font->pointSize() * 1.15 / symbol.size().height : 1;
        withSymbol.attachment = gfx::TextAttachment { symbol.tinted(*attributes.foregroundColor),
            { 0, -2, symbol.size().width * scale, symbol.size().height * scale } };
        title.append("\xEF\xBF\xBC", withSymbol);
    }
    title.append("  Save", attributes);
    save->setAttributedTitle(title);
}

void AlertView::show(const std::string& title, const gfx::Image& image, const std::string& message, AlertType type)
{
    titleLbl.lock()->setText(title);
    messageLbl.lock()->setText(message);
    qrimage.lock()->setImage(image);
    bool success = type == AlertType::success;
    img.lock()->setImage(templates::bundleImage(success ? "okResizeAlert" : "qrcode"));
    doneBtn.lock()->setBackgroundColor(success ? gfx::Color::rgb8(87, 159, 43) : gfx::Color::rgb8(236, 60, 26));

    auto window = ui::Application::shared().keyWindow();
    if (!window)
        return;
    fitToWindow(window->bounds());
    if (parentView->superview() == window)
        window->bringSubviewToFront(parentView);
    else
        window->addSubview(parentView);
}

void AlertView::fitToWindow(gfx::Rect bounds)
{
    parentView->setFrame({ 0, 0, bounds.width(), bounds.height() });
    if (auto box = alertView.lock(); box && m_boxHasMargins) {
        // 140 points above and below; a short window (the SE's, or one a
        // field being typed into shortens) keeps the box tall enough for its
        // title, code and message, with the badge and the buttons' row clear.
        constexpr double kSmallestBox = 320;
        constexpr double kButtonRow = 90;
        constexpr double kBadgeRoom = 35;
        double height = bounds.height() - 280;
        double top = 140;
        if (height < kSmallestBox) {
            height = std::max(0.0, std::min(kSmallestBox, bounds.height() - kBadgeRoom - kButtonRow));
            top = std::max(kBadgeRoom, (bounds.height() - kButtonRow - height) / 2);
        }
        box->setFrame({ 40, top, bounds.width() - 80, height });
    }
}

void AlertView::onClickDone(ui::Button&)
{
    parentView->removeFromSuperview();
}

void AlertView::onClickSave(ui::Button&)
{
    saveImage(qrimage.lock()->image());
}

void AlertView::saveImage(const gfx::Image& image)
{
    auto saver = ImageSaver::create();
    // Said only once the library has answered, so a refused write is not
    // reported as saved.
    saver->finished = [](const std::optional<base::Error>& error) {
        if (error)
            Toast::make("Could not save the QR code: " + error->localizedDescription())->show();
        else
            Toast::make(savedMessage)->show();
    };
    saver->writeToPhotoAlbum(image);
}

} // namespace ornivel
