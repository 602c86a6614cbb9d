#include "lumvex/v2/blockchain/database/wallet/SubchainID.hpp"

#include <array>
#include <stdexcept>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Factory.hpp"

namespace lumvex::blockchain::database::wallet::db
{
namespace
{
auto little_endian(std::uint32_t value) noexcept -> std::array<std::byte, 4>
{
    auto out = std::array<std::byte, 4>{};

    for (auto i = std::size_t{0}; i < out.size(); ++i) {
        out[i] = static_cast<std::byte>((value >> (8U * i)) & 0xffU);
    }

    return out;
}

auto encode(
    crypto::Subchain subchain,
    filter::gcs::Type type,
    VersionNumber version,
    const base::identifier::Account& subaccount) -> base::ByteArray
{
    auto out = base::ByteArray{static_cast<std::uint8_t>(subchain)};
    const auto filter = little_endian(static_cast<std::uint32_t>(type));
    const auto number = little_endian(version);
    out.Concatenate(filter.data(), filter.size());
    out.Concatenate(number.data(), number.size());
    out.Concatenate(subaccount.Bytes());

    return out;
}

auto checked(ReadView bytes) -> ReadView
{
    if (bytes.size() <= SubchainID::fixed_) {
        throw std::runtime_error{"Input byte range too small for SubchainID"};
    }

    return bytes;
}
}  // namespace

SubchainID::SubchainID(
    crypto::Subchain subchain,
    filter::gcs::Type type,
    VersionNumber version,
    const base::identifier::Account& subaccount) noexcept(false)
    : data_(encode(subchain, type, version, subaccount))
    , subchain_(subchain)
    , type_(type)
    , version_(version)
    , subaccount_(subaccount)
{
}

SubchainID::SubchainID(ReadView bytes) noexcept(false)
    : data_(checked(bytes))
{
}

auto SubchainID::Bytes() const noexcept -> ReadView
{
    return data_.Bytes();
}

auto SubchainID::SubaccountID(const api::Session&) const noexcept
    -> const base::identifier::Account&
{
    auto lock = std::scoped_lock{lock_};

    if (false == subaccount_.has_value()) {
        auto& id = subaccount_.emplace();
        const auto bytes = data_.Bytes().substr(fixed_);

        if (false == bytes.empty()) { id.Assign(bytes); }
    }

    return *subaccount_;
}

auto SubchainID::Type() const noexcept -> crypto::Subchain
{
    auto lock = std::scoped_lock{lock_};

    if (false == subchain_.has_value()) {
        subchain_.emplace(static_cast<crypto::Subchain>(
            static_cast<std::uint8_t>(data_.Bytes()[0])));
    }

    return *subchain_;
}

SubchainID::~SubchainID() = default;
}  // namespace lumvex::blockchain::database::wallet::db

namespace lumvex::blockchain::database::wallet
{
auto subchain_index(
    const api::Session& api,
    const base::identifier::Account& subaccount,
    crypto::Subchain subchain,
    filter::gcs::Type type,
    db::VersionNumber version) noexcept -> base::identifier::Account
{
    const auto filter = db::little_endian(static_cast<std::uint32_t>(type));
    const auto number = db::little_endian(version);
    const auto code = static_cast<std::uint8_t>(subchain);
    auto preimage = base::ByteArray{};
    preimage.Assign(subaccount.Bytes());
    preimage.Concatenate(&code, sizeof(code));
    preimage.Concatenate(filter.data(), filter.size());
    preimage.Concatenate(number.data(), number.size());

    return api.Factory().AccountIDFromPreimage(
        preimage.Bytes(),
        base::identifier::AccountSubtype::blockchain_subchain);
}
}  // namespace lumvex::blockchain::database::wallet
