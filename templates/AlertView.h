#pragma once

#include "platform/gfx/Image.h"
#include "platform/kit/AnimationView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>

// The pop-up that shows a freshly made QR code over the whole screen: a box
// with a badge, a title, the code, a message and a looping scan animation,
// and below it Done (closes) and Save (writes the code to the photo library).
// One pop-up serves the whole program. It is the backdrop `parentView`, not
// this view, that goes on screen.
namespace ornivel {

class AlertView : public ui::View {
public:
    enum class AlertType { success, failure };

    // The single pop-up, made on first use (once, from any thread).
    static AlertView& shared();
    // A pop-up of its own; the program uses `shared()`.
    static std::shared_ptr<AlertView> create(gfx::Rect frame = {});

    // Fills the pop-up and puts its backdrop on top of the key window; with
    // no key window it is filled but not shown.
    void show(const std::string& title, const gfx::Image& image, const std::string& message, AlertType type);
    void onClickDone(ui::Button& sender);
    // Writes the code to the photo library; a toast says whether that worked
    // once the library has answered. The pop-up stays open.
    void onClickSave(ui::Button& sender);
    void saveImage(const gfx::Image& image);

    // What the "AlertView" nib connects.
    std::shared_ptr<ui::View> parentView;
    std::weak_ptr<ui::View> alertView;
    std::weak_ptr<ui::ImageView> img;
    std::weak_ptr<ui::ImageView> qrimage;
    std::weak_ptr<ui::Label> titleLbl;
    std::weak_ptr<ui::Label> messageLbl;
    std::weak_ptr<ui::Button> doneBtn;
    std::weak_ptr<ui::Button> saveBtn;
    std::weak_ptr<kit::AnimationView> animationimg;

protected:
    explicit AlertView(gfx::Rect frame);
    void commonInit();
    void styleSaveButton();

private:
    void loadNib();
    // The backdrop takes the window's bounds at every showing (the window may
    // have been resized since), and a phone's box its margins within it.
    void fitToWindow(gfx::Rect bounds);

    // On a phone the box keeps fixed margins to the backdrop; on a tablet
    // constraints size it by the backdrop.
    bool m_boxHasMargins { false };
};

} // namespace ornivel
