#pragma once

#include <string>

namespace sys {

// An activity of the share sheet, by identifier. The platform's list is
// kept so that callers can exclude any of them; the desktop offers the
// four marked "offered".
using ActivityType = std::string;

namespace Activity {
inline const ActivityType postToFacebook = "org.ornivel.activity.PostToFacebook";
inline const ActivityType postToTwitter = "org.ornivel.activity.PostToTwitter";
inline const ActivityType postToWeibo = "org.ornivel.activity.PostToWeibo";
inline const ActivityType message = "org.ornivel.activity.Message";
inline const ActivityType mail = "org.ornivel.activity.Mail";
inline const ActivityType print = "org.ornivel.activity.Print";
inline const ActivityType copyToPasteboard = "org.ornivel.activity.CopyToPasteboard"; // offered
inline const ActivityType assignToContact = "org.ornivel.activity.AssignToContact";
inline const ActivityType saveToCameraRoll = "org.ornivel.activity.SaveToCameraRoll"; // offered
inline const ActivityType addToReadingList = "org.ornivel.activity.AddToReadingList";
inline const ActivityType postToFlickr = "org.ornivel.activity.PostToFlickr";
inline const ActivityType postToVimeo = "org.ornivel.activity.PostToVimeo";
inline const ActivityType postToTencentWeibo = "org.ornivel.activity.PostToTencentWeibo";
inline const ActivityType airDrop = "org.ornivel.activity.AirDrop";
inline const ActivityType openInIBooks = "org.ornivel.activity.OpenInIBooks";
inline const ActivityType markupAsPDF = "org.ornivel.activity.MarkupAsPDF";
inline const ActivityType saveToFolder = "org.ornivel.activity.SaveToFolder"; // offered
inline const ActivityType openInDefaultApplication = "org.ornivel.activity.OpenInDefaultApplication"; // offered
}

}
