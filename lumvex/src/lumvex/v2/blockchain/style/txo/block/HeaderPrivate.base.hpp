#pragma once

// The part of every header implementation that does not depend on the
// chain's header format: the hash and parent hash, chain, height, the two
// statuses the header oracle keeps, the header's own and inherited work,
// and the caches of its proof-of-work value and of its two checks. A format
// supplies its native bytes and its proof-of-work rule.

#include <cstdint>
#include <functional>
#include <optional>

#include "lumvex/base/Amount.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/Work.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/block/Types.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/v2/blockchain/block/Header.internal.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::blockchain::block
{
class HeaderPrivate : virtual public internal::Header
{
public:
    // Maps a stored record to one of the header's hashes.
    using HashFunction =
        std::function<block::Hash(const protobuf::BlockchainBlockHeader&)>;

    // The chain's proof-of-work hash of bytes read as a number (first byte
    // least significant); the maximum amount when hashing fails.
    static auto CalculatePoW(
        const api::Crypto& crypto,
        type::Type chain,
        ReadView bytes) noexcept -> base::Amount;
    // The work of the chain's minimum difficulty.
    static auto minimum_work(type::Type chain) noexcept -> blockchain::Work;

    [[nodiscard]] auto Difficulty() const noexcept -> blockchain::Work final;
    [[nodiscard]] auto EffectiveState() const noexcept -> Status final;
    [[nodiscard]] auto Hash() const noexcept -> const block::Hash& final;
    [[nodiscard]] auto Height() const noexcept -> block::Height final;
    [[nodiscard]] auto IncrementalWork() const noexcept
        -> blockchain::Work final;
    [[nodiscard]] auto InheritedState() const noexcept -> Status final;
    [[nodiscard]] auto IsBlacklisted() const noexcept -> bool final;
    [[nodiscard]] auto IsDisconnected() const noexcept -> bool final;
    [[nodiscard]] auto LocalState() const noexcept -> Status final;
    [[nodiscard]] auto ParentHash() const noexcept -> const block::Hash& final;
    [[nodiscard]] auto ParentWork() const noexcept -> blockchain::Work final;
    [[nodiscard]] auto Position() const noexcept -> block::Position final;
    // The common part of the record; a format adds its own after it.
    [[nodiscard]] auto Serialize(
        const api::Session& api,
        protobuf::BlockchainBlockHeader& out) const noexcept -> bool override;
    using internal::Header::Serialize;
    [[nodiscard]] auto Type() const noexcept -> type::Type final;
    [[nodiscard]] auto ValidHash(const api::Crypto& crypto) const noexcept
        -> bool final;
    [[nodiscard]] auto ValidProofOfWork(
        const api::Crypto& crypto) const noexcept -> bool final;
    [[nodiscard]] auto Value(const api::Crypto& crypto) const noexcept
        -> base::Amount final;
    [[nodiscard]] auto Work() const noexcept -> blockchain::Work final;

    auto CompareToCheckpoint(const block::Position& checkpoint) noexcept
        -> void final;
    auto RemoveLocalState() noexcept -> void final;
    auto SetDisconnectedState() noexcept -> void final;
    auto SetHeight(block::Height height) noexcept -> void final;
    // Throw std::runtime_error when parent is not this header's parent;
    // fields changed before a throw stay changed.
    auto SetMetadata(
        const block::Header& parent,
        const block::Position& checkpoint) noexcept(false) -> void final;
    auto SetMetadataAssumeValid(const block::Header& parent) noexcept(false)
        -> void final;

    HeaderPrivate() = delete;
    HeaderPrivate(const HeaderPrivate&) = delete;
    HeaderPrivate(HeaderPrivate&&) = delete;
    auto operator=(const HeaderPrivate&) -> HeaderPrivate& = delete;
    auto operator=(HeaderPrivate&&) -> HeaderPrivate& = delete;

    ~HeaderPrivate() override;

protected:
    // The header's native bytes.
    [[nodiscard]] virtual auto serialize_native(
        const api::Crypto& crypto,
        Writer&& out) const noexcept -> bool = 0;
    // Whether a proof-of-work value satisfies the header; here: strictly
    // below the target.
    [[nodiscard]] virtual auto check_pow(
        const api::Crypto& crypto,
        const base::Amount& value) const noexcept -> bool;
    auto set_pow(const api::Crypto& crypto, const base::Amount& value) noexcept
        -> void;
    auto set_pow_verified(bool verified) const noexcept -> void;
    auto set_hash(const block::Hash& hash) noexcept -> void;

    // Built from fields: the hash check starts as passed.
    HeaderPrivate(
        std::uint32_t serializedVersion,
        type::Type type,
        block::Hash&& hash,
        block::Hash&& parentHash,
        block::Height height,
        Status local,
        Status inherited,
        const blockchain::Work& work,
        const blockchain::Work& inheritedWork,
        std::optional<base::Amount> pow,
        allocator_type alloc) noexcept;
    // Read from a record; the format supplies how to find both hashes. A
    // record without its hash field gets the computed hash, already checked.
    HeaderPrivate(
        const HashFunction& calculateHash,
        const HashFunction& calculateParent,
        const protobuf::BlockchainBlockHeader& record,
        allocator_type alloc) noexcept(false);
    HeaderPrivate(const HeaderPrivate& rhs, allocator_type alloc) noexcept;

private:
    block::Hash hash_;
    block::Hash parent_hash_;
    blockchain::Work work_;
    const type::Type type_;
    const std::uint32_t serialized_version_;
    blockchain::Work inherit_work_;
    block::Height height_;
    Status local_;
    Status inherited_;
    mutable std::optional<base::Amount> pow_;
    mutable std::optional<bool> hash_checked_;
    mutable std::optional<bool> pow_checked_;

    auto connect(const block::Header& parent) noexcept(false) -> void;
    [[nodiscard]] auto get_pow(const api::Crypto& crypto) const noexcept
        -> base::Amount;
};

// A pair of contacts attached to a wallet key: who sent and who received.
class ContactAssociation final : public util::pmr::Allocated
{
public:
    base::Identifier sender_;
    base::Identifier recipient_;

    [[nodiscard]] auto get_allocator() const noexcept -> allocator_type final
    {
        return sender_.get_allocator();
    }
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    ContactAssociation(
        const base::Identifier& sender,
        const base::Identifier& recipient,
        allocator_type alloc = {}) noexcept(false);
    ContactAssociation(
        const ContactAssociation& rhs,
        allocator_type alloc = {}) noexcept(false);

    ~ContactAssociation() final;
};
}  // namespace lumvex::blockchain::block
