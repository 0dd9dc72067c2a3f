#pragma once

#include <memory>
#include <string>
#include <vector>

namespace base {

class KeyedArchiver;
class KeyedUnarchiver;

// An object that a keyed archive can hold. The archive stores the object's
// class name; decoding makes an empty instance through ClassRegistry (or a
// mapping set on the unarchiver) and then calls initWithCoder on it, so that
// objects can refer to each other, cycles included.
class Coding : public std::enable_shared_from_this<Coding> {
public:
    virtual ~Coding() = default;

    // The class name written under "$classname", e.g. "QVDrawingLayer".
    virtual std::string className() const = 0;
    // The "$classes" chain, most derived first; by default the class name and "NSObject".
    virtual std::vector<std::string> classHierarchy() const { return { className(), "NSObject" }; }
    // Secure decoding accepts only allowed classes that also answer true here.
    virtual bool supportsSecureCoding() const { return false; }

    virtual void encodeWithCoder(KeyedArchiver&) const = 0;
    // Reads this object's state; report bad input through coder.failWithError().
    virtual void initWithCoder(KeyedUnarchiver&) = 0;
};

}
