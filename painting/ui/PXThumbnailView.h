#pragma once

#include "platform/base/NotificationCenter.h"
#include "platform/gfx/Image.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {
class ActivityIndicatorView;
class ImageView;
class KeyframeAnimation;
}

namespace px {

class PXThumbButton;
class PXThumbnailView;

// Asked and told as a thumbnail's name is edited; every method is optional.
class PXThumbnailViewDelegate {
public:
    virtual ~PXThumbnailViewDelegate() = default;
    virtual bool thumbnailShouldBeginEditing(PXThumbnailView&) { return true; }
    virtual void thumbnailDidBeginEditing(PXThumbnailView&) { }
    virtual void thumbnailDidEndEditing(PXThumbnailView&) { }
};

// One cell of a gallery of stored paintings: the painting's thumbnail as a
// button, its name in a field that renames the painting, a check mark while
// selected and a spinner while busy. Follows renames announced by the store.
class PXThumbnailView : public ui::View, public ui::TextFieldDelegate {
public:
    using Action = std::function<void(PXThumbnailView& sender)>;

    static std::shared_ptr<PXThumbnailView> create(gfx::Rect frame = {});
    ~PXThumbnailView() override;

    const std::string& filename() const { return m_filename; }
    void setFilename(const std::string&);
    void reload();
    void reloadFilenameFields_();
    // A null image is ignored.
    void updateThumbnail(const gfx::Image&);
    void clear();
    bool selected() const { return m_selected; }
    void setSelected(bool);
    void startActivity();
    void stopActivity();
    void stopEditing();
    void imageTapped();
    // Orders by file name, runs of digits by their value.
    int compare(const PXThumbnailView& other) const;
    static std::shared_ptr<ui::KeyframeAnimation> getPulseAnimation();
    static bool runningOnPhone();
    int titleFieldHeight() const { return runningOnPhone() ? 24 : 30; }

    void setTarget(std::weak_ptr<const void> target, Action action)
    {
        m_target = std::move(target);
        m_action = std::move(action);
    }
    std::shared_ptr<PXThumbnailViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<PXThumbnailViewDelegate> delegate) { m_delegate = std::move(delegate); }

    const std::shared_ptr<PXThumbButton>& thumbButton() const { return m_thumbButton; }
    const std::shared_ptr<ui::TextField>& titleField() const { return m_titleField; }
    const std::shared_ptr<ui::ImageView>& selectedIndicator() const { return m_selectedIndicator; }
    const std::shared_ptr<ui::ActivityIndicatorView>& activityView() const { return m_activityView; }

    // The checks the name field makes as the user types, and when editing ends.
    static bool acceptsTyping(const std::string& currentText, const std::string& resultingText, const std::string& replacement);
    // The message shown for a new name, empty when it is acceptable (or unchanged, or empty).
    static std::string renameProblem(const std::string& oldName, const std::string& newName);

    // TextFieldDelegate.
    bool textFieldShouldBeginEditing(ui::TextField&) override;
    void textFieldDidBeginEditing(ui::TextField&) override;
    void textFieldDidEndEditing(ui::TextField&) override;
    bool shouldChangeCharacters(ui::TextField&, gfx::TextRange, const std::string& replacement) override;

protected:
    explicit PXThumbnailView(gfx::Rect frame);

private:
    void buildTitleField();
    void textEditingDidEnd();
    void showMessage(const std::string&);
    std::string filenameWithoutExtension() const;

    std::string m_filename;
    std::shared_ptr<PXThumbButton> m_thumbButton;
    std::shared_ptr<ui::ImageView> m_selectedIndicator;
    std::shared_ptr<ui::ActivityIndicatorView> m_activityView;
    std::shared_ptr<ui::View> m_activityBacking;
    std::shared_ptr<ui::TextField> m_titleField;
    bool m_selected { false };
    std::weak_ptr<const void> m_target;
    Action m_action;
    std::weak_ptr<PXThumbnailViewDelegate> m_delegate;
};

}
