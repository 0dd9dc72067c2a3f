// A contact sheet of every component on the default phone.
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/TestEnvironment.h"

#include "components/CarouselFlowLayout.h"
#include "components/CustomAlert.h"
#include "components/LAAnimatedLabel.h"
#include "components/LAHollowLabel.h"
#include "components/NavigationRow.h"
#include "components/OptionRow.h"
#include "components/RadioSection.h"
#include "components/SettingsTableViewController.h"
#include "components/SwatchColorPicker.h"
#include "components/SwitchRow.h"
#include "components/TapActionRow.h"
#include "components/Toast.h"
#include "components/ToastCenter.h"
#include "components/ToastWindow.h"
#include "components/ValueStepper.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/CollectionView.h"

#include <fstream>

using namespace ornivel;

namespace {

// Renders groups of components on a full-screen window, saves each render as a PNG and joins the
// renders into one sheet. The single test installs a new root controller for each panel, moves the
// host's time to a chosen moment and calls keep, which appends the render to panels. The sheet is
// drawn from that vector at the end, so the order of the keep calls is the order of the columns.
// Cards supplies the carousel's cells, and setup and teardown reset the shared toast state around
// the test.
class Cards : public ui::CollectionViewDataSource {
public:
    int numberOfItems(ui::CollectionView&, int) override { return 7; }
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& view, ui::IndexPath path) override
    {
        auto cell = view.dequeueReusableCell("Card", path);
        // Dividing by the item count spreads the hues evenly: card 3 gets 3/7, about 0.43, and the
        // last stops at 6/7, short of the hue 1 that would look like card 0 again. The divisor
        // must stay 7.0, since integer division would give hue 0 to every card. Change it together
        // with numberOfItems.
        cell->setBackgroundColor(gfx::Color::hsb(path.item / 7.0, 0.55, 0.9));
        cell->layer()->setCornerRadius(10);
        return cell;
    }
};

// Every component on the default phone, one panel each, joined into one sheet to look at.
class ContactSheet : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        ToastWindow::resetForTesting();
        ToastCenter::shared().resetForTesting();
        window->setFrame(ui::Screen::main().bounds());
        window->setBackgroundColor(gfx::Color::white());
    }
    // Order matters here: the toast centre is reset while the host can still run, the host then
    // drains pending work, and only after that are the toast window and the fixture itself taken
    // down.
    void TearDown() override
    {
        ToastCenter::shared().resetForTesting();
        host.runUntilIdle();
        ToastWindow::resetForTesting();
        UiFixture::TearDown();
    }
    // Lays out, renders, writes "components-<name>.png" and appends the image. ASSERT_TRUE returns
    // only from this helper, so after a failed render the test goes on with one panel fewer, and
    // the count check before the sheet is what stops it from indexing a missing one.
    void keep(const std::string& name)
    {
        window->layoutIfNeeded();
        auto image = host.renderScreen(1);
        ASSERT_TRUE(image);
        auto png = image.pngData();
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the next line runs. Binary mode prevents newline translation, which would corrupt a PNG
        // on platforms that do it.
        std::ofstream(testsupport::artifactPath("components-" + name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        panels.push_back(image);
    }
    // The label is 18 high and callers place the component 20 below the same y, which leaves a gap
    // of 2 between them.
    std::shared_ptr<ui::Label> caption(const std::string& text, double y)
    {
        auto label = ui::Label::create({ 12, y, 380, 18 });
        label->setText(text);
        label->setFont(gfx::Font::boldSystemFont(12));
        label->setTextColor(gfx::Color::darkGray());
        return label;
    }

    // One image for each keep call that got a render; the index becomes the column in the sheet.
    std::vector<gfx::Image> panels;
};

}

