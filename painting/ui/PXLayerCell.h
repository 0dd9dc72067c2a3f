#pragma once

#include "painting/model/PXLayer.h"
#include "painting/ui/PXImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace px {

class PXLayer;

class PXLayerCellDelegate {
public:
    virtual ~PXLayerCellDelegate() = default;
    virtual void editBlendModeForLayer(const std::shared_ptr<PXLayer>&) = 0;
};

// One row of the engine's layer panel: the layer's thumbnail at the layer's
// opacity, its number, and buttons for visibility, lock and alpha lock (and,
// in the phone layout, its blend mode). The flag buttons record their change
// on the painting, undoable under their own names.
class PXLayerCell : public ui::TableViewCell {
public:
    static constexpr const char* reuseIdentifier = "LayerCell";

    // The "LayerCell" layout; the phone's has a blend-mode button.
    static std::shared_ptr<PXLayerCell> cellFromLayout(bool phone);

    std::shared_ptr<PXLayer> paintingLayer() const { return m_paintingLayer.lock(); }
    void setPaintingLayer(const std::shared_ptr<PXLayer>&);
    std::shared_ptr<PXLayerCellDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<PXLayerCellDelegate> delegate) { m_delegate = std::move(delegate); }

    void updateVisibilityButton();
    void updateLockedStatusButton();
    void updateAlphaLockedStatusButton();
    void updateIndex();
    void updateOpacity();
    void updateThumbnail();
    void updateBlendMode();
    // A provisional opacity, on the thumbnail only.
    void setOpacity(float);

    void toggleVisibility();
    void toggleLocked();
    void toggleAlphaLocked();
    void editBlendMode();

    const std::shared_ptr<ui::View>& controls() const { return m_controls; }
    const std::shared_ptr<PXImageView>& thumbnail() const { return m_thumbnail; }
    const std::shared_ptr<ui::Button>& visibilityButton() const { return m_visibilityButton; }
    const std::shared_ptr<ui::Button>& lockButton() const { return m_lockButton; }
    const std::shared_ptr<ui::Button>& alphaLockButton() const { return m_alphaLockButton; }
    const std::shared_ptr<ui::Label>& layerIndexLabel() const { return m_layerIndexLabel; }
    std::shared_ptr<ui::Button> blendModeButton() const { return m_blendModeButton.lock(); }

    static constexpr float thumbnailScalingFactor = 0.5f;

    void layoutSubviews() override;
    // The selected row's dark background turns the number and the flag
    // icons white.
    void setSelected(bool selected, bool animated = false) override;
    void setHighlighted(bool highlighted, bool animated = false) override;
    void prepareForReuse() override;

protected:
    PXLayerCell();

private:
    void buildLayout(bool phone);
    // Records the layer's settings with one flag changed, under an action name.
    void recordToggled(const std::function<void(PXLayer&)>& toggle, const std::string& actionName);
    bool showsSelection() const;
    // A flag icon in the ink that reads on the row's current background.
    gfx::Image flagImage(const char* name) const;
    void updateSelectionInk();

    std::shared_ptr<ui::View> m_controls;
    std::shared_ptr<PXImageView> m_thumbnail;
    std::shared_ptr<ui::Button> m_visibilityButton;
    std::shared_ptr<ui::Button> m_lockButton;
    std::shared_ptr<ui::Button> m_alphaLockButton;
    std::shared_ptr<ui::Label> m_layerIndexLabel;
    std::weak_ptr<PXLayer> m_paintingLayer;
    std::weak_ptr<ui::Button> m_blendModeButton;
    std::shared_ptr<ui::Button> m_ownedBlendModeButton;
    std::weak_ptr<PXLayerCellDelegate> m_delegate;
};

// An independent copy of a layer's identity and settings, without pixels.
std::shared_ptr<PXLayer> PXLayerSettingsCopy(const PXLayer&);

}
