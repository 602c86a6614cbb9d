#pragma once

// The implementation interfaces of block headers. An object of exactly
// block::internal::Header is the blank header; an object of exactly
// style::txo::block::internal::Header is the blank Bitcoin-family header.
// Implementations override what they support.

#include <cstddef>
#include <cstdint>
#include <string>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/Work.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/block/Types.hpp"
#include "lumvex/blockchain/style/txo/block/Header.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex::base
{
class Amount;
}  // namespace lumvex::base

namespace lumvex::blockchain::merkle
{
class Hash;
}  // namespace lumvex::blockchain::merkle

namespace lumvex::blockchain::style::txo
{
class Auxpow;
}  // namespace lumvex::blockchain::style::txo

namespace lumvex::blockchain::style::txo::block::internal
{
class Header;
}  // namespace lumvex::blockchain::style::txo::block::internal

namespace lumvex::blockchain::block::internal
{
class Header : virtual public util::pmr::Allocated
{
public:
    // Stored in the header's record: never renumber.
    enum class Status : std::uint32_t
    {
        Unknown = 0,
        Normal = 1,
        Disconnected = 2,
        Blacklisted = 3,
        Checkpoint = 4,
    };

    // Clears a handle's implementation pointer without destroying it: an
    // implementation that embeds a handle to itself calls this before it
    // goes.
    static auto Reset(block::Header& header) noexcept -> void;

    [[nodiscard]] virtual auto AsTXO() const noexcept
        -> const style::txo::block::internal::Header&;
    [[nodiscard]] virtual auto AsTXOPublic() const noexcept
        -> const style::txo::block::Header&;
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept
        -> Header*;
    [[nodiscard]] virtual auto Difficulty() const noexcept -> blockchain::Work;
    [[nodiscard]] virtual auto EffectiveState() const noexcept -> Status;
    [[nodiscard]] virtual auto Hash() const noexcept -> const block::Hash&;
    [[nodiscard]] virtual auto Height() const noexcept -> block::Height;
    [[nodiscard]] virtual auto IncrementalWork() const noexcept
        -> blockchain::Work;
    [[nodiscard]] virtual auto InheritedState() const noexcept -> Status;
    [[nodiscard]] virtual auto IsBlacklisted() const noexcept -> bool;
    [[nodiscard]] virtual auto IsDisconnected() const noexcept -> bool;
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool;
    [[nodiscard]] virtual auto LocalState() const noexcept -> Status;
    [[nodiscard]] virtual auto ParentHash() const noexcept
        -> const block::Hash&;
    [[nodiscard]] virtual auto ParentWork() const noexcept -> blockchain::Work;
    [[nodiscard]] virtual auto Position() const noexcept -> block::Position;
    [[nodiscard]] virtual auto Print() const noexcept -> std::string;
    [[nodiscard]] virtual auto Print(allocator_type alloc) const noexcept
        -> std::pmr::string;
    [[nodiscard]] virtual auto Serialize(
        const api::Session& api,
        protobuf::BlockchainBlockHeader& out) const noexcept -> bool;
    [[nodiscard]] virtual auto Serialize(
        const api::Session& api,
        Serialization form,
        Writer&& out) const noexcept -> bool;
    [[nodiscard]] virtual auto SerializedSize(Serialization form) const noexcept
        -> std::size_t;
    [[nodiscard]] virtual auto SerializeNative(
        const api::Crypto& crypto,
        Writer&& out) const noexcept -> bool;
    [[nodiscard]] virtual auto Target() const noexcept -> base::Amount;
    [[nodiscard]] virtual auto Timestamp() const noexcept -> Time;
    [[nodiscard]] virtual auto Type() const noexcept -> type::Type;
    // ValidHash and then, only if it passes, ValidProofOfWork. Not
    // overridden by implementations.
    [[nodiscard]] virtual auto Valid(const api::Crypto& crypto) const noexcept
        -> bool;
    [[nodiscard]] virtual auto ValidHash(
        const api::Crypto& crypto) const noexcept -> bool;
    [[nodiscard]] virtual auto ValidProofOfWork(
        const api::Crypto& crypto) const noexcept -> bool;
    [[nodiscard]] virtual auto Value(const api::Crypto& crypto) const noexcept
        -> base::Amount;
    [[nodiscard]] virtual auto Work() const noexcept -> blockchain::Work;

