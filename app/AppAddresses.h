#pragma once

#include <string>

// The addresses the app's pages and mails go to. Each can be replaced by a
// user default of the same name (tests point the web page at a local server).
namespace ornivel {
namespace appaddresses {

// The embedded web page's address; its host stays inside the app.
std::string homePageAddress();
// The one recipient of the feedback mail.
std::string feedbackAddress();
// The maker's page of applications, opened in the desktop's browser.
std::string developerPageAddress();

}

} // namespace ornivel
