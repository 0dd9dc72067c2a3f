// A minimal XML element tree that writes itself as text.
#include "painting/model/PXXMLElement.h"

#include <cstdio>

namespace px {

std::shared_ptr<PXXMLElement> PXXMLElement::elementWithName(std::string name)
{
    return std::make_shared<PXXMLElement>(std::move(name));
}

PXXMLElement::PXXMLElement(std::string name)
    : m_name(std::move(name))
{
}

// No value removes the attribute, which differs from an empty text, which is written.
void PXXMLElement::setAttribute(const std::string& key, std::optional<std::string> value)
{
    if (value)
        m_attributes[key] = std::move(*value);
    else
        m_attributes.erase(key);
}

void PXXMLElement::setAttribute(const std::string& key, float value)
{
    char text[32];
    // %g keeps six significant digits, so 0.1f is written as 0.1 and not with its binary rounding
    // error, and 1234567 as 1.23457e+06.
    std::snprintf(text, sizeof(text), "%g", double(value));
    m_attributes[key] = text;
}

void PXXMLElement::addChild(std::shared_ptr<PXXMLElement> child)
{
    m_children.push_back(std::move(child));
}

std::string PXXMLElement::XMLValue() const
{
    bool hasContent = m_value || !m_children.empty();
    std::string text = "<" + m_name;
    for (auto& [key, value] : m_attributes)
        text += " " + key + "=\"" + value + "\"";
    text += hasContent ? ">\n" : "/>\n";
    // A value wins over children, which are then not written. An empty text still counts as a
    // value and gives an empty CDATA section, not a self-closed tag.
    if (m_value) {
        text += "<![CDATA[" + *m_value + "]]>";
    } else {
        for (auto& child : m_children)
            text += child->XMLValue();
    }
    if (hasContent)
        text += "</" + m_name + ">\n";
    return text;
}

}