TEST_F(ContactSheet, EveryComponentOnTheDefaultPhone)
{
    auto screen = ui::Screen::main().bounds();
    double width = screen.width();

    // Panel 1: swatches, steppers, carousel and animated labels.
    {
        auto root = ui::ViewController::create();
        window->setRootViewController(root);
        auto view = root->view();
        view->setBackgroundColor(gfx::Color::white());
        // Top of the current section, moved on after each one: 50, 130, 210, 395 and 570. The last
        // section's strip ends at 570 + 20 + 60 = 650.
        double y = 50;
        view->addSubview(caption("SwatchColorPicker", y));
        auto swatches = SwatchColorPicker::create({ 0, y + 20, width, 44 });
        swatches->setSelectionColor(gfx::Color::darkGray());
        swatches->setSelectedBorderWidth(4);
        swatches->setCellSpacing(0);
        view->addSubview(swatches);
        // Layout runs before the selection, so swatch 30 is selected in a picker that already has
        // its size.
        view->layoutIfNeeded();
        swatches->selectSwatch(30, true);

        y += 80;
        view->addSubview(caption("ValueStepper", y));
        auto dark = ui::View::create({ 0, y + 20, width, 45 });
        dark->setBackgroundColor(gfx::Color::rgb(0.2, 0.24, 0.32));
        view->addSubview(dark);
        auto editorStepper = ValueStepper::create({ 12, 8, 0, 0 });
        editorStepper->setTintColor(gfx::Color::white());
        // The maximum is set before the value, so 100 is within range when it arrives and the
        // stepper is drawn at its upper limit.
        editorStepper->setMaximumValue(100);
        editorStepper->setStepValue(1);
        editorStepper->setValue(100);
        dark->addSubview(editorStepper);
        auto plainStepper = ValueStepper::create({ 170, 8, 0, 0 });
        plainStepper->setValue(0.5);
        view->addSubview(plainStepper);
        // This stepper is a sibling of the dark strip, not its child, so its frame is in the root
        // view's coordinates. The strip starts at y + 20 and the other stepper sits 8 inside it,
        // so y + 28 puts both on one line.
        plainStepper->setFrame({ 170, y + 28, 141, 29 });

        y += 80;
        view->addSubview(caption("CarouselFlowLayout", y));
        auto layout = CarouselFlowLayout::create();
        layout->setItemSize({ 160, 110 });
        layout->setScrollDirection(ui::CollectionViewScrollDirection::Horizontal);
        layout->spacingMode = CarouselFlowLayoutSpacingMode::overlap(60);
        // The local reference keeps the data source alive until the end of the panel, past the
        // render in keep, whether or not the view holds it too.
        auto cards = std::make_shared<Cards>();
        auto carousel = ui::CollectionView::create({ 0, y + 20, width, 150 }, layout);
        carousel->setBackgroundColor(gfx::Color::grey(0.93));
        carousel->setDataSource(cards);
        view->addSubview(carousel);
        view->layoutIfNeeded();
        // The layout is asked for its resting offset near 140 instead of 140 being set directly,
        // so the carousel stands where the layout would let a scroll settle. This comes after
        // layoutIfNeeded, when the view and its items have been laid out.
        carousel->setContentOffset(layout->targetContentOffset({ 140, 0 }, {}));

        y += 185;
        view->addSubview(caption("LAAnimatedLabel: fade (mid-run), typewriter (mid-run), wave", y));
        auto fade = LAAnimatedLabel::create({ 0, y + 20, width, 36 });
        fade->setFont(gfx::Font::systemFont(24));
        fade->setTextColor(gfx::Color::rgb(0.1, 0.3, 0.6));
        fade->setTextAlignment(gfx::TextAlignment::Center);
        fade->setAnimationType(LAAnimationType::fade);
        view->addSubview(fade);
        fade->playAnimation("Fading business cards", 1.2);
        auto typewriter = LAAnimatedLabel::create({ 0, y + 60, width, 36 });
        typewriter->setFont(gfx::Font::systemFont(24));
        typewriter->setTextAlignment(gfx::TextAlignment::Center);
        typewriter->setAnimationType(LAAnimationType::typewriter);
        view->addSubview(typewriter);
        typewriter->playAnimation("Typewriter text", 1.2);
        auto wave = LAAnimatedLabel::create({ 40, y + 100, width - 80, 60 });
        wave->setFont(gfx::Font::boldSystemFont(40));
        wave->setTextColor(gfx::Color::rgb(0.1, 0.5, 0.9));
        wave->setTextAlignment(gfx::TextAlignment::Center);
        wave->setBackgroundColor(gfx::Color::white());
        wave->setAnimationType(LAAnimationType::wave);
        view->addSubview(wave);
        wave->playAnimation("WAVE", 3);

        y += 175;
        view->addSubview(caption("LAHollowLabel over a red strip", y));
        auto strip = ui::View::create({ 40, y + 20, width - 80, 60 });
        strip->setBackgroundColor(gfx::Color::rgb(0.9, 0.3, 0.2));
        // The strip's bounds are in its own coordinates, so the label covers it exactly although
        // the strip itself is inset by 40.
        auto hollow = LAHollowLabel::create(strip->bounds());
        hollow->setText("HOLLOW");
        hollow->setFont(gfx::Font::boldSystemFont(40));
        hollow->setTextAlignment(gfx::TextAlignment::Center);
        // The fill is painted around the letters, so the red strip shows only through them.
        hollow->fillColor = gfx::Color::grey(0.15);
        strip->addSubview(hollow);
        view->addSubview(strip);

        // No time passes between the three playAnimation calls, so one step serves them all: 0.6
        // is half of the 1.2 second fade and typewriter runs and a fifth of the 3 second wave.
        host.advance(0.6);
        keep("widgets");
    }

    // Panel 2: the settings screen.
    {
        auto settings = SettingsTableViewController::create();
        window->setRootViewController(settings);
        window->layoutIfNeeded();
        auto small = OptionRow::create("Small cards", true);
        auto large = OptionRow::create("Large cards", false);
        // The rows' blocks are empty because nothing is tapped in this panel; the rows are only
        // drawn.
        settings->setTableContents({
            components::Section::create("Share", { TapActionRow::create("Rate the app", {}, {}, [](components::Row&) { }),
                                         TapActionRow::create("Tell a friend", {}, {}, [](components::Row&) { }) }),
            components::Section::create("Options", { SwitchRow::create("Sounds", true), NavigationRow::create("Version", Subtitle::rightAligned("1.0"), {}, {}, [](components::Row&) { }) },
                "Switches and details"),
            RadioSection::create("Size", { small, large }),
        });
        host.advance(0.5);
        keep("settings");
    }

    // Panel 3: a custom alert over a screen.
    {
        auto home = ui::ViewController::create();
        window->setRootViewController(home);
        home->view()->setBackgroundColor(gfx::Color::rgb(0.85, 0.9, 0.95));
        home->view()->addSubview(caption("CustomAlert", 60));
        auto message = ui::Label::create({ 0, 0, 200, 60 });
        message->setText("Your card was saved to the gallery.");
        message->setNumberOfLines(0);
        message->setTextAlignment(gfx::TextAlignment::Center);
        // The alert places its content with constraints, so the message's height is given as an
        // active constraint as well as in its frame.
        message->heightAnchor().constraintEqualToConstant(60)->setActive(true);
        auto alert = CustomAlert::create("Saved", message);
        alert->setMargin(16);
        alert->setTextAlign(gfx::TextAlignment::Center);
        alert->setTitleFont(gfx::Font::boldSystemFont(17));
        alert->setButtonsAxis(ui::LayoutAxis::Horizontal);
        alert->addAction(CustomAlertAction::create("Cancel"));
        alert->addAction(CustomAlertAction::create("Open"));
        home->present(alert, true);
        // CustomAlertTest finds the body at rest after 0.6 seconds, so 0.7 shows the alert settled
        // and not in mid-spring.
        host.advance(0.7);
        keep("alert");
        // The alert is removed without animation and the host drained before the next panel swaps
        // the root controller, so the toast panel starts with nothing presented.
        alert->dismiss(false);
        host.runUntilIdle();
    }

    // Panel 4: toasts over a screen.
    {
        auto home = ui::ViewController::create();
        window->setRootViewController(home);
        home->view()->setBackgroundColor(gfx::Color::white());
        home->view()->addSubview(caption("Toast", 60));
        Toast::make("Qr code saved to photo library!")->show();
        // Work started by show runs first; then the time moves 0.6 seconds to the moment of the
        // picture.
        host.runUntilIdle();
        host.advance(0.6);
        keep("toast");
    }

    // The sheet: the four panels side by side.
    ASSERT_EQ(panels.size(), 4u);
    double panelWidth = panels[0].size().width;
    double panelHeight = panels[0].size().height;
    // Four panels need three gaps of 10, hence the 30. Column i starts at i * (panelWidth + 10),
    // so with panels 400 wide the columns start at 0, 410, 820 and 1230, and the last one ends at
    // 1630, the full width.
    gfx::ImageContext sheet({ panelWidth * 4 + 30, panelHeight }, true, 1);
    sheet.context().setFillColor(gfx::Color::grey(0.5));
    // The grey must go down before the panels, since it covers the whole sheet; afterwards it
    // remains visible in the gaps.
    sheet.context().fillRect({ 0, 0, panelWidth * 4 + 30, panelHeight });
    for (size_t i = 0; i < panels.size(); ++i)
        sheet.context().drawImage(panels[i], gfx::Rect(static_cast<double>(i) * (panelWidth + 10), 0, panelWidth, panelHeight));
    auto png = sheet.image().pngData();
    std::ofstream(testsupport::artifactPath("components-contact-sheet.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    EXPECT_FALSE(png.empty());
}
