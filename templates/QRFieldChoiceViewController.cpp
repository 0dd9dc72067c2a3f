// The QR field choice sheet: one switch per contact field and a Continue button.
#include "templates/QRFieldChoiceViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/StackView.h"
#include "platform/ui/layout/LayoutConstraint.h"

namespace ornivel {

// Builds the sheet and gathers its answer. viewDidLoad makes one row for each entry of `options`
// and marks that entry as on in `selectedOptions`; switchChanged keeps the map in step with the
// switches, and doneButtonTapped turns it into the list for `completion`. The rows are made once,
// so a different set of options has to be in place before the view loads. The local struct exists
// because make_shared can't reach the protected constructor.
std::shared_ptr<QRFieldChoiceViewController> QRFieldChoiceViewController::create()
{
    struct Constructible : QRFieldChoiceViewController { };
    return std::make_shared<Constructible>();
}

// Each name serves as row label, as key of `selectedOptions` and as the value handed to
// `completion`, so rewording one also changes what the receiver gets. The order here is the order
// of the rows.
QRFieldChoiceViewController::QRFieldChoiceViewController()
    : options { "Name", "Company", "Title", "Telephone", "Email", "URL", "Location" }
{
}

void QRFieldChoiceViewController::viewDidLoad()
{
    auto root = view();
    root->setBackgroundColor(gfx::Color::black());

    auto title = ui::Label::create();
    title->setText("Do you want to remove something from QR code?");
    title->setFont(gfx::Font::boldSystemFont(19));
    title->setTextAlignment(gfx::TextAlignment::Center);
    title->setTextColor(gfx::Color::white());
    title->setNumberOfLines(1);

    auto stack = ui::StackView::create();
    stack->setAxis(ui::LayoutAxis::Vertical);
    stack->setSpacing(20);
    stack->setAlignment(ui::StackViewAlignment::Center);
    stack->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(stack);
    ui::LayoutConstraint::activate({
        stack->centerYAnchor().constraintEqualTo(root->centerYAnchor()),
        stack->leadingAnchor().constraintEqualTo(root->leadingAnchor(), 20),
        stack->trailingAnchor().constraintEqualTo(root->trailingAnchor(), -20),
    });
    stack->addArrangedSubview(title);

    // The controls sit in this sheet's own view tree and keep their handlers. A shared pointer in
    // a handler would make the sheet own itself and never be freed.
    auto weak = std::weak_ptr(sharedAs<QRFieldChoiceViewController>());
    for (size_t i = 0; i < options.size(); ++i) {
        auto toggle = ui::Switch::create();
        toggle->setOn(true);
        // The tag leads switchChanged back to the option: "Telephone" has index 3, so its switch
        // carries tag 3.
        toggle->setTag(static_cast<int>(i));
        toggle->addTarget(toggle, ui::ControlEvent::ValueChanged, [weak](ui::Control& sender) {
            if (auto self = weak.lock())
                self->switchChanged(static_cast<ui::Switch&>(sender));
        });
        auto label = ui::Label::create();
        label->setText(options[i]);
        label->setFont(gfx::Font::systemFont(16));
        // The label colour as the platform resolves it on this dark sheet.
        label->setTextColor(gfx::Color::white());
        label->setTranslatesAutoresizingMaskIntoConstraints(false);
        // Equal label widths make the rows equally wide; as the stack centres each row, the
        // switches then line up in a column.
        label->widthAnchor().constraintEqualToConstant(100)->setActive(true);
        auto row = ui::StackView::create({ label, toggle });
        row->setAxis(ui::LayoutAxis::Horizontal);
        row->setSpacing(20);
        row->setAlignment(ui::StackViewAlignment::Center);
        stack->addArrangedSubview(row);
        // Matches the switch's initial state. Without it, a field whose switch is never touched
        // would be absent from the map and so left out of the result.
        selectedOptions[options[i]] = true;
    }

    auto done = ui::Button::create(ui::ButtonType::System);
    done->setTitle("Continue", ui::ControlState::Normal);
    done->titleLabel()->setFont(gfx::Font::boldSystemFont(18));
    done->addTarget(done, ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
        if (auto self = weak.lock())
            self->doneButtonTapped();
    });
    stack->addArrangedSubview(done);
}

void QRFieldChoiceViewController::switchChanged(ui::Switch& sender)
{
    // A negative tag becomes a huge unsigned value, so the one comparison below rejects it as
    // well.
    auto index = static_cast<size_t>(sender.tag());
    if (index < options.size())
        selectedOptions[options[index]] = sender.isOn();
}

void QRFieldChoiceViewController::doneButtonTapped()
{
    std::vector<std::string> chosen;
    // The map is walked in key order, so "Company" comes before "Name" whatever the order of the
    // rows. With all switches off the list is empty, and `completion` is still called with it.
    for (const auto& [option, on] : selectedOptions)
        if (on)
            chosen.push_back(option);
    if (completion)
        completion(chosen);
    // Comes after `completion`, so the receiver has the answer before the sheet starts to close.
    dismiss(true);
}

} // namespace ornivel
