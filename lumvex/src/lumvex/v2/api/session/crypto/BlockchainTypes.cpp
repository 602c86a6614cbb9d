#include "lumvex/api/session/crypto/blockchain/Types.hpp"

#include <memory>
#include <utility>

#include "lumvex/util/Expects.hpp"

namespace lumvex::api::session::crypto::blockchain
{
auto DecodedAddress::Null() noexcept -> const DecodedAddress&
{
    static const auto null = DecodedAddress{};

    return null;
}

DecodedAddress::DecodedAddress(allocator_type alloc) noexcept(false)
    : data_(alloc)
    , style_(lumvex::blockchain::crypto::AddressStyle::Unknown)
    , chains_(alloc)
    , valid_(false)
{
}

DecodedAddress::DecodedAddress(
    const DecodedAddress& rhs,
    allocator_type alloc) noexcept(false)
    : data_(rhs.data_, alloc)
    , style_(rhs.style_)
    , chains_(rhs.chains_, alloc)
    , valid_(rhs.valid_)
{
}

DecodedAddress::DecodedAddress(DecodedAddress&& rhs) noexcept(false)
    : DecodedAddress(rhs.get_allocator())
{
    swap(rhs);
}

auto DecodedAddress::operator=(const DecodedAddress& rhs) noexcept(false)
    -> DecodedAddress&
{
    if (this != std::addressof(rhs)) {
        auto copy = DecodedAddress{rhs, get_allocator()};
        swap(copy);
    }

    return *this;
}

auto DecodedAddress::operator=(DecodedAddress&& rhs) noexcept(false)
    -> DecodedAddress&
{
    if (this == std::addressof(rhs)) { return *this; }

    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        swap(rhs);
    } else {
        auto copy = DecodedAddress{rhs, get_allocator()};
        swap(copy);
    }

    return *this;
}

auto DecodedAddress::get_allocator() const noexcept -> allocator_type
{
    return chains_.get_allocator();
}

auto DecodedAddress::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto DecodedAddress::swap(DecodedAddress& rhs) noexcept -> void
{
    util::Expects(
        util::pmr::same_resource(get_allocator(), rhs.get_allocator()));
    data_.swap(rhs.data_);
    std::swap(style_, rhs.style_);
    chains_.swap(rhs.chains_);
    std::swap(valid_, rhs.valid_);
}

DecodedAddress::~DecodedAddress() = default;

auto AccountData::Null() noexcept -> const AccountData&
{
    static const auto null = AccountData{};

    return null;
}

AccountData::AccountData(allocator_type alloc) noexcept(false)
    : chain_(lumvex::blockchain::Type::UnknownBlockchain)
    , owner_(alloc)
{
}

AccountData::AccountData(
    lumvex::blockchain::Type chain,
    const base::identifier::Nym& owner,
    allocator_type alloc) noexcept(false)
    : chain_(chain)
    , owner_(owner, alloc)
{
}

AccountData::AccountData(const AccountData& rhs, allocator_type alloc) noexcept(
    false)
    : chain_(rhs.chain_)
    , owner_(rhs.owner_, alloc)
{
}

AccountData::AccountData(AccountData&& rhs) noexcept(false)
    : chain_(rhs.chain_)
    , owner_(std::move(rhs.owner_))
{
}

auto AccountData::operator=(const AccountData& rhs) noexcept(false)
    -> AccountData&
{
    if (this != std::addressof(rhs)) {
        chain_ = rhs.chain_;
        owner_ = rhs.owner_;
    }

    return *this;
}

auto AccountData::operator=(AccountData&& rhs) noexcept(false) -> AccountData&
{
    if (this != std::addressof(rhs)) {
        chain_ = rhs.chain_;
        owner_ = std::move(rhs.owner_);
    }

    return *this;
}

auto AccountData::get_allocator() const noexcept -> allocator_type
{
    return owner_.get_allocator();
}

auto AccountData::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

AccountData::~AccountData() = default;
}  // namespace lumvex::api::session::crypto::blockchain
