// The keyed archives of a card side, read with the card classes mapped.
#include "storage/CardArchives.h"

#include "storage/ArchivedColor.h"
#include "storage/ArchivedFont.h"
#include "storage/ArchivedShadow.h"

#include "platform/base/BinaryPlist.h"
#include "platform/base/ClassRegistry.h"
#include "platform/base/KeyedArchiver.h"
#include "platform/base/KeyedArchiveFormat.h"
#include "platform/base/KeyedUnarchiver.h"

#include <set>

namespace ornivel {
namespace cardarchives {

namespace {

const std::set<std::string, std::less<>>& propertyListClasses()
{
    static const std::set<std::string, std::less<>> names {
        "NSString", "NSMutableString", "NSNumber", "NSData", "NSMutableData", "NSDate", "NSArray",
        "NSMutableArray", "NSDictionary", "NSMutableDictionary", "NSNull", "NSSet", "NSMutableSet",
    };
    return names;
}

// Class names that the archive's "$objects" declare.
std::vector<std::string> archivedClassNames(const base::Data& data)
{
    std::vector<std::string> names;
    auto plist = base::BinaryPlist::read(data);
    // Data that is no binary property list yields no names; unarchive() still goes on to decode
    // it, and its result comes from there.
    if (!plist)
        return names;
    auto* objects = plist->member(base::keyedarchive::kObjectsKey);
    if (!objects || !objects->get<base::PlistNode::Array>())
        return names;
    for (auto& object : *objects->get<base::PlistNode::Array>()) {
        // Only entries with a class name string count; the other objects in the table are skipped.
        if (auto* name = object.member(base::keyedarchive::kClassNameKey); name && name->get<std::string>())
            names.push_back(*name->get<std::string>());
    }
    return names;
}

}

base::Result<base::Data> archive(const base::Value& root, bool requiresSecureCoding)
{
    return base::KeyedArchiver::archivedData(root, requiresSecureCoding);
}

base::Result<base::Value> unarchive(const base::Data& data)
{
    base::KeyedUnarchiver unarchiver(data);
    unarchiver.setClass<QVDrawingLayer>(QVDrawingLayer::kClassName);
    unarchiver.setClass<ArchivedFont>(ArchivedFont::kClassName);
    unarchiver.setClass<ArchivedShadow>(ArchivedShadow::kClassName);
    unarchiver.setClass<ArchivedColor>(ArchivedColor::kClassName);
    // Colours are read under two class names, both into ArchivedColor.
    unarchiver.setClass<ArchivedColor>(ArchivedColor::kOtherWritersClassName);
    static const std::set<std::string, std::less<>> known { QVDrawingLayer::kClassName, ArchivedFont::kClassName,
        ArchivedShadow::kClassName, ArchivedColor::kClassName, ArchivedColor::kOtherWritersClassName };
    for (auto& name : archivedClassNames(data)) {
        if (known.contains(name) || propertyListClasses().contains(name) || base::ClassRegistry::shared().contains(name))
            continue;
        // The name is captured by value because the factory is called during decoding, after this
        // loop and its list of names are gone.
        unarchiver.setClass(name, [name] { return std::static_pointer_cast<base::Coding>(std::make_shared<UnknownArchivedObject>(name)); });
    }
    return unarchiver.decodeTopLevelObject();
}

base::Result<base::Data> archiveLayerList(const std::vector<std::shared_ptr<QVDrawingLayer>>& layers)
{
    base::Array array;
    array.reserve(layers.size());
    for (auto& layer : layers)
        array.push_back(layer);
    return archive(std::move(array), false);
}

base::Result<base::Array> unarchiveLayerList(const base::Data& data)
{
    auto root = unarchive(data);
    if (!root)
        return root.error();
    if (auto* array = root->array())
        return *array;
    return base::Error::withDescription("CardStorage", 1, "The layer list is not an array.");
}

}

} // namespace ornivel
