#pragma once

// Versions 1 to 5 of a payment code.

#include "lumvex/v2/base/paymentcode/PaymentCodePrivate.hpp"

namespace lumvex::base
{
// Version 1: secp256k1 key and chain code; the locator is keyed with the
// chain code.
class PaymentCodePrivate::V1 : public PaymentCodePrivate
{
public:
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<internal::PaymentCode> override;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    V1(const api::Crypto& crypto,
       const api::internal::Factory& factory,
       const Fields& fields,
       allocator_type alloc)
    noexcept(false);
    V1(const V1& rhs, allocator_type alloc) noexcept(false);

    ~V1() override;

protected:
    [[nodiscard]] auto locator(const api::Crypto& crypto, std::uint8_t version)
        const noexcept(false) -> std::string override;
};

// Version 2: as version 1, with a 33-byte locator from the hash of the whole
// binary form, whatever version asks.
class PaymentCodePrivate::V2 final : public PaymentCodePrivate::V1
{
public:
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<internal::PaymentCode> final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    V2(const api::Crypto& crypto,
       const api::internal::Factory& factory,
       const Fields& fields,
       allocator_type alloc)
    noexcept(false);
    V2(const V2& rhs, allocator_type alloc) noexcept(false);

    ~V2() final;

private:
    [[nodiscard]] auto locator(const api::Crypto& crypto, std::uint8_t version)
        const noexcept(false) -> std::string final;
};

// Version 3: the secp256k1 key alone in its text, the chain code implied by
// it.
class PaymentCodePrivate::V3 : public PaymentCodePrivate::V1
{
public:
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<internal::PaymentCode> override;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    V3(const api::Crypto& crypto,
       const api::internal::Factory& factory,
       const Fields& fields,
       allocator_type alloc)
    noexcept(false);
    V3(const V3& rhs, allocator_type alloc) noexcept(false);

    ~V3() override;
};

// Version 5: a 32-byte Ed25519 key and no chain code; the locator is keyed
// with the key.
class PaymentCodePrivate::V5 final : public PaymentCodePrivate::V3
{
public:
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<internal::PaymentCode> final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    V5(const api::Crypto& crypto,
       const api::internal::Factory& factory,
       const Fields& fields,
       allocator_type alloc)
    noexcept(false);
    V5(const V5& rhs, allocator_type alloc) noexcept(false);

    ~V5() final;

private:
    [[nodiscard]] auto expected_chain_code_size() const noexcept
        -> std::size_t final;
    [[nodiscard]] auto locator(const api::Crypto& crypto, std::uint8_t version)
        const noexcept(false) -> std::string final;
};
}  // namespace lumvex::base
