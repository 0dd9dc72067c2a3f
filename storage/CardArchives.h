#pragma once

#include "storage/QVDrawingLayer.h"

#include "platform/base/Result.h"
#include "platform/base/Value.h"

#include <memory>
#include <string>
#include <vector>

// Reading and writing the keyed archives of a card side. Every reader knows
// the classes a card archive may name (the layer record, fonts, shadows and
// colours); an object of any other class is read as a stand-in that callers
// skip, so one foreign entry never makes a whole side unreadable.
namespace ornivel {
namespace cardarchives {

// Stands for an archived object of a class this program does not know.
class UnknownArchivedObject : public base::Coding {
public:
    explicit UnknownArchivedObject(std::string name)
        : m_className(std::move(name))
    {
    }
    std::string className() const override { return m_className; }
    void encodeWithCoder(base::KeyedArchiver&) const override { }
    void initWithCoder(base::KeyedUnarchiver&) override { }

private:
    std::string m_className;
};

base::Result<base::Data> archive(const base::Value& root, bool requiresSecureCoding);
// The root object; the card classes are mapped, unknown classes read as UnknownArchivedObject.
base::Result<base::Value> unarchive(const base::Data&);

// "layers.txt": the root is the array of layer records.
base::Result<base::Data> archiveLayerList(const std::vector<std::shared_ptr<QVDrawingLayer>>&);
// The archived array as it stands (elements of other classes included), or an
// error when the data is not such an archive.
base::Result<base::Array> unarchiveLayerList(const base::Data&);

}

} // namespace ornivel
