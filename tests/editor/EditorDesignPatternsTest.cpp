// Design patterns placed by a finger on a tile: which layer receives the
// pattern and what the layer is called, and the size the pattern's trimmed
// picture is given on the card: wallpapers cover, icons fit. The expected
// sizes are worked out here from the shipped pictures' own pixels.
#include "EditorTouchSteps.h"
#include "editor/LayerFrame.h"
#include "editor/EditorPanels.h"

#include "editor/layers/QVLayersViewController.h"
#include "storage/QVDrawingLayer.h"
#include "platform/base/Bundle.h"
#include "platform/ui/ImageView.h"

using namespace ornivel;

namespace {

// The rectangle, in pixels, that a picture's pixels with any opacity span.
gfx::Rect opaqueArea(const gfx::Image& picture)
{
    int left = picture.pixelWidth(), top = picture.pixelHeight(), right = -1, bottom = -1;
    for (int y = 0; y < picture.pixelHeight(); ++y)
        for (int x = 0; x < picture.pixelWidth(); ++x)
            if (picture.pixelARGB(x, y) >> 24) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? gfx::Rect {} : gfx::Rect { double(left), double(top), double(right - left + 1), double(bottom - top + 1) };
}

gfx::Image shippedPicture(const std::string& name, const std::string& type)
{
    auto path = base::Bundle::main().pathForResource(name, type);
    return path ? gfx::Image::fromFile(*path) : gfx::Image {};
}

class EditorDesignPatterns : public EditorTouchSteps, public ::testing::WithParamInterface<CardSize> {
protected:
    void SetUp() override
    {
        EditorTouchSteps::SetUp();
        useDevice("iphone-x");
        openEditor(GetParam());
        settle(1);
    }
    // The side of the square a pattern starts from: the card's shorter side.
    double startSide() const
    {
        auto card = editor->panels().layerContainerViewMain()->bounds();
        return std::min(card.width(), card.height());
    }
    gfx::Size container() const { return editor->panels().layerContainerView()->frame().size; }

    // A wallpaper covers the card: the square grows by the pattern's aspect;
    // one that is not as tall as the card is made as tall, and then as wide
    // when it is still narrower and exactly as tall.
    gfx::Size coverSize(double aspect) const
    {
        auto c = container();
        gfx::Size size { startSide() * aspect, startSide() * aspect };
        auto scale = [&](double factor) { size = { size.width * factor, size.height * factor }; };
        if (size.width < c.width && size.height == c.height)
            scale(c.width / size.width);
        else if (size.height < c.height) {
            scale(c.height / size.height);
            if (size.width < c.width && size.height == c.height)
                scale(c.width / size.width);
        }
        return size;
    }
    // An icon fits: the pattern's own proportions, no larger than the card
    // along its longer side, then shrunk by 1.25.
    gfx::Size fitSize(gfx::Rect trimmed) const
    {
        auto c = container();
        gfx::Size size { startSide() * trimmed.width() / trimmed.height(), startSide() };
        double q = trimmed.height() > trimmed.width() ? size.height / c.height : size.width / c.width;
        if (q >= 1)
            size = { size.width / q, size.height / q };
        return { size.width / 1.25, size.height / 1.25 };
    }

    // An empty layer from the layer list's add button, the list closed again.
    std::shared_ptr<QVDrawingLayer> addEmptyLayer()
    {
        press(editor->panels().toggleLayersButton());
        EXPECT_TRUE(editor->panels().layersViewController());
        if (!editor->panels().layersViewController())
            return nullptr;
        press(editor->panels().layersViewController()->addLayerButton);
        auto added = editor->layerStack().layers.front();
        press(editor->panels().toggleLayersButton());
        return added;
    }

    static void expectSize(gfx::Size actual, gfx::Size expected, const char* what)
    {
        EXPECT_NEAR(actual.width, expected.width, 0.01) << what;
        EXPECT_NEAR(actual.height, expected.height, 0.01) << what;
    }
};

TEST_P(EditorDesignPatterns, AWallpaperCoversTheCardOnTheEmptyExtraLayerItRenames)
{
    auto empty = addEmptyLayer();
    ASSERT_TRUE(empty);
    ASSERT_FALSE(empty->imageView->image());
    EXPECT_EQ(empty->layerName, "Extra") << "a layer added from the layer list is an extra layer";
    auto records = editor->layerStack().layers.size();

    // The wallpapers' tab, as its tab button opens it; the fifth tile.
    editor->panels().showWallpapers();
    settle();
    auto placed = tapPatternTile(4);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed, empty) << "the empty layer receives the wallpaper";
    EXPECT_EQ(editor->layerStack().layers.size(), records) << "no layer is added";
    EXPECT_EQ(placed->layerName, "Wallpaper");

    auto picture = shippedPicture("wp_5", "jpg");
    ASSERT_TRUE(picture);
    auto trimmed = opaqueArea(picture);
    auto shown = placed->imageView->image();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown.pixelWidth(), int(trimmed.width()));
    EXPECT_EQ(shown.pixelHeight(), int(trimmed.height()));
    expectSize(placed->imageView->bounds().size, coverSize(trimmed.width() / trimmed.height()), "cover sizing");
    EXPECT_EQ(placed->imageView->center(), editor->panels().layerContainerView()->bounds().center()) << "centred on the card";
    saveScreen(std::string("editor-pattern-wallpaper-") + GetParam().name + ".png");
}

TEST_P(EditorDesignPatterns, AnIconFitsOnANewLayerAboveAPicture)
{
    // A picture on the active layer: the icon cannot go there.
    auto below = placeVectorPattern(2);
    ASSERT_TRUE(below);
    press(editor->layerFrame().resizeOkButton());
    auto belowPicture = below->imageView->image();
    ASSERT_TRUE(belowPicture);
    auto records = editor->layerStack().layers.size();

    editor->panels().showIconsDesigns();
    settle();
    auto placed = tapPatternTile(1);
    ASSERT_TRUE(placed);
    EXPECT_NE(placed, below);
    EXPECT_EQ(editor->layerStack().layers.size(), records + 1) << "a layer is added for the icon";
    EXPECT_EQ(placed->layerName, "Brand");
    EXPECT_EQ(below->imageView->image().pngData(), belowPicture.pngData()) << "the layer below keeps its picture";

    auto picture = shippedPicture("vectorQR2", "png");
    ASSERT_TRUE(picture);
    auto trimmed = opaqueArea(picture);
    ASSERT_LT(trimmed.width() * trimmed.height(), double(picture.pixelWidth()) * picture.pixelHeight())
        << "the icon has a transparent margin to trim";
    auto shown = placed->imageView->image();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown.pixelWidth(), int(trimmed.width()));
    EXPECT_EQ(shown.pixelHeight(), int(trimmed.height()));
    expectSize(placed->imageView->bounds().size, fitSize(trimmed), "fit sizing");
    EXPECT_EQ(placed->imageView->center(), editor->panels().layerContainerView()->bounds().center()) << "centred on the card";
}

INSTANTIATE_TEST_SUITE_P(Cards, EditorDesignPatterns, ::testing::Values(kUSCard, kEUCard),
    [](auto const& info) { return std::string(info.param.name); });

}
