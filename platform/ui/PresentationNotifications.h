#pragma once

#include <string_view>

namespace ui {

// Posted when a modal presentation puts its container into the window, before
// the presented view enters it; the notification's object is the container
// (a `View`), which the presented screen fills.
inline constexpr std::string_view presentationContainerAddedNotification = "ViewControllerPresentationContainerAddedNotification";

}