    [[nodiscard]] virtual auto AsTXO() noexcept
        -> style::txo::block::internal::Header&;
    [[nodiscard]] virtual auto AsTXOPublic() noexcept
        -> style::txo::block::Header&;
    virtual auto CompareToCheckpoint(const block::Position& checkpoint) noexcept
        -> void;
    virtual auto RemoveLocalState() noexcept -> void;
    virtual auto SetDisconnectedState() noexcept -> void;
    virtual auto SetHeight(block::Height height) noexcept -> void;
    // Implementations throw std::runtime_error when parent is not this
    // header's parent.
    virtual auto SetMetadata(
        const block::Header& parent,
        const block::Position& checkpoint) noexcept(false) -> void;
    virtual auto SetMetadataAssumeValid(const block::Header& parent) noexcept(
        false) -> void;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Header(allocator_type alloc) noexcept;
    Header() = delete;
    Header(const Header& rhs, allocator_type alloc) noexcept;
    Header(const Header&) = delete;
    Header(Header&&) = delete;
    auto operator=(const Header&) -> Header& = delete;
    auto operator=(Header&&) -> Header& = delete;

    ~Header() override;
};
}  // namespace lumvex::blockchain::block::internal

namespace lumvex::blockchain::style::txo::block::internal
{
class Header : virtual public blockchain::block::internal::Header
{
public:
    // The shared blank Bitcoin-family header.
    [[nodiscard]] static auto Blank() noexcept -> const Header&;

    [[nodiscard]] auto AsTXO() const noexcept -> const Header& final
    {
        return *this;
    }
    [[nodiscard]] auto AsTXOPublic() const noexcept
        -> const block::Header& final
    {
        return self_;
    }
    // A new header that carries proof as its trailing data, size bytes long.
    [[nodiscard]] virtual auto AddAuxpow(
        const style::txo::Auxpow& proof,
        std::size_t size,
        util::alloc::Strategy alloc) const noexcept -> block::Header;
    [[nodiscard]] virtual auto Auxpow() const noexcept
        -> const style::txo::Auxpow&;
    [[nodiscard]] virtual auto CheckWork(
        const api::Crypto& crypto,
        const style::txo::Auxpow& proof) const noexcept -> bool;
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> blockchain::block::internal::Header* override;
    [[nodiscard]] virtual auto MerkleRoot() const noexcept
        -> const merkle::Hash&;
    [[nodiscard]] virtual auto Nonce() const noexcept -> std::uint32_t;
    [[nodiscard]] virtual auto NBits() const noexcept -> std::uint32_t;
    [[nodiscard]] virtual auto Version() const noexcept -> std::int32_t;

    [[nodiscard]] auto AsTXO() noexcept -> Header& final { return *this; }
    [[nodiscard]] auto AsTXOPublic() noexcept -> block::Header& final
    {
        return self_;
    }
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Header(allocator_type alloc) noexcept;
    Header() = delete;
    Header(const Header& rhs, allocator_type alloc) noexcept;
    Header(const Header&) = delete;
    Header(Header&&) = delete;
    auto operator=(const Header&) -> Header& = delete;
    auto operator=(Header&&) -> Header& = delete;

    ~Header() override;

private:
    // A handle to this object itself, handed out without a copy; cleared
    // before destruction so that it never destroys its owner.
    block::Header self_;
};
}  // namespace lumvex::blockchain::style::txo::block::internal
