// The editor's QR style strip: an add item and the nine QR styles, the choice handed to its delegate.
#include "templates/QRTemplateSelectionViewController.h"

#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/layout/LayoutConstraint.h"
#include "templates/BundleImage.h"
#include "templates/QRTemplateCells.h"

#include <filesystem>

namespace ornivel {
namespace {

// Shows the QR styles as a row of cells and reports which one was tapped. viewDidLoad makes the
// collection view and names this controller as both its data source and its delegate, so the view
// then asks it for the count, the cells and their sizes. Item 0 is the add item and item n stands
// for style n - 1; counting, cell making and selection all depend on that shift and must change
// together. A tap is only passed on through the weak `delegate`, and nothing is remembered here.
constexpr const char* templateCellIdentifier = "QRTemplateCell";
constexpr const char* addCellIdentifier = "AddTemplateCell";

}

// The local struct gives make_shared a public way to the protected constructor.
std::shared_ptr<QRTemplateSelectionViewController> QRTemplateSelectionViewController::create()
{
    struct Constructible : QRTemplateSelectionViewController { };
    return std::make_shared<Constructible>();
}

// `templates` and `templateImages` are matched by index, so they need the same length and order;
// titles are looked up by name instead. The style names are also what the delegate receives.
QRTemplateSelectionViewController::QRTemplateSelectionViewController()
    : templates { "temp1", "temp2", "temp3", "temp4", "temp5", "temp6", "temp7", "temp8", "temp9" }
    , templateImages { "template1.jpeg", "template2.jpg", "template3.jpeg", "template4.jpeg", "template5.jpeg",
        "template6.jpeg", "template7.jpeg", "template8.jpeg", "template9.jpeg" }
    , templateTitles { { "temp1", "Template 1" }, { "temp2", "Template 2" }, { "temp3", "Template 3" },
        { "temp4", "Template 4" }, { "temp5", "Template 5" }, { "temp6", "Template 6" }, { "temp7", "Template 7" },
        { "temp8", "Template 8" }, { "temp9", "Template 9" } }
{
}

void QRTemplateSelectionViewController::viewDidLoad()
{
    auto layout = ui::CollectionViewFlowLayout::create();
    layout->setScrollDirection(ui::CollectionViewScrollDirection::Horizontal);
    layout->setSectionInset({ 0, 10, 32, 20 });
    // In a horizontally scrolling flow layout the lines are columns, so this is the gap between
    // neighbouring columns.
    layout->setMinimumLineSpacing(16);

    collectionView = ui::CollectionView::create({}, layout);
    collectionView->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto self = sharedAs<QRTemplateSelectionViewController>();
    collectionView->setDelegate(std::static_pointer_cast<ui::CollectionViewDelegate>(self));
    // cellForItem casts what it gets for this identifier to QRTemplateCell without a check, so the
    // factory must go on making that type.
    collectionView->registerCell(templateCellIdentifier, [](const std::string& id) { return QRTemplateCell::create(id); });
    collectionView->registerCell(addCellIdentifier, [](const std::string& id) { return AddTemplateCell::create(id); });
    collectionView->setDataSource(std::static_pointer_cast<ui::CollectionViewDataSource>(self));
    collectionView->setBackgroundColor(gfx::Color::black());

    auto root = view();
    root->addSubview(collectionView);
    ui::LayoutConstraint::activate({
        collectionView->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
        collectionView->trailingAnchor().constraintEqualTo(root->trailingAnchor()),
        collectionView->topAnchor().constraintEqualTo(root->topAnchor()),
        collectionView->bottomAnchor().constraintEqualTo(root->bottomAnchor()),
    });
}

int QRTemplateSelectionViewController::numberOfItems(ui::CollectionView&, int)
{
    // Nine styles and the add item make ten.
    return static_cast<int>(templates.size()) + 1;
}

std::shared_ptr<ui::CollectionViewCell> QRTemplateSelectionViewController::cellForItem(ui::CollectionView& view,
    ui::IndexPath path)
{
    if (path.item == 0)
        return view.dequeueReusableCell(addCellIdentifier, path);
    // Item 1 is index 0, "temp1", and item 9 is index 8, "temp9".
    auto index = static_cast<size_t>(path.item - 1);
    const auto& name = templates[index];
    auto title = templateTitles.find(name);
    // A picture name carries its type: "template2.jpg" is the odd one out.
    std::filesystem::path picture(templateImages[index]);
    // The extension comes with its dot, so ".jpg" is cut to "jpg" and the call gets "template2"
    // and "jpg". Every picture name needs an extension: substr(1) throws on an empty one.
    auto image = templates::bundleImage(picture.stem().string(), picture.extension().string().substr(1));
    auto cell = std::static_pointer_cast<QRTemplateCell>(view.dequeueReusableCell(templateCellIdentifier, path));
    // Cells are reused, so picture and title are both set each time, replacing those of the style
    // shown before. A style without a title shows its bare name.
    cell->configure(image, title != templateTitles.end() ? title->second : name);
    return cell;
}

void QRTemplateSelectionViewController::didSelectItem(ui::CollectionView&, ui::IndexPath path)
{
    // The receiver is held for the length of the call; if it is already gone, the tap has no
    // effect.
    auto receiver = delegate.lock();
    if (!receiver)
        return;
    if (path.item == 0)
        receiver->didSelectDefaultQRStyle();
    else
        receiver->didSelectQRTemplate(templates[static_cast<size_t>(path.item - 1)]);
}

std::optional<gfx::Size> QRTemplateSelectionViewController::sizeForItem(ui::CollectionView& view, ui::IndexPath)
{
    // The height is read from the view each time, so cells follow the strip's height. A width of
    // 100 leaves 10 points on either side of the 80-point picture.
    return gfx::Size { 100, view.frame().height() };
}

} // namespace ornivel
