#pragma once

#include "painting/model/PXValue.h"
#include "platform/base/Coding.h"
#include "platform/base/Notification.h"

#include <string>

namespace px {

// Carries an engine value (a brush, a property, a set of properties) in a
// notification's user info, which holds platform values only.
class PXObjectBox final : public base::Coding {
public:
    explicit PXObjectBox(PXValue value)
        : m_value(std::move(value))
    {
    }
    const PXValue& value() const { return m_value; }

    std::string className() const override { return "PXObjectBox"; }
    void encodeWithCoder(base::KeyedArchiver&) const override { }
    void initWithCoder(base::KeyedUnarchiver&) override { }

private:
    PXValue m_value;
};

base::Value PXBoxed(PXValue);
// The engine value under `key` of a notification's user info; absent when none.
PXValue PXUnboxed(const base::Notification&, std::string_view key);

// Posts on the default centre, synchronously on the calling thread.
void PXPostNotification(std::string name, const void* object, base::Dictionary userInfo = {});

}
