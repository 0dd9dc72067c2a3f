// A new user's way through the real window, with a mouse and a keyboard: the
// card form filled field by field with clicks and typing (accents and all),
// a layout chosen, the mockup, the final screen and Save, the card reopened
// from the gallery in the editor and saved again. What
// the window shows is read from the display at each step (fields stay where
// they were, the window's bottom is drawn, a field left behind shows no
// caret), and what lands on disk is read back.
#include "tests/app/AppWindowFixture.h"

#include "platform/base/UserDefaults.h"
#include "storage/TextLabelAttributes.h"
#include "wizard/ContactForm.h"

#include <algorithm>
#include <iterator>

using namespace ornivel;

namespace {

namespace fs = std::filesystem;
using appwindow::AppWindow;
using appwindow::near;

class AppWindowJourney : public AppWindow {
protected:
    // The default device, an iPhone XR: 414 by 896 points, shown whole.
    static constexpr double screenWidth = 414;
    static constexpr double screenHeight = 896;
    static constexpr double topInset = 44;

    gfx::Point pixelOf(gfx::Point point)
    {
        auto size = x->geometry(window);
        return { point.x * size.width / screenWidth, point.y * size.height / screenHeight };
    }
    gfx::Rect pixelsOf(gfx::Rect points)
    {
        auto origin = pixelOf(points.origin);
        auto end = pixelOf({ points.maxX(), points.maxY() });
        return { std::round(origin.x), std::round(origin.y), std::round(end.x - origin.x), std::round(end.y - origin.y) };
    }
    void clickPoint(gfx::Point point)
    {
        auto pixel = pixelOf(point);
        x->click(window, int(pixel.x), int(pixel.y));
    }

    // The card form's rows, top to bottom, in the contact fields' order.
    static gfx::Point rowCentre(int row)
    {
        auto& metrics = cardFormMetrics(DeviceClass::iPhoneXMax);
        return { screenWidth / 2 + 10, cardFormRowCentreY(metrics, row, topInset) };
    }
    // The white plate under a row's field.
    static gfx::Rect rowPlate(int row)
    {
        auto centre = rowCentre(row);
        return { screenWidth / 2 - 132, centre.y - 20, 264, 40 };
    }

    // Distinct colours in a band of the window: a blank band has one.
    static size_t coloursIn(const gfx::Image& image, gfx::Rect area)
    {
        std::vector<uint32_t> seen;
        for (int y = int(area.minY()); y < int(area.maxY()); y += 2)
            for (int x = int(area.minX()); x < int(area.maxX()); x += 2) {
                auto argb = image.pixelARGB(x, y);
                if (std::find(seen.begin(), seen.end(), argb) == seen.end())
                    seen.push_back(argb);
                if (seen.size() > 50)
                    return seen.size();
            }
        return seen.size();
    }

    // The text-label archive of a side that holds `text`.
    static std::optional<TextLabelAttributes> labelNamed(const fs::path& side, const std::string& text)
    {
        for (auto& entry : fs::directory_iterator(side)) {
            if (!entry.path().filename().string().ends_with("Label.txt"))
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            base::Data data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (auto attributes = TextLabelAttributes::fromArchivedData(data); attributes && attributes->text == text)
                return *attributes;
        }
        return std::nullopt;
    }

