// The custom alert screen: modal, dimming, its body centred in what the keyboard leaves free.
#include "components/CustomAlert.h"

#include "platform/base/Log.h"
#include "platform/ui/Device.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace ornivel {
namespace {
constexpr double kSideInset = 16;
// Given to the landscape top and bottom pins, so that they can yield to stronger constraints
// instead of forcing the body's height.
constexpr ui::LayoutPriority kLandscapeHoldPriority = 900;
}

std::shared_ptr<CustomAlert> CustomAlert::create(std::optional<std::string> title, std::shared_ptr<ui::View> customView,
    bool tapToDismiss, bool dismissOnActionTapped)
{
    // The constructor is protected, so std::make_shared cannot call it on CustomAlert itself; this
    // local subclass offers it a public one.
    struct Made : CustomAlert {
        Made(bool t, bool d) : CustomAlert(t, d) { }
    };
    auto alert = std::make_shared<Made>(tapToDismiss, dismissOnActionTapped);
    alert->m_customAlertView->setTitle(std::move(title));
    alert->m_customAlertView->setCustomView(std::move(customView));
    alert->m_presentationManager->animationType = CustomAlertAnimationType::modalBottom;
    alert->setModalPresentationStyle(ui::ModalPresentationStyle::Custom);
    // The same manager object is the transitioning delegate and the store behind the animation
    // setters, so a setter called after create() still takes effect.
    alert->setTransitioningDelegate(alert->m_presentationManager);
    return alert;
}

CustomAlert::CustomAlert(bool tapToDismiss, bool dismissOnActionTapped)
    : tapToDismiss(tapToDismiss)
    , dismissOnActionTapped(dismissOnActionTapped)
    , m_presentationManager(std::make_shared<CustomAlertPresentationManager>())
    , m_customAlertView(CustomAlertView::create())
{
}

CustomAlert::~CustomAlert()
{
    base::log("dealloc ---> CustomAlert");
}

// Built on first use, so loadView and a host that asks earlier get the same view.
const std::shared_ptr<ui::View>& CustomAlert::visibleView()
{
    if (!m_visibleView) {
        m_visibleView = ui::View::create();
        m_visibleView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_visibleView;
}

// The alert must already be owned by a shared_ptr, as create() ensures, for shared_from_this() to
// work. addButton takes the pointer as weak, so the button does not keep the alert alive.
void CustomAlert::addAction(const std::shared_ptr<CustomAlertAction>& action)
{
    m_customAlertView->addButton(*action, std::static_pointer_cast<CustomAlert>(shared_from_this()));
}

void CustomAlert::loadView()
{
    BaseCustomAlertViewController::loadView();
    m_customAlertView->setAlpha(1);
    m_customAlertView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The body sits inside the visible view, not directly in the root, so shortening the visible
    // view for the keyboard moves the body with it.
    view()->addSubview(visibleView());
    visibleView()->addSubview(m_customAlertView);
}

void CustomAlert::viewDidLoad()
{
    BaseCustomAlertViewController::viewDidLoad();
    // A background tap; the body's buttons keep their own taps.
    auto tap = ui::TapGestureRecognizer::create();
    // The alert owns the view that gets the recognizer, so a strong capture here would close a
    // cycle and keep the alert alive.
    std::weak_ptr<CustomAlert> weak = std::static_pointer_cast<CustomAlert>(shared_from_this());
    tap->addTarget(this, [weak](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->tapOnView(recognizer.location(self->view().get()));
    });
    view()->addGestureRecognizer(tap);
    listenKeyboard();
}

void CustomAlert::viewDidLayoutSubviews()
{
    BaseCustomAlertViewController::viewDidLayoutSubviews();
    // Rebuilt on every layout pass, so that a rotation or a changed keyboardRect is picked up.
    makeConstraints();
}

void CustomAlert::makeConstraints()
{
    auto root = view();
    auto& visible = visibleView();
    // The old set goes first: left active, its bottom pin would contradict the new one once the
    // keyboard height changes.
    ui::LayoutConstraint::deactivate(m_visibleViewConstraints);
    // With a 300-point keyboard in an 800-point root, the visible view is 500 points tall and the
    // body centres at 250.
    m_visibleViewConstraints = {
        visible->topAnchor().constraintEqualTo(root->topAnchor()),
        visible->trailingAnchor().constraintEqualTo(root->trailingAnchor()),
        visible->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
        visible->bottomAnchor().constraintEqualTo(root->bottomAnchor(), -keyboardRect.height()),
    };
    ui::LayoutConstraint::activate(m_visibleViewConstraints);
    visible->layoutIfNeeded();

    auto& body = m_customAlertView;
    ui::LayoutConstraint::deactivate(m_customAlertConstraints);
    m_customAlertConstraints = {
        body->centerXAnchor().constraintEqualTo(visible->centerXAnchor()),
        body->centerYAnchor().constraintEqualTo(visible->centerYAnchor()),
        body->trailingAnchor().constraintEqualTo(visible->trailingAnchor(), -kSideInset),
        body->leadingAnchor().constraintEqualTo(visible->leadingAnchor(), kSideInset),
    };
    auto orientation = ui::Device::current().orientation();
    // In landscape the body is also drawn towards 16 points from the visible view's top and
    // bottom. Other orientations, such as lying flat, add no such pins.
    if (orientation == ui::DeviceOrientation::LandscapeLeft || orientation == ui::DeviceOrientation::LandscapeRight) {
        auto top = body->topAnchor().constraintEqualTo(visible->topAnchor(), kSideInset);
        auto bottom = body->bottomAnchor().constraintEqualTo(visible->bottomAnchor(), -kSideInset);
        top->setPriority(kLandscapeHoldPriority);
        bottom->setPriority(kLandscapeHoldPriority);
        m_customAlertConstraints.push_back(top);
        m_customAlertConstraints.push_back(bottom);
    }
    ui::LayoutConstraint::activate(m_customAlertConstraints);
    body->layoutIfNeeded();
}

void CustomAlert::keyboardWillShow(const base::Notification& note)
{
    BaseCustomAlertViewController::keyboardWillShow(note);
    // Runs after the base has handled the notification, because makeConstraints reads
    // keyboardRect.
    viewDidLayoutSubviews();
    view()->layoutIfNeeded();
}

void CustomAlert::keyboardWillHide(const base::Notification& note)
{
    BaseCustomAlertViewController::keyboardWillHide(note);
    viewDidLayoutSubviews();
    view()->layoutIfNeeded();
}

void CustomAlert::tapOnView(gfx::Point location)
{
    // While a keyboard rectangle is set, a tap just ends editing, even outside the body;
    // dismissing then takes a second tap, once keyboardRect is empty again.
    if (!tapToDismiss || keyboardRect != gfx::Rect {}) {
        view()->endEditing(true);
        return;
    }
    // The location is in root coordinates but the body's frame is relative to the visible view, so
    // the body's bounds are converted before the hit test.
    auto bodyFrame = m_customAlertView->convertRect(m_customAlertView->bounds(), view().get());
    if (bodyFrame.contains(location))
        return;
    dismissItself();
}

void CustomAlert::didTapOnAction()
{
    if (dismissOnActionTapped)
        dismissItself();
}

void CustomAlert::dismissItself()
{
    dismiss(true, [] { base::log("dismissed"); });
}

} // namespace ornivel
