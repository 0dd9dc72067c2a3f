#pragma once

#include <memory>
#include <string>

namespace ui::layout {

// An unknown of the constraint system. Copies share one value, so a view's
// frame variables can sit in many constraints and be read back after solving.
class Variable {
public:
    explicit Variable(std::string name = {})
        : m_data(std::make_shared<Data>(std::move(name)))
    {
    }

    const std::string& name() const { return m_data->name; }
    double value() const { return m_data->value; }
    void setValue(double value) { m_data->value = value; }

    // Stable identity for maps; copies of one variable share it.
    const void* identity() const { return m_data.get(); }

    friend bool operator==(const Variable& a, const Variable& b) { return a.m_data == b.m_data; }

private:
    struct Data {
        explicit Data(std::string n)
            : name(std::move(n))
        {
        }
        std::string name;
        double value { 0 };
    };
    std::shared_ptr<Data> m_data;
};

}
