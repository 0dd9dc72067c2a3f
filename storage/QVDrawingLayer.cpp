// The layer record and its keyed coding.
#include "storage/QVDrawingLayer.h"

#include "platform/base/KeyedArchiver.h"
#include "platform/base/KeyedUnarchiver.h"

namespace ornivel {

void QVDrawingLayer::encodeWithCoder(base::KeyedArchiver& coder) const
{
    coder.encodeObject(layerID, "layerID");
    coder.encodeObject(layerName, "layerName");
    coder.encodeBool(visible, "visible");
    coder.encodeInt32(transparency, "transparency");
}

void QVDrawingLayer::initWithCoder(base::KeyedUnarchiver& coder)
{
    layerID = coder.decodeObject("layerID").stringValue();
    layerName = coder.decodeObject("layerName").stringValue();
    // A record written without the key counts as shown.
    visible = !coder.containsValue("visible") || coder.decodeBool("visible");
    transparency = coder.decodeInt32("transparency");
}

} // namespace ornivel
