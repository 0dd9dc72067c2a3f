#pragma once

#include "platform/ui/CollectionView.h"
#include "platform/ui/ViewController.h"
#include "templates/QRTemplateSelectionDelegate.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// The strip along the bottom of the card editor that offers an add item and
// the nine QR styles in one horizontally scrolling row. It applies nothing:
// the choice goes to the delegate, which also decides when the strip closes.
namespace ornivel {

class QRTemplateSelectionViewController : public ui::ViewController,
                                          public ui::CollectionViewDataSource,
                                          public ui::CollectionViewDelegate {
public:
    static std::shared_ptr<QRTemplateSelectionViewController> create();

    std::weak_ptr<QRTemplateSelectionDelegate> delegate;
    std::shared_ptr<ui::CollectionView> collectionView;
    std::vector<std::string> templates;
    std::vector<std::string> templateImages; // bundle pictures, parallel to `templates`
    std::map<std::string, std::string> templateTitles;

    int numberOfItems(ui::CollectionView&, int section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView&, ui::IndexPath) override;
    void didSelectItem(ui::CollectionView&, ui::IndexPath) override;
    std::optional<gfx::Size> sizeForItem(ui::CollectionView&, ui::IndexPath) override;

protected:
    QRTemplateSelectionViewController();
    void viewDidLoad() override;
};

} // namespace ornivel
