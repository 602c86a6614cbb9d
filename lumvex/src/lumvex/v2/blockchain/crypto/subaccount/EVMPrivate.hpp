#pragma once

// The single key of a nym on an Ethereum-style chain, derived at the
// account path / 0 / 0, with the balance the caller last reported, the
// transactions that paid in and out and the nonces of outgoing ones.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>

#include "lumvex/base/Amount.hpp"
#include "lumvex/blockchain/crypto/Subaccount.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/v2/blockchain/crypto/EVM.internal.hpp"
#include "lumvex/v2/blockchain/crypto/subaccount/ImportedPrivate.hpp"

namespace lumvex::protobuf
{
class BlockchainEthereumAccountData;
}  // namespace lumvex::protobuf

namespace lumvex::blockchain::crypto
{
class EVMPrivate final
    : public ImportedPrivate
    , public internal::EVM
{
public:
    [[nodiscard]] auto AsEVM() const noexcept -> const internal::EVM* final;
    [[nodiscard]] auto AsEVM() noexcept -> internal::EVM* final;
    [[nodiscard]] auto Balance() const noexcept -> base::Amount final;
    [[nodiscard]] auto KnownIncoming(util::alloc::Default alloc) const noexcept
        -> Txids final;
    [[nodiscard]] auto KnownOutgoing(util::alloc::Default alloc) const noexcept
        -> Txids final;
    [[nodiscard]] auto MissingOutgoing(
        util::alloc::Default alloc) const noexcept -> Nonces final;
    [[nodiscard]] auto NextOutgoing() const noexcept -> Nonce final;
    [[nodiscard]] auto Self() const noexcept -> const crypto::Subaccount& final;
    [[nodiscard]] auto Self() noexcept -> crypto::Subaccount& final;
    auto AddIncoming(
        const base::Amount& balance,
        const transaction::Hash& txid,
        bool confirmed) noexcept -> bool final;
    auto AddIncoming(const transaction::Hash& txid, bool confirmed) noexcept
        -> bool final;
    auto AddOutgoing(
        const base::Amount& balance,
        Nonce nonce,
        const transaction::Hash& txid,
        bool confirmed) noexcept -> bool final;
    auto AddOutgoing(
        Nonce nonce,
        const transaction::Hash& txid,
        bool confirmed) noexcept -> bool final;
    auto InitSelf(std::shared_ptr<internal::Subaccount> me) noexcept
        -> void final;
    auto UpdateBalance(const base::Amount& balance) noexcept -> bool final;

    EVMPrivate(
        const api::Session& api,
        const crypto::Account& parent,
        base::identifier::Account id,
        const lumvex::crypto::hd::Path& path,
        HDProtocol standard,
        base::Identifier source,
        std::string_view sourceName,
        lumvex::crypto::asymmetric::Algorithm algorithm) noexcept(false);
    EVMPrivate(
        const api::Session& api,
        const crypto::Account& parent,
        base::identifier::Account id,
        const protobuf::BlockchainEthereumAccountData& record,
        const lumvex::crypto::hd::Path& path,
        base::Identifier source,
        std::string_view sourceName) noexcept(false);
    EVMPrivate(const EVMPrivate&) = delete;
    EVMPrivate(EVMPrivate&&) = delete;
    auto operator=(const EVMPrivate&) -> EVMPrivate& = delete;
    auto operator=(EVMPrivate&&) -> EVMPrivate& = delete;

    ~EVMPrivate() final;

private:
    const lumvex::crypto::hd::Path path_;
    const HDProtocol standard_;
    const std::uint32_t version_;
    base::Amount balance_;
    Nonce next_nonce_;
    std::set<Nonce> known_outgoing_;
    std::set<transaction::Hash> incoming_;
    std::set<transaction::Hash> outgoing_;
    std::optional<crypto::Subaccount> self_;

    [[nodiscard]] auto account_already_exists(const rLock& lock) const noexcept
        -> bool final;
    [[nodiscard]] auto save(const rLock& lock) const noexcept -> bool final;
    // Records txid on the key, confirmed or unconfirmed as of now.
    auto record(
        const rLock& lock,
        const transaction::Hash& txid,
        bool confirmed) noexcept -> void;
};
}  // namespace lumvex::blockchain::crypto