    // The settings file the program keeps the form's texts in.
    fs::path defaultsFile() const { return home / "config" / "ornivel" / "Defaults.plist"; }
};

// Pure white (the fields' caret and focus underline) or the slogan field's
// dark grey tint: what a focused field shows and an unfocused one does not
// (its text is a light grey, its plate a see-through white).
int focusPixels(const gfx::Image& image, gfx::Rect area)
{
    int count = 0;
    for (int y = int(area.minY()); y < int(area.maxY()); ++y)
        for (int x = int(area.minX()); x < int(area.maxX()); ++x) {
            auto rgb = image.pixelARGB(x, y) & 0xFFFFFF;
            count += rgb == 0xFFFFFF || rgb == 0x555555;
        }
    return count;
}


TEST_F(AppWindowJourney, AFormFilledWithClicksAndKeysBecomesACardThatIsSavedAndReopened)
{
    start();
    ASSERT_TRUE(showsGallery(waitUntilShown(showsGallery))) << "the gallery was not drawn";
    // The form's fields fade in a moment after the gallery.
    auto lastPlate = pixelsOf(rowPlate(8));
    // Until then the last plate's place shows the screen's ground or the
    // lighter stripe behind the form.
    auto platesShown = [&](const gfx::Image& image) {
        auto shown = image.pixelARGB(int(lastPlate.midX()), int(lastPlate.minY() + 3));
        return !near(shown, 0x40506D) && !near(shown, 0x54688C);
    };
    ASSERT_TRUE(platesShown(waitUntilShown(platesShown))) << "the form's fields did not show";
    keep(waitUntilAreaSettled(pixelsOf({ 0, rowPlate(0).minY(), screenWidth, rowPlate(8).maxY() - rowPlate(0).minY() })),
        "app-window-journey-01-form.png");
    auto band = pixelsOf({ 0, screenHeight * 0.8, screenWidth, screenHeight * 0.2 });

    const std::vector<std::pair<ContactField, std::string>> typed {
        { ContactField::Name, "Zoë Ångström" },
        { ContactField::Title, "Chief Ćartographer" },
        { ContactField::Company, "Łódź Maps" },
        { ContactField::Slogan, "Every street, née lane" },
        { ContactField::Telephone, "+48 42 555 0100" },
        { ContactField::Location, "Piotrkowska 1, Łódź" },
        { ContactField::Email, "zoe@example.com" },
        { ContactField::URL, "www.example.com" },
        { ContactField::Extra, "Open Mon–Fri" },
    };
    std::optional<int> previous;
    for (auto& [field, text] : typed) {
        int row = int(indexOf(field));
        auto plate = pixelsOf(rowPlate(row));
        auto before = x->capture(window);
        clickPoint(rowCentre(row));
        // The clicked field shows its caret and underline.
        auto focused = waitUntilShown([&](const gfx::Image& now) { return focusPixels(now, plate) > 20; });
        ASSERT_GT(focusPixels(focused, plate), 20) << "the click did not focus the field under the pointer, row " << row;
        x->type(text);
        waitUntilShown([&](const gfx::Image& now) { return pixelsIn(now, plate) != pixelsIn(focused, plate); });
        // The whole form, down to the button under it, once the typing is drawn.
        auto shown = waitUntilAreaSettled(pixelsOf({ 0, rowPlate(0).minY(), screenWidth, rowPlate(8).maxY() - rowPlate(0).minY() }));
        keep(shown, "app-window-journey-02-typed-row-" + std::to_string(row) + ".png");
        // Every other field is where it was and shows what it showed (the
        // one just left is checked below): nothing made room for a keyboard.
        for (int other = 0; other < int(kContactFieldCount); ++other) {
            if (other == row || other == previous)
                continue;
            EXPECT_TRUE(pixelsIn(shown, pixelsOf(rowPlate(other))) == pixelsIn(before, pixelsOf(rowPlate(other))))
                << "row " << other << " moved or changed while typing into row " << row;
        }
        // The window's bottom is drawn, not left blank under a keyboard that is not there.
        EXPECT_GT(coloursIn(shown, band), 3u) << "the bottom of the window is blank after clicking row " << row;
        // The field left behind is drawn again, without caret and underline.
        if (previous) {
            EXPECT_LE(focusPixels(shown, pixelsOf(rowPlate(*previous))), 2)
                << "row " << *previous << " still shows its caret or underline after moving to row " << row;
        }
        previous = row;
    }

    // "Create a card": the texts are kept, each in the field it was typed into.
    clickPoint({ screenWidth / 2, cardFormSubmitY(cardFormMetrics(DeviceClass::iPhoneXMax), topInset) + 21 });
    auto showsPicker = [](const gfx::Image& image) {
        return near(image.pixelARGB(image.pixelWidth() / 2, int(image.pixelHeight() * 0.95)), 0x34425C)
            && near(rgb(image, 0.5, 0.11), 0x40506D);
    };
    ASSERT_TRUE(showsPicker(waitUntilShown(showsPicker, 40))) << "the layouts were not shown";
    keep(waitUntilAreaSettled(pixelsOf({ 0, 240, screenWidth, 440 })), "app-window-journey-03-layouts.png");
    {
        base::UserDefaults defaults(defaultsFile());
        for (auto& [field, text] : typed)
            EXPECT_EQ(defaults.stringForKey(contactFieldSpec(field).defaultsKey).value_or(""), text)
                << contactFieldSpec(field).defaultsKey;
    }

    // A layout: its mockup, with the pink "Next" at the bottom.
    clickPoint({ 200, 360 });
    auto showsMockup = [](const gfx::Image& image) { return near(rgb(image, 150 / 414.0, 826 / 896.0), 0xFF5368); };
    auto mockup = waitUntilShown(showsMockup, 60);
    keep(mockup, "app-window-journey-04-mockup.png");
    ASSERT_TRUE(showsMockup(mockup)) << "no mockup";
    waitUntilAreaSettled(pixelsOf({ 80, 800, 250, 50 }));

    // Next: the final screen, with its pink Save.
    clickPoint({ 207, 826 });
    auto showsFinal = [](const gfx::Image& image) { return near(rgb(image, 65 / 414.0, 600 / 896.0), 0xFF5368); };
    auto final = waitUntilShown(showsFinal);
    keep(final, "app-window-journey-05-final.png");
    ASSERT_TRUE(showsFinal(final)) << "no final screen";
    waitUntilAreaSettled(pixelsOf({ 40, 540, 130, 130 }));
    auto drawings = home / "Documents" / "drawings";

    // Save: back in the gallery, the new card first in its carousel.
    clickPoint({ 103, 602 });
    ASSERT_TRUE(showsGallery(waitUntilShown(showsGallery))) << "Save did not lead back to the gallery";
    keep(waitUntilSettled(), "app-window-journey-06-gallery.png");
    fs::path project;
    for (auto& entry : fs::directory_iterator(drawings)) {
        auto folder = entry.path();
        if (fs::exists(folder / "Front" / "layers.txt") && folder.filename() != appwindow::fixtureProject().filename())
            project = folder;
    }
    ASSERT_FALSE(project.empty()) << "the new card is not on disk";
    auto frontLabelTexts = [&] {
        std::vector<std::string> texts;
        for (auto& entry : fs::directory_iterator(project / "Front")) {
            if (!entry.path().filename().string().ends_with("Label.txt"))
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            base::Data data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (auto attributes = TextLabelAttributes::fromArchivedData(data); attributes && attributes->text)
                texts.push_back(*attributes->text);
        }
        return texts;
    };
    auto savedTexts = frontLabelTexts();
    EXPECT_NE(std::find(savedTexts.begin(), savedTexts.end(), "Łódź Maps"), savedTexts.end())
        << "the company's name is not on the saved card";

    // The card reopened from the gallery: a click on it, then its front's Edit.
    auto size = x->geometry(window);
    x->click(window, size.width / 2, int(size.height * carouselMiddle()));
    auto afterClick = waitUntilShown(showsMockup);
    if (!showsMockup(afterClick))
        keep(afterClick, "app-window-journey-07-no-mockup.png"); // what the click led to, for the report
    ASSERT_TRUE(showsMockup(afterClick)) << "the click on the card opened no mockup";
    auto reopenedMockup = waitUntilSettled();
    auto edit = frontEditOnMockup(reopenedMockup);
    ASSERT_TRUE(edit) << "no Edit above the mockup's front card";
    clickPoint(*edit);
    ASSERT_TRUE(showsEditor(waitUntilShown(showsEditor))) << "the editor did not open";
    keep(waitUntilSettled(), "app-window-journey-07-editor.png");

    // The company's name changed on the card: a click chooses its label, a
    // second puts the caret in it, the old text is deleted key by key and
    // the new one typed (letters beyond ASCII through their keysyms).
    auto editor = x->capture(window);
    auto card = cardIn(editor);
    ASSERT_GT(card.width(), screenWidth / 2) << "the card was not found in the editor";
    auto company = labelNamed(project / "Front", "Łódź Maps");
    ASSERT_TRUE(company) << "the company's label is not on disk";
    auto flat = gfx::Image::fromFile(project / "Front" / "flat.png");
    ASSERT_TRUE(flat);
    // A card whose ground is the canvas's own grey would be found wrongly;
    // the shape tells, before a click lands in the wrong place.
    ASSERT_NEAR(card.width() / card.height(), double(flat.pixelWidth()) / flat.pixelHeight(), 0.05)
        << "what was found as the card is not the card's shape";
    // flat.png is the card drawn one pixel a point.
    gfx::Point name { card.minX() + company->viewCenter.x / flat.pixelWidth() * card.width(),
        card.minY() + company->viewCenter.y / flat.pixelHeight() * card.height() };
    double nameHalfWidth = company->viewBounds.width() / flat.pixelWidth() * card.width() / 2;
    double nameHalfHeight = company->viewBounds.height() / flat.pixelHeight() * card.height() / 2;
    gfx::Rect nameArea { name.x - nameHalfWidth, name.y - nameHalfHeight, 2 * nameHalfWidth, 2 * nameHalfHeight };
    nameArea = nameArea.intersection(card);
    x->click(window, int(name.x), int(name.y));
    auto chosen = waitUntilShown([&](const gfx::Image& now) { return pixelsIn(now, card) != pixelsIn(editor, card); });
    chosen = waitUntilSettled();
    keep(chosen, "app-window-journey-08-name-chosen.png");
    ASSERT_NE(pixelsIn(chosen, card), pixelsIn(editor, card)) << "the click on the company's name did not choose it";
    // The caret: the label's bar with Done docks at the window's bottom,
    // over the white tab bar.
    auto showsKeyBar = [](const gfx::Image& image) { return !near(rgb(image, 0.5, 0.975), 0xFFFFFF, 8); };
    ASSERT_FALSE(showsKeyBar(chosen));
    x->click(window, int(name.x), int(name.y));
    ASSERT_TRUE(showsKeyBar(waitUntilShown(showsKeyBar))) << "the second click did not put the caret in the name";
    waitUntilSettled();
    x->pressKey("End");
    for (int key = 0; key < 12; ++key)
        x->pressKey("BackSpace");
    auto nameShown = [&](const gfx::Image& image) { return pixelsIn(image, nameArea); };
    waitUntilShown([&](const gfx::Image& now) { return nameShown(now) != nameShown(chosen); });
    auto emptied = waitUntilAreaSettled(nameArea);
    const std::string newName = "Kraków Łąki";
    x->type(newName);
    waitUntilShown([&](const gfx::Image& now) { return nameShown(now) != nameShown(emptied); });
    auto renamed = waitUntilAreaSettled(nameArea);
    keep(renamed, "app-window-journey-09-name-typed.png");
    double nameBand[] = { nameArea.minY() / renamed.pixelHeight(), nameArea.maxY() / renamed.pixelHeight() };
    EXPECT_GT(changedShare(chosen, emptied, nameBand[0], nameBand[1]), 0.01) << "the old name is still shown";
    EXPECT_GT(changedShare(emptied, renamed, nameBand[0], nameBand[1]), 0.01) << "the window does not show the typed name";

    // Saved from the editor: back on the mockup, the new name on disk and on
    // the card's picture, the other texts as they were.
    // Save stands on one line with Effects and the eraser.
    clickPoint({ 207, 66 });
    ASSERT_TRUE(showsMockup(waitUntilShown(showsMockup))) << "Save did not leave the editor";
    auto mockupAfter = waitUntilSettled();
    keep(mockupAfter, "app-window-journey-10-mockup-saved.png");
    auto resavedTexts = frontLabelTexts();
    std::replace(savedTexts.begin(), savedTexts.end(), std::string("Łódź Maps"), newName);
    std::sort(savedTexts.begin(), savedTexts.end());
    std::sort(resavedTexts.begin(), resavedTexts.end());
    EXPECT_EQ(resavedTexts, savedTexts) << "the saved card does not hold the new name in place of the old";
    EXPECT_GT(changedShare(reopenedMockup, mockupAfter, 0.15, 0.39), 0.002) << "the mockup's front does not show the new name";
    x->requestClose(window);
    EXPECT_EQ(waitForExit(), 0) << console();
}

}
