// Base64 encoding and decoding with the standard alphabet and padding.
#include "platform/base/Base64.h"

namespace base {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int decodeDigit(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

}

std::string base64Encode(const Data& data)
{
    std::string out;
    // Each started group of three bytes takes four characters: 4 bytes need 8.
    out.reserve((data.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for data shorter than two bytes.
    for (; i + 2 < data.size(); i += 3) {
        // Three bytes make 24 bits, cut into four 6-bit digits: "Man" is 0x4D616E, giving 19, 22,
        // 5, 46 and so "TWFu".
        uint32_t group = data[i] << 16 | data[i + 1] << 8 | data[i + 2];
        out += kAlphabet[group >> 18 & 63];
        out += kAlphabet[group >> 12 & 63];
        out += kAlphabet[group >> 6 & 63];
        out += kAlphabet[group & 63];
    }
    // One or two bytes are left, with zeros in place of the absent ones: "M" gives "TQ==" and "Ma"
    // gives "TWE=".
    if (size_t rest = data.size() - i) {
        uint32_t group = data[i] << 16 | (rest == 2 ? data[i + 1] << 8 : 0);
        out += kAlphabet[group >> 18 & 63];
        out += kAlphabet[group >> 12 & 63];
        out += rest == 2 ? kAlphabet[group >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<Data> base64Decode(std::string_view text)
{
    Data out;
    out.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    int count = 0;
    int padding = 0;
    for (char c : text) {
        if (c == '\n' || c == '\r' || c == ' ' || c == '\t')
            continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        int digit = decodeDigit(c);
        // Once a '=' has been seen, only whitespace and more '=' may follow.
        if (digit < 0 || padding > 0)
            return std::nullopt;
        group = group << 6 | static_cast<uint32_t>(digit);
        if (++count == 4) {
            out.push_back(static_cast<uint8_t>(group >> 16));
            out.push_back(static_cast<uint8_t>(group >> 8));
            out.push_back(static_cast<uint8_t>(group));
            group = 0;
            count = 0;
        }
    }
    // A lone digit carries only 6 bits, less than a byte. Padding may be left out, but if present
    // must fill the group: "TQ" and "TQ==" pass, "TQ=" doesn't. The limit of 2 also refuses
    // "====".
    if (count == 1 || padding > 2 || (padding > 0 && count + padding != 4))
        return std::nullopt;
    // Two digits hold 12 bits and three hold 18; the shifts drop the 4 or 2 spare low bits without
    // checking them.
    if (count == 2) {
        out.push_back(static_cast<uint8_t>(group >> 4));
    } else if (count == 3) {
        out.push_back(static_cast<uint8_t>(group >> 10));
        out.push_back(static_cast<uint8_t>(group >> 2));
    }
    return out;
}

}
