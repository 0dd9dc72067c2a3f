// The home screen's construction, destruction and its own gallery hand-offs.
#include "app/QVDrawingsViewController.h"

#include "components/LAAnimatedLabel.h"
#include "editor/QVDrawingViewController.h"
#include "platform/ui/Screen.h"
#include "templates/FrontCardItems.h"

namespace {

// The home screen's own hand-offs: its loading overlay, the delete prompt and
// the wizard's openings. Owned by the home screen it calls.
class OwnHandOffs final : public GalleryHandOffs {
public:
    explicit OwnHandOffs(QVDrawingsViewController& home)
        : m_home(home)
    {
    }
    void showLoading() override { m_home.showLoadingAnimation(); }
    void hideLoading() override { m_home.hideLoadingAnimation(); }
    void promptDelete() override { m_home.showDeleteButton(); }
    void openEditor() override { m_home.openEditorForNewProject(); }
    void openLayout(ui::IndexPath item) override { m_home.openTemplateAtPickerItem(item); }

private:
    QVDrawingsViewController& m_home;
};

}

GalleryHandOffs& QVDrawingsViewController::handOffs()
{
    if (!m_handOffs)
        m_handOffs = std::make_shared<OwnHandOffs>(*this);
    return *m_handOffs;
}

void QVDrawingsViewController::setHandOffs(std::shared_ptr<GalleryHandOffs> handOffs)
{
    m_handOffs = std::move(handOffs);
}

std::shared_ptr<QVDrawingsViewController> QVDrawingsViewController::create()
{
    struct Made : QVDrawingsViewController { };
    return std::make_shared<Made>();
}

// Builds the child objects in declaration order; nothing joins a view
// hierarchy and no file or setting is touched.
QVDrawingsViewController::QVDrawingsViewController()
    : bottomText(LAAnimatedLabel::create({ 0, 0, ui::Screen::main().bounds().width(), 40 }))
    , bottomText2(LAAnimatedLabel::create({ 0, 0, ui::Screen::main().bounds().width(), 40 }))
    , qrButton(ui::Button::create(ui::ButtonType::System))
    , qrButtonHome(ui::Button::create(ui::ButtonType::System))
    , cellAnimationView(kit::AnimationView::create())
    , loadingAnimationView(kit::AnimationView::create())
    , topAnimation(kit::AnimationView::create())
{
}

QVDrawingsViewController::~QVDrawingsViewController() = default;

void QVDrawingsViewController::releaseCachedEditor()
{
    if (!editScreen)
        return;
    editScreen->removeAutosaveBackup();
    editScreen->cleanEditView();
    editScreen.reset();
}
