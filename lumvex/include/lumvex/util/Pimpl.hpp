#pragma once

// An owning, never-empty handle of one object of an interface type. Copying
// clones the object (the type offers clone() returning a new raw pointer);
// a handle that would hold nothing ends the process.

#include <memory>
#include <utility>

#include "lumvex/util/Logger.hpp"

namespace lumvex::util
{
template <typename C>
class Pimpl
{
public:
    // Adopts in; a null pointer ends the process.
    explicit Pimpl(C* in) noexcept
        : pimpl_(in)
    {
        if (!pimpl_) { LogAbort()(LVX_LOC)("assertion failure").Abort(); }
    }
    Pimpl(const Pimpl& rhs) noexcept
        : Pimpl(clone_of(rhs))
    {
    }
    // rhs is left holding nothing; only destroying or assigning to it is
    // allowed afterwards.
    Pimpl(Pimpl&& rhs) noexcept
        : pimpl_(std::move(rhs.pimpl_))
    {
        if (!pimpl_) { LogAbort()(LVX_LOC)("assertion failure").Abort(); }
    }
    auto operator=(const Pimpl& rhs) noexcept -> Pimpl&
    {
        if (this != &rhs) { pimpl_.reset(clone_of(rhs)); }
        if (!pimpl_) { LogAbort()(LVX_LOC)("assertion failure").Abort(); }

        return *this;
    }
    auto operator=(Pimpl&& rhs) noexcept -> Pimpl&
    {
        if (this != &rhs) { pimpl_ = std::move(rhs.pimpl_); }
        if (!pimpl_) { LogAbort()(LVX_LOC)("assertion failure").Abort(); }

        return *this;
    }

    operator C&() noexcept { return *pimpl_; }
    operator const C&() const noexcept { return *pimpl_; }
    auto operator->() noexcept -> C* { return pimpl_.get(); }
    auto operator->() const noexcept -> const C* { return pimpl_.get(); }
    auto get() noexcept -> C& { return *pimpl_; }
    auto get() const noexcept -> const C& { return *pimpl_; }

    ~Pimpl() = default;

private:
    std::unique_ptr<C> pimpl_;

    // A handle that was moved from has nothing to copy.
    static auto clone_of(const Pimpl& rhs) noexcept -> C*
    {
        if (!rhs.pimpl_) { LogAbort()(LVX_LOC)("assertion failure").Abort(); }

        return rhs.pimpl_->clone();
    }
};
}  // namespace lumvex::util
