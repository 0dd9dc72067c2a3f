// Tests that a picture picked from the photo library becomes a layer on the card.
#include "EditorFixture.h"

#include "editor/EditorPanels.h"
#include "storage/QVDrawingLayer.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"
#include "platform/sys/ImagePickerController.h"
#include "platform/sys/PhotoLibrary.h"
#include "platform/sys/UserDirectories.h"
#include "platform/ui/ImageView.h"

#include <filesystem>
#include <fstream>

using namespace ornivel;

namespace {

// On a tall phone the picker slides up inside the editor's view; on a
// phone of the 6 class it is presented over it.
class EditorPhotoLibrary : public EditorFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        for (auto& folder : { sys::PhotoLibrary::shared().folder(), sys::UserDirectories::pictures() })
            std::filesystem::remove_all(folder);
        std::filesystem::create_directories(sys::UserDirectories::pictures());
        gfx::ImageContext canvas({ 120, 80 }, true, 1);
        canvas.context().setFillColor(gfx::Color::red());
        canvas.context().fillRect({ 0, 0, 120, 80 });
        auto png = canvas.image().pngData();
        std::ofstream(sys::UserDirectories::pictures() / "red.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }

    // The picker the editor shows, presented or inside its view.
    std::shared_ptr<sys::ImagePickerController> shownPicker()
    {
        if (auto presented = std::dynamic_pointer_cast<sys::ImagePickerController>(editor->presentedViewController()))
            return presented;
        for (auto& view : editor->view()->subviews()) {
            if (auto picker = std::dynamic_pointer_cast<sys::ImagePickerController>(view->viewController()))
                return picker;
        }
        return nullptr;
    }
};

TEST_P(EditorPhotoLibrary, APickedPictureBecomesAVectorLayerOnTheCardAndThePickerGoes)
{
    useDevice(GetParam());
    openEditor(kUSCard, "P1");
    editor->sideState().didUserMakeChanges = false;

    editor->presentPhotoLibraryPicker();
    host.advance(1);
    auto picker = shownPicker();
    ASSERT_TRUE(picker);
    bool inside = std::string(GetParam()) == "iphone-x";
    EXPECT_EQ(editor->presentedViewController() == nullptr, inside);
    std::weak_ptr<sys::ImagePickerController> weakPicker = picker;
    picker->pick(0);
    picker.reset();
    host.advance(1.5);

    EXPECT_TRUE(editor->sideState().didUserMakeChanges);
    ASSERT_GE(editor->layerStack().activeLayerIndex, 0);
    ASSERT_LT(size_t(editor->layerStack().activeLayerIndex), editor->layerStack().layers.size());
    auto record = editor->layerStack().layers[size_t(editor->layerStack().activeLayerIndex)];
    ASSERT_TRUE(record && record->imageView);
    EXPECT_EQ(record->layerName, "Vector");
    EXPECT_FALSE(record->imageView->image().isNull());
    // Placed in the middle of the card.
    auto card = editor->panels().layerContainerView()->bounds();
    EXPECT_NEAR(record->imageView->center().x, card.center().x, 1);
    EXPECT_NEAR(record->imageView->center().y, card.center().y, 1);
    // The picker is gone from the screen and let go.
    EXPECT_FALSE(shownPicker());
    EXPECT_TRUE(weakPicker.expired());
}

INSTANTIATE_TEST_SUITE_P(Devices, EditorPhotoLibrary, ::testing::Values("iphone-x", "iphone-8"),
    [](const auto& info) { return std::string(info.param) == "iphone-x" ? "inside" : "presented"; });

}
