#pragma once

// The hierarchical deterministic key service of the crypto service: the
// text forms of extended keys and seed identifiers. Derivation and parsing
// are reached through Internal().

#include <cstdint>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/crypto/hd/seed/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::api::crypto::internal
{
class HD;
}  // namespace lumvex::api::crypto::internal

namespace lumvex::api::crypto
{
class HD final : public util::pmr::Allocated
{
public:
    [[nodiscard]] auto Internal() const noexcept -> const internal::HD&
    {
        return *imp_;
    }
    [[nodiscard]] auto Internal() noexcept -> internal::HD& { return *imp_; }
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    // The identifier of a seed of the style (and, for BIP-39, language)
    // with the entropy. Needs the object factory: the process ends when it
    // is asked for before the crypto service has one.
    [[nodiscard]] auto SeedID(
        lumvex::crypto::hd::seed::Style style,
        lumvex::crypto::hd::seed::Language language,
        ReadView entropy,
        util::alloc::Strategy& alloc) const noexcept
        -> base::identifier::HDSeed;
    // The Base58Check text of a BIP-32 extended private key: the header,
    // the chain code and the key, which is prefixed with a zero byte when it
    // has at most 32 bytes. False, with an error line, without a key.
    [[nodiscard]] auto SerializePrivate(
        std::uint32_t version,
        std::uint8_t depth,
        std::uint32_t parent,
        std::uint32_t index,
        ReadView chaincode,
        ReadView key,
        Writer&& out) const noexcept -> bool;
    // The same for an extended public key, which is written as it is. False,
    // with an error line, without a chain code or a key.
    [[nodiscard]] auto SerializePublic(
        std::uint32_t version,
        std::uint8_t depth,
        std::uint32_t parent,
        std::uint32_t index,
        ReadView chaincode,
        ReadView key,
        Writer&& out) const noexcept -> bool;

    // Takes imp; a null imp ends the process, one built on another memory
    // resource is copied onto alloc.
    HD(util::pmr::unique_ptr<internal::HD> imp, allocator_type alloc) noexcept;
    HD(const HD&) = delete;
    HD(HD&&) = delete;
    auto operator=(const HD&) -> HD& = delete;
    auto operator=(HD&&) -> HD& = delete;
    ~HD() final;

private:
    util::pmr::unique_ptr<internal::HD> imp_;
};
}  // namespace lumvex::api::crypto
