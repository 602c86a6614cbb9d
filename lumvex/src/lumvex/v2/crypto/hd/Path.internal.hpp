#pragma once

// The implementation of an HD path, and what the code that builds paths in
// place (seeds, nodes, crypto parameters, nym paths) uses of it.

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/protobuf/syntax/Types.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::api::internal
{
class Factory;
}  // namespace lumvex::api::internal

namespace lumvex::crypto::hd::internal
{
class Path final : public util::pmr::Allocated
{
public:
    using VersionNumber = std::uint32_t;

    // The child that marks a nym path, hardened; the nym index follows it.
    static constexpr Index nym_purpose_{0xCC564E4DU};
    static constexpr Index hardened_{0x80000000U};
    static constexpr Index bip44_purpose_{0x8000002CU};
    static constexpr Index bip47_purpose_{0x8000002FU};
    static constexpr Index bip49_purpose_{0x80000031U};
    static constexpr Index bip84_purpose_{0x80000054U};
    static constexpr std::size_t maximum_depth_{255};

    static auto Blank(allocator_type alloc) noexcept(false)
        -> util::pmr::unique_ptr<Path>;

    [[nodiscard]] auto Children() const noexcept -> std::span<const Index>;
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<Path>;
    // The nym index (the path's second child) and a copy with algorithm,
    // without the nym purpose and the nym index. Throws
    // std::invalid_argument "path does not contain a bip43 nym" unless the
    // nym purpose is the last-but-one child.
    [[nodiscard]] auto clone_as_nym(Algorithm algorithm, allocator_type alloc)
        const noexcept(false) -> std::pair<Index, util::pmr::unique_ptr<Path>>;
    // The number of children, reduced to 8 bits.
    [[nodiscard]] auto Depth() const noexcept -> hd::Depth;
    [[nodiscard]] auto DerivedFrom() const noexcept
        -> const base::identifier::HDSeed&;
    // The subaccount path of the nym on chain below the seed's root: the
    // hardened nym index for BIP-32, else the protocol's purpose, the coin
    // type and the nym index, all hardened. The path keeps the nym path's
    // algorithm whatever algorithm says. Throws std::invalid_argument
    // "unsupported blockchain hd key standard" for another protocol, and
    // what clone_as_nym and params::get throw.
    [[nodiscard]] auto BlockchainSubaccountFromNym(
        blockchain::Type chain,
        blockchain::crypto::HDProtocol protocol,
        Algorithm algorithm,
        allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<Path>;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    // PaymentCodeFromNym with the chain's default payment-code version.
    [[nodiscard]] auto PaymentCodeFromNym(
        blockchain::Type chain,
        allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<Path>;
    // From a nym path: the seed's root / 47' / coin' / nym index', with the
    // HD algorithm of the payment-code version. Throws what clone_as_nym and
    // params::get throw, and "maximum depth exceeded".
    [[nodiscard]] auto PaymentCodeFromNym(
        blockchain::Type chain,
        unsigned int version,
        allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<Path>;
    // This path / 47' / coin' / account', with the HD algorithm of the
    // payment-code version.
    [[nodiscard]] auto PaymentCodeFromRoot(
        blockchain::Type chain,
        unsigned int version,
        Index account,
        allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<Path>;
    // Writes the path at the lowest HDPath version that allowed admits for
    // parentVersion. Throws std::runtime_error "Path serialization error: "
    // and the lookup's reason when allowed has no entry for it; parentName
    // only goes into that text.
    auto Serialize(
        const protobuf::AllowedVersionTable& allowed,
        VersionNumber parentVersion,
        std::string_view parentName,
        protobuf::HDPath& record) const noexcept(false) -> void;
    // Below version 2 a bip32 path leaves the algorithm field out; a reader
    // that finds none takes bip32.
    auto serialize(VersionNumber version, protobuf::HDPath& record) const
        noexcept(false) -> void;
    // The wire bytes of the version 1 record: the preimage of block-chain
    // account identifiers, so equal paths always give equal bytes.
    [[nodiscard]] auto SerializeForAccountID(Writer&& out) const noexcept
        -> bool;
    [[nodiscard]] auto Type() const noexcept -> Algorithm;
    [[nodiscard]] auto Version() const noexcept -> VersionNumber;

    // Both throw std::invalid_argument "maximum depth exceeded" when the
    // path would have more than 255 children, before appending anything.
    auto AddChild(Index index) noexcept(false) -> Path&;
    auto Extend(std::span<const Index> children) noexcept(false) -> void;
    // Throws std::out_of_range "no children to drop" for an empty path.
    auto DropLast() noexcept(false) -> void;

    Path(
        VersionNumber version,
        const base::identifier::HDSeed& seed,
        Algorithm algorithm,
        std::span<const Index> children,
        allocator_type alloc) noexcept(false);
    // Version 1.
    Path(
        const base::identifier::HDSeed& seed,
        Algorithm algorithm,
        std::span<const Index> children,
        allocator_type alloc) noexcept(false);
    // The seed identifier is built by factory. Throws std::invalid_argument
    // "maximum depth exceeded", or "undefined hd algorithm" for an algorithm
    // value outside the enumeration; a record without one is bip32.
    Path(
        const api::internal::Factory& factory,
        const protobuf::HDPath& record,
        allocator_type alloc) noexcept(false);
    // A copy of other with another algorithm.
    Path(const Path& other, Algorithm algorithm, allocator_type alloc) noexcept(
        false);
    Path(const Path& other, allocator_type alloc) noexcept(false);
    Path(const Path&) = delete;
    Path(Path&&) = delete;
    auto operator=(const Path&) -> Path& = delete;
    auto operator=(Path&&) -> Path& = delete;

    ~Path() final;

private:
    base::identifier::HDSeed seed_;
    Algorithm algorithm_;
    VersionNumber version_;
    std::pmr::vector<Index> children_;

    // The nym index and the copy clone_as_nym gives; a missing copy ends the
    // process.
    auto take_apart(Algorithm algorithm, allocator_type alloc) const
        noexcept(false) -> std::pair<Index, util::pmr::unique_ptr<Path>>;

    // Aborts when the invariant of at most 255 children is already broken.
    auto check_room(std::size_t count) const noexcept(false) -> void;
};
}  // namespace lumvex::crypto::hd::internal
