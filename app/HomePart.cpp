// A home screen part's reach into the screen that owns it.
#include "app/HomePart.h"

#include "app/QVDrawingsViewController.h"

namespace ornivel {

// Gives a part of the home screen direct use of the screen's state by binding each reference to
// the screen's own member. Nothing is copied, so when loadView assigns carouselView, a part built
// earlier sees the new view, and what a part writes the screen sees too. The methods below forward
// to the screen in the same way and keep no state. A new reference member needs an initialiser
// here, in the header's order.
HomePart::HomePart(QVDrawingsViewController& home)
    : m_home(home)
    , webView(home.webView)
    , bottomText(home.bottomText)
    , bottomText2(home.bottomText2)
    , webbackButton(home.webbackButton)
    , topHomeTemplate(home.topHomeTemplate)
    , homeTemplate(home.homeTemplate)
    , triggerAnimation(home.triggerAnimation)
    , qrButton(home.qrButton)
    , qrButtonHome(home.qrButtonHome)
    , cellAnimationView(home.cellAnimationView)
    , settingsIcon(home.settingsIcon)
    , settingsButton(home.settingsButton)
    , loadingAnimationView(home.loadingAnimationView)
    , topAnimation(home.topAnimation)
    , carouselView(home.carouselView)
    , drawings(home.drawings)
    , currentPage(home.currentPage)
    , aiDeleteBubbleImageView(home.aiDeleteBubbleImageView)
    , deleteNOButton(home.deleteNOButton)
    , deleteYESButton(home.deleteYESButton)
    , deleteTriggered(home.deleteTriggered)
    , customPreviewImageView(home.customPreviewImageView)
    , heightField(home.heightField)
    , widthField(home.widthField)
    , customPreviewSize(home.customPreviewSize)
    , defaultProjectSizeWidth(home.defaultProjectSizeWidth)
    , defaultProjectSizeHeight(home.defaultProjectSizeHeight)
    , maxProjectSizeTxt(home.maxProjectSizeTxt)
    , maxProjectSize(home.maxProjectSize)
    , skippedItems(home.skippedItems)
    , skippedItemsNotice(home.skippedItemsNotice)
{
}

// The result is a strong pointer: a part that stored it would keep alive the screen that owns it,
// and neither would be freed.
std::shared_ptr<QVDrawingsViewController> HomePart::self() const { return m_home.self(); }
std::shared_ptr<ui::View> HomePart::view() const { return m_home.view(); }
NewCardWizard& HomePart::wizard() const { return m_home.wizard(); }
// Returns a reference to a shared pointer, which adds no owner; work that must keep the wizard
// alive has to copy it.
const std::shared_ptr<NewCardWizard>& HomePart::sharedWizard() const { return m_home.sharedWizard(); }
GalleryHandOffs& HomePart::handOffs() const { return m_home.handOffs(); }
std::string HomePart::drawingsDirectoryURL() const { return m_home.drawingsDirectoryURL(); }
void HomePart::populateDrawings() { m_home.populateDrawings(); }
void HomePart::releaseCachedEditor() { m_home.releaseCachedEditor(); }
void HomePart::showDeleteHUD() { m_home.showDeleteHUD(); }
// The controller arrives by value and is moved on, so forwarding it adds no further owner.
void HomePart::present(std::shared_ptr<ui::ViewController> controller, bool animated) { m_home.present(std::move(controller), animated); }
std::shared_ptr<ui::NavigationController> HomePart::navigationController() const { return m_home.navigationController(); }

} // namespace ornivel
