#include "app/QVDrawingsViewController.h"

#include <gtest/gtest.h>
#include <type_traits>

// The home screen is shared by the gallery, the wizard and the template
// previews; these checks keep the roles the platform hands it.
TEST(QVDrawingsViewControllerShape, AnswersTheCollectionScrollMailAndWebCallBacks)
{
    static_assert(std::is_base_of_v<ui::ViewController, QVDrawingsViewController>);
    static_assert(std::is_base_of_v<ui::CollectionViewDataSource, QVDrawingsViewController>);
    static_assert(std::is_base_of_v<ui::CollectionViewDelegate, QVDrawingsViewController>);
    static_assert(std::is_base_of_v<ui::ScrollViewDelegate, QVDrawingsViewController>);
    static_assert(std::is_base_of_v<ui::TextFieldDelegate, QVDrawingsViewController>);
    static_assert(std::is_base_of_v<sys::MailComposeViewControllerDelegate, QVDrawingsViewController>);
    static_assert(std::is_base_of_v<kit::WebNavigationDelegate, QVDrawingsViewController>);
    SUCCEED();
}
