#pragma once

// What the blank key classes share: a new blank implementation of a class,
// the process-wide blank implementation and handle of a class, and the
// members of a class of keys that is only ever blank.

#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"

namespace lumvex::crypto::asymmetric::key::internal
{
template <typename T>
auto make_blank(util::alloc::Default alloc) noexcept -> util::pmr::unique_ptr<T>
{
    return util::pmr::unique_ptr<T>{util::pmr::construct<T>(alloc, alloc)};
}

// Built on first use; never changed, as a blank key has nothing to change.
template <typename T>
auto process_blank() noexcept -> T&
{
    static auto blank = T{util::alloc::System()};

    return blank;
}

// The members of a class of keys that has no implementation beyond its
// blank key: a bare object of Self is the blank key of the class. Self
// derives from BlankClass<Self> and constructs the virtual base itself.
template <typename Self>
class BlankClass : virtual public asymmetric::internal::Key
{
public:
    // A new blank key of the class on alloc.
    static auto Blank(allocator_type alloc) noexcept
        -> util::pmr::unique_ptr<Self>
    {
        return make_blank<Self>(alloc);
    }
    // One process-wide blank key of the class.
    static auto Null() noexcept -> const Self& { return process_blank<Self>(); }

    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<asymmetric::internal::Key> override
    {
        return Blank(alloc);
    }

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override
    {
        return util::pmr::Deleter::Factory(static_cast<Self*>(this));
    }

    BlankClass(const BlankClass&) = delete;
    BlankClass(BlankClass&&) = delete;
    auto operator=(const BlankClass&) -> BlankClass& = delete;
    auto operator=(BlankClass&&) -> BlankClass& = delete;

protected:
    explicit BlankClass(allocator_type alloc) noexcept
        : asymmetric::internal::Key(alloc)
    {
    }

    ~BlankClass() override = default;
};
}  // namespace lumvex::crypto::asymmetric::key::internal

namespace lumvex::crypto::asymmetric::key
{
template <typename T>
auto process_blank_handle() noexcept -> T&
{
    static auto blank = T{};

    return blank;
}
}  // namespace lumvex::crypto::asymmetric::key
