#include "lumvex/v2/util/storage/tree/PaymentWorkflows.hpp"

#include "lumvex/protobuf/PaymentWorkflow.pb.h"
#include "lumvex/protobuf/StoragePaymentWorkflows.pb.h"

namespace lumvex::util::storage::tree
{
PaymentWorkflows::PaymentWorkflows(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const Hash& key) noexcept(false)
    : Node(
          crypto,
          factory,
          plugin,
          key,
          "lumvex::storage::tree::PaymentWorkflows",
          3u)
{
    blank();
}

auto PaymentWorkflows::add_state_index(
    const Lock&,
    const base::Identifier&,
    Type,
    State) noexcept -> void
{
}

auto PaymentWorkflows::Delete(const base::Identifier&) noexcept -> bool
{
    return false;
}

auto PaymentWorkflows::delete_by_value(
    const Lock&,
    const base::Identifier&) noexcept -> void
{
}

auto PaymentWorkflows::GetState(const base::Identifier&) const noexcept
    -> std::pair<Type, State>
{
    return {Type::Error, State::Error};
}

auto PaymentWorkflows::init(const Hash&) noexcept(false) -> void {}

auto PaymentWorkflows::ListByAccount(
    const base::identifier::Account&) const noexcept -> Workflows
{
    return {};
}

auto PaymentWorkflows::ListByState(Type, State) const noexcept -> Workflows
{
    return {};
}

auto PaymentWorkflows::ListByUnit(
    const base::identifier::UnitDefinition&) const noexcept -> Workflows
{
    return {};
}

auto PaymentWorkflows::Load(
    const base::Identifier&,
    std::shared_ptr<protobuf::PaymentWorkflow>&,
    ErrorReporting) const noexcept -> bool
{
    return false;
}

auto PaymentWorkflows::LookupBySource(const base::Identifier&) const noexcept
    -> base::Identifier
{
    return base::Identifier{};
}

auto PaymentWorkflows::reindex(
    const Lock&,
    const base::Identifier&,
    Type,
    State,
    State&) noexcept -> void
{
}

auto PaymentWorkflows::save(const Lock&) const noexcept -> bool
{
    return false;
}

auto PaymentWorkflows::serialize() const noexcept
    -> protobuf::StoragePaymentWorkflows
{
    return {};
}

auto PaymentWorkflows::Store(
    const protobuf::PaymentWorkflow&,
    std::string&) noexcept -> bool
{
    return false;
}

auto PaymentWorkflows::upgrade(const Lock& lock) noexcept -> bool
{
    return Node::upgrade(lock);
}

PaymentWorkflows::~PaymentWorkflows() = default;
}  // namespace lumvex::util::storage::tree
