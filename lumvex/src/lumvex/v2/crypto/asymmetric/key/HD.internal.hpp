#pragma once

// The interface of HD keys; a bare object of this class is the blank
// key of the class and otherwise answers as asymmetric::internal::Key.

#include "lumvex/crypto/asymmetric/key/HD.hpp"
#include "lumvex/v2/crypto/asymmetric/key/EllipticCurve.internal.hpp"

namespace lumvex::crypto::asymmetric::key::internal
{
class HD : virtual public EllipticCurve
{
public:
    // A new blank key of the class on alloc.
    static auto Blank(allocator_type alloc) noexcept
        -> util::pmr::unique_ptr<HD>;
    // One process-wide blank key of the class.
    static auto Null() noexcept -> const HD&;

    [[nodiscard]] auto AsHd() const noexcept -> const HD& override
    {
        return *this;
    }
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<asymmetric::internal::Key> override;
    [[nodiscard]] auto IsHD() const noexcept -> bool override { return true; }

    [[nodiscard]] auto AsHd() noexcept -> HD& override { return *this; }

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit HD(allocator_type alloc) noexcept;
    HD() = delete;
    HD(const HD&) = delete;
    HD(HD&&) = delete;
    auto operator=(const HD&) -> HD& = delete;
    auto operator=(HD&&) -> HD& = delete;
    ~HD() override;
};
}  // namespace lumvex::crypto::asymmetric::key::internal
