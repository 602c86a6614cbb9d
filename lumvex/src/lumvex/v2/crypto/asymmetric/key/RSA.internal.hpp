#pragma once

// The interface of RSA keys; a bare object of this class is the blank
// key of the class and otherwise answers as asymmetric::internal::Key.

#include "lumvex/crypto/asymmetric/key/RSA.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"

namespace lumvex::crypto::asymmetric::key::internal
{
class RSA : virtual public asymmetric::internal::Key
{
public:
    // A new blank key of the class on alloc.
    static auto Blank(allocator_type alloc) noexcept
        -> util::pmr::unique_ptr<RSA>;
    // One process-wide blank key of the class.
    static auto Null() noexcept -> const RSA&;

    [[nodiscard]] auto AsRsa() const noexcept -> const RSA& override
    {
        return *this;
    }
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<asymmetric::internal::Key> override;

    [[nodiscard]] auto AsRsa() noexcept -> RSA& override { return *this; }

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit RSA(allocator_type alloc) noexcept;
    RSA() = delete;
    RSA(const RSA&) = delete;
    RSA(RSA&&) = delete;
    auto operator=(const RSA&) -> RSA& = delete;
    auto operator=(RSA&&) -> RSA& = delete;
    ~RSA() override;
};
}  // namespace lumvex::crypto::asymmetric::key::internal
