// A QR code's modules and its design: which modules are dark and which belong to the finders.
#include "platform/kit/QRDocument.h"

#include <qrencode.h>

#include <algorithm>
#include <memory>

namespace kit {

namespace {

// The character set number that says a code's bytes are UTF-8.
constexpr unsigned kUTF8CharacterSet = 26;

bool isPlainASCII(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

using EncodedCode = std::unique_ptr<QRcode, decltype(&QRcode_free)>;

// Text beyond ASCII is marked as UTF-8 ahead of its bytes: a reader left to
// guess the character set takes some accented letters for other alphabets'.
// Plain ASCII reads alike everywhere and is encoded as it always was.
EncodedCode encode(const std::string& text, QRecLevel level)
{
    auto bytes = reinterpret_cast<const unsigned char*>(text.data());
    if (isPlainASCII(text))
        return EncodedCode(QRcode_encodeData(static_cast<int>(text.size()), bytes, 0, level), &QRcode_free);
    std::unique_ptr<QRinput, decltype(&QRinput_free)> input(QRinput_new2(0, level), &QRinput_free);
    if (!input || QRinput_appendECIheader(input.get(), kUTF8CharacterSet) != 0
        || QRinput_append(input.get(), QR_MODE_8, static_cast<int>(text.size()), bytes) != 0)
        return EncodedCode(nullptr, &QRcode_free);
    return EncodedCode(QRcode_encodeInput(input.get()), &QRcode_free);
}

QRecLevel recLevel(QRErrorCorrection level)
{
    switch (level) {
    case QRErrorCorrection::L: return QR_ECLEVEL_L;
    case QRErrorCorrection::M: return QR_ECLEVEL_M;
    case QRErrorCorrection::Q: return QR_ECLEVEL_Q;
    case QRErrorCorrection::H: return QR_ECLEVEL_H;
    }
    return QR_ECLEVEL_Q;
}

}

QRDocument::QRDocument(std::string text, QRErrorCorrection level)
    : m_text(std::move(text))
    , m_errorCorrection(level)
{
    // Byte mode keeps UTF-8 text exactly as given.
    auto code = encode(m_text, recLevel(level));
    if (!code)
        return;
    m_size = code->width;
    m_modules.resize(static_cast<size_t>(m_size) * m_size);
    for (size_t i = 0; i < m_modules.size(); ++i)
        m_modules[i] = code->data[i] & 1;
}

bool QRDocument::isDark(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_size || y >= m_size)
        return false;
    return m_modules[static_cast<size_t>(y) * m_size + x];
}

bool QRDocument::isInFinder(int x, int y) const
{
    auto near = [](int v, int origin) { return v >= origin && v < origin + 7; };
    int far = m_size - 7;
    return (near(x, 0) && near(y, 0)) || (near(x, far) && near(y, 0)) || (near(x, 0) && near(y, far));
}

}
