#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace px {

// A minimal XML element tree that writes itself as text: a name, attributes,
// and either a character-data value or child elements. Nothing is escaped;
// values go in CDATA sections.
class PXXMLElement {
public:
    static std::shared_ptr<PXXMLElement> elementWithName(std::string name);
    explicit PXXMLElement(std::string name);

    void setAttribute(const std::string& key, std::optional<std::string> value);
    void setAttribute(const std::string& key, float value);
    void addChild(std::shared_ptr<PXXMLElement>);
    void removeAllChildren() { m_children.clear(); }

    std::string XMLValue() const;
    std::string description() const { return XMLValue(); }

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::vector<std::shared_ptr<PXXMLElement>>& children() const { return m_children; }
    void setChildren(std::vector<std::shared_ptr<PXXMLElement>> children) { m_children = std::move(children); }
    const std::map<std::string, std::string>& attributes() const { return m_attributes; }
    void setAttributes(std::map<std::string, std::string> attributes) { m_attributes = std::move(attributes); }
    const std::optional<std::string>& value() const { return m_value; }
    void setValue(std::optional<std::string> value) { m_value = std::move(value); }

private:
    std::string m_name;
    std::vector<std::shared_ptr<PXXMLElement>> m_children;
    // Written in key order.
    std::map<std::string, std::string> m_attributes;
    std::optional<std::string> m_value;
};

}
