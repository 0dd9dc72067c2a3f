// A QR code's modules and its design: which modules are dark and which belong to the finders.
#include "platform/kit/QRDocument.h"

#include <qrencode.h>

#include <memory>

namespace kit {

namespace {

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
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(static_cast<int>(m_text.size()), reinterpret_cast<const unsigned char*>(m_text.data()), 0, recLevel(level)),
        &QRcode_free);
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
