#include "lumvex/v2/util/storage/tree/Notary.hpp"

#include "lumvex/protobuf/SpentTokenList.pb.h"
#include "lumvex/protobuf/StorageNotary.pb.h"

namespace lumvex::util::storage::tree
{
Notary::Notary(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const Hash& key,
    const base::identifier::Notary& id) noexcept(false)
    : Node(crypto, factory, plugin, key, "lumvex::storage::tree::Notary", 1u)
    , id_(id)
    , spent_lists_()
{
    blank();
}

auto Notary::CheckSpent(
    const base::identifier::UnitDefinition&,
    MintSeries,
    std::string_view) const noexcept(false) -> bool
{
    return false;
}

auto Notary::create_list(
    const base::identifier::UnitDefinition&,
    MintSeries,
    protobuf::SpentTokenList&) const noexcept(false) -> Hash
{
    return {};
}

auto Notary::dump(const Lock& lock, const Logger& log, std::vector<Hash>& out)
    const noexcept -> bool
{
    return Node::dump(lock, log, out);
}

auto Notary::get_or_create_list(
    const Lock&,
    const base::identifier::UnitDefinition&,
    MintSeries) const noexcept(false) -> protobuf::SpentTokenList
{
    return {};
}

auto Notary::ID() const noexcept -> base::identifier::Notary
{
    auto lock = Lock{write_lock_};

    return id_;
}

auto Notary::init(const Hash&) noexcept(false) -> void {}

auto Notary::MarkSpent(
    const base::identifier::UnitDefinition&,
    MintSeries,
    std::string_view) noexcept(false) -> bool
{
    return false;
}

auto Notary::save(const Lock&) const noexcept -> bool
{
    return false;
}

auto Notary::serialize() const noexcept -> protobuf::StorageNotary
{
    return {};
}

auto Notary::upgrade(const Lock& lock) noexcept -> bool
{
    return Node::upgrade(lock);
}

Notary::~Notary() = default;
}  // namespace lumvex::util::storage::tree
