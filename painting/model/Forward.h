/*
 * Declares the model's class names and byte buffer type, so headers can refer to these classes
 * without including their definitions.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace px {

// The painting engine's byte buffers.
using PXBytes = std::vector<uint8_t>;

class PXCoding;
class PXCoder;
class PXDecoder;
class PXJSONCoder;
class PXDictionaryDecoder;
class PXCodingProgress;
class PXDataProvider;
class PXTypedData;
class PXFileData;
class PXFilePlusData;
class PXColor;
class PXTar;
class PXValue;
class PXXMLElement;

}
