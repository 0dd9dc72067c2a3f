// Carries engine values in a notification's user info, which holds platform values only.
#include "painting/model/PXNotifications.h"

#include "platform/base/NotificationCenter.h"

namespace px {

base::Value PXBoxed(PXValue value)
{
    return base::Value(std::make_shared<PXObjectBox>(std::move(value)));
}

PXValue PXUnboxed(const base::Notification& notification, std::string_view key)
{
    auto box = notification.userInfo[key].objectAs<PXObjectBox>();
    return box ? box->value() : PXValue {};
}

void PXPostNotification(std::string name, const void* object, base::Dictionary userInfo)
{
    base::NotificationCenter::defaultCenter().post(std::move(name), object, std::move(userInfo));
}

}
