#pragma once

// An HD subaccount: the keys of one nym on one chain derived from one of
// its seeds along a BIP-32, BIP-44, BIP-49 or BIP-84 account path, with
// External (receiving, path / 0 / i) and Internal (change, path / 1 / i)
// subchains. Private keys are derived from the seed on demand; the two
// subchain master keys are kept once derived.

#include <memory>
#include <optional>

#include "lumvex/blockchain/crypto/HD.hpp"
#include "lumvex/v2/blockchain/crypto/HD.internal.hpp"
#include "lumvex/v2/blockchain/crypto/subaccount/DeterministicPrivate.hpp"

namespace lumvex::protobuf
{
class HDAccount;
}  // namespace lumvex::protobuf

namespace lumvex::blockchain::crypto
{
class HDPrivate final
    : public internal::HD
    , public DeterministicPrivate
{
public:
    using SerializedType = protobuf::HDAccount;

    [[nodiscard]] auto AsDeterministicPublic() const noexcept
        -> const crypto::Deterministic& final;
    [[nodiscard]] auto AsHd() const noexcept -> const internal::HD& final
    {
        return *this;
    }
    [[nodiscard]] auto AsHdPublic() const noexcept -> const crypto::HD& final;
    [[nodiscard]] auto Self() const noexcept -> const crypto::Subaccount& final;
    [[nodiscard]] auto Standard() const noexcept -> HDProtocol final
    {
        return standard_;
    }
    [[nodiscard]] auto AsDeterministicPublic() noexcept
        -> crypto::Deterministic& final;
    [[nodiscard]] auto AsHd() noexcept -> internal::HD& final { return *this; }
    [[nodiscard]] auto AsHdPublic() noexcept -> crypto::HD& final;
    auto InitSelf(std::shared_ptr<internal::Subaccount> self) noexcept
        -> void final;
    [[nodiscard]] auto Self() noexcept -> crypto::Subaccount& final;

    HDPrivate(
        const api::Session& api,
        const crypto::Account& parent,
        const base::identifier::Account& id,
        const lumvex::crypto::hd::Seed& seed,
        const lumvex::crypto::hd::Path& path,
        HDProtocol standard,
        lumvex::crypto::asymmetric::Algorithm algorithm) noexcept(false);
    HDPrivate(
        const api::Session& api,
        const crypto::Account& parent,
        const base::identifier::Account& id,
        const lumvex::crypto::hd::Seed& seed,
        const lumvex::crypto::hd::Path& path,
        HDProtocol standard,
        const SerializedType& serialized) noexcept(false);
    HDPrivate(const HDPrivate&) = delete;
    HDPrivate(HDPrivate&&) = delete;
    auto operator=(const HDPrivate&) -> HDPrivate& = delete;
    auto operator=(HDPrivate&&) -> HDPrivate& = delete;

    ~HDPrivate() final;

private:
    const HDProtocol standard_;
    const VersionNumber version_;
    // Guarded by the subaccount's recursive lock.
    mutable HDKey internal_master_;
    mutable HDKey external_master_;
    std::optional<crypto::HD> self_;

    [[nodiscard]] auto account_already_exists(const rLock& lock) const noexcept
        -> bool final;
    using DeterministicPrivate::PrivateKey;
    [[nodiscard]] auto PrivateKey(
        crypto::Subchain type,
        Index index,
        const PasswordPrompt& reason) const noexcept -> EC final;
    [[nodiscard]] auto save(const rLock& lock) const noexcept -> bool final;
};
}  // namespace lumvex::blockchain::crypto

namespace lumvex::factory
{
// A new HD subaccount at the account path; blank (not valid, logged) on
// any failure, including a subaccount storage already lists.
auto BlockchainHDSubaccount(
    const api::Session& api,
    const blockchain::crypto::Account& account,
    const base::identifier::Account& id,
    const crypto::hd::Path& path,
    blockchain::crypto::HDProtocol standard,
    crypto::asymmetric::Algorithm algorithm,
    const PasswordPrompt& reason) noexcept
    -> std::shared_ptr<blockchain::crypto::internal::Subaccount>;
// A stored one; blank (not valid, logged) when the record cannot be loaded.
auto BlockchainHDSubaccount(
    const api::Session& api,
    const blockchain::crypto::Account& account,
    const base::identifier::Account& id,
    const protobuf::HDAccount& serialized) noexcept
    -> std::shared_ptr<blockchain::crypto::internal::Subaccount>;
}  // namespace lumvex::factory
