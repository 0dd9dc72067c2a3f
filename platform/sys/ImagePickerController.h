#pragma once

#include "platform/gfx/Image.h"
#include "platform/sys/PhotoLibrary.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ViewController.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

class ImagePickerController;

// The platform's values, in its order.
enum class ImagePickerSourceType { PhotoLibrary = 0, Camera = 1, SavedPhotosAlbum = 2 };

// What the picker hands its delegate about the chosen picture.
struct ImagePickerInfo {
    static constexpr std::string_view originalImageKey = "UIImagePickerControllerOriginalImage";
    static constexpr std::string_view editedImageKey = "UIImagePickerControllerEditedImage";
    static constexpr std::string_view imageURLKey = "UIImagePickerControllerImageURL";

    gfx::Image originalImage;
    std::filesystem::path imageURL;
    std::string mediaType { "public.image" };

    // By key, as the info dictionary is read; no edited image is ever made.
    gfx::Image image(std::string_view key) const { return key == originalImageKey ? originalImage : gfx::Image(); }
};

class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void imagePickerControllerDidFinishPicking(ImagePickerController&, const ImagePickerInfo&) { }
    // Without an answer of its own, the picker dismisses itself.
    virtual void imagePickerControllerDidCancel(ImagePickerController&);
};

// A grid of the pictures in the photo library folder and the user's
// Pictures folder, newest first. A tap picks one, Cancel cancels; the
// delegate decides about dismissal. There is no camera on the desktop.
class ImagePickerController : public ui::ViewController {
public:
    static std::shared_ptr<ImagePickerController> create();
    static bool isSourceTypeAvailable(ImagePickerSourceType);

    ImagePickerSourceType sourceType() const { return m_sourceType; }
    void setSourceType(ImagePickerSourceType type) { m_sourceType = type; }
    bool allowsEditing() const { return m_allowsEditing; }
    void setAllowsEditing(bool allows) { m_allowsEditing = allows; }
    std::weak_ptr<ImagePickerControllerDelegate> delegate;

    // The folders shown for the source type, the library's first.
    std::vector<std::filesystem::path> folders() const;
    // The pictures shown, once the view is loaded.
    const std::vector<PhotoAsset>& assets() const { return m_assets; }
    std::shared_ptr<ui::Button> buttonForAsset(size_t index) const;
    std::shared_ptr<ui::Button> cancelButton() const { return m_cancel; }

    // What a tap on a picture and on Cancel do.
    void pick(size_t index);
    void cancel();

    void loadView() override;
    void viewDidLayoutSubviews() override;
    bool shouldAutorotate() const override { return false; }

    ImagePickerController();

private:
    void loadAssets();

    ImagePickerSourceType m_sourceType { ImagePickerSourceType::PhotoLibrary };
    bool m_allowsEditing { false };
    std::vector<PhotoAsset> m_assets;
    std::vector<gfx::Image> m_thumbnails;
    std::vector<std::shared_ptr<ui::Button>> m_buttons;
    std::shared_ptr<ui::Button> m_cancel;
    std::shared_ptr<ui::Label> m_title;
    std::shared_ptr<ui::Label> m_emptyNote;
    std::shared_ptr<ui::ScrollView> m_grid;
};

}
