#pragma once

// PartRole: what every role of an editor part shares: delayed work that runs
// only while the part owning the role is alive (the role lives inside it).
#include "platform/base/DispatchQueue.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace ornivel {

// `Owner` is the part (shared, with `weak_from_this`) whose roles derive from this.
template <class Owner>
class PartRole {
public:
    PartRole(const PartRole&) = delete;
    PartRole& operator=(const PartRole&) = delete;

protected:
    explicit PartRole(Owner& owner)
        : m_owner(owner)
    {
    }
    // A reference to `role` that delayed work locks: it shares the owner's life.
    template <class Role>
    std::weak_ptr<Role> weakRole(Role& role) const
    {
        if (auto owner = m_owner.weak_from_this().lock())
            return std::shared_ptr<Role>(owner, &role);
        return {};
    }
    // Runs `step` on the main queue after `delay` seconds unless the owner is gone.
    template <class Role>
    void afterDelay(Role& role, double delay, std::type_identity_t<std::function<void(Role&)>> step) const
    {
        base::afterDelayWhileAlive(weakRole(role), delay, std::move(step));
    }

private:
    Owner& m_owner;
};

} // namespace ornivel
