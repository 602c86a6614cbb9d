#pragma once

// The stored description of one subchain: the subchain byte, the compact
// filter type and the database version (each unsigned 32-bit little-endian),
// then the subaccount's hash bytes. Fields are read from the bytes on first
// use and kept.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::blockchain::database::wallet::db
{
using VersionNumber = std::uint32_t;

class SubchainID
{
public:
    static constexpr std::size_t fixed_{9};

    [[nodiscard]] auto Bytes() const noexcept -> ReadView;
    // The session is not used; it names whose identifiers these are.
    [[nodiscard]] auto SubaccountID(const api::Session& api) const noexcept
        -> const base::identifier::Account&;
    [[nodiscard]] auto Type() const noexcept -> crypto::Subchain;

    SubchainID(
        crypto::Subchain subchain,
        filter::gcs::Type type,
        VersionNumber version,
        const base::identifier::Account& subaccount) noexcept(false);
    // Throws std::runtime_error "Input byte range too small for SubchainID"
    // for 9 bytes or fewer.
    explicit SubchainID(ReadView bytes) noexcept(false);
    SubchainID(const SubchainID&) = delete;
    SubchainID(SubchainID&&) = delete;
    auto operator=(const SubchainID&) -> SubchainID& = delete;
    auto operator=(SubchainID&&) -> SubchainID& = delete;

    ~SubchainID();

private:
    const base::ByteArray data_;
    // Guards the four fields below, each filled at most once.
    mutable std::mutex lock_{};
    mutable std::optional<crypto::Subchain> subchain_{};
    mutable std::optional<filter::gcs::Type> type_{};
    mutable std::optional<VersionNumber> version_{};
    mutable std::optional<base::identifier::Account> subaccount_{};
};
}  // namespace lumvex::blockchain::database::wallet::db

namespace lumvex::blockchain::database::wallet
{
// The id of a subchain, under which every per-subchain record is kept: an
// account id of subtype blockchain_subchain over the preimage subaccount
// hash bytes, subchain byte, filter type and version (unsigned 32-bit
// little-endian each). The preimage order differs from the record order
// above; both are fixed. A new database version gives new ids.
auto subchain_index(
    const api::Session& api,
    const base::identifier::Account& subaccount,
    crypto::Subchain subchain,
    filter::gcs::Type type,
    db::VersionNumber version) noexcept -> base::identifier::Account;
}  // namespace lumvex::blockchain::database::wallet
