#pragma once

// The payment workflows of one nym: each workflow record stored by its id,
// with indexes from the instruments a workflow came from, the accounts and
// unit definitions it touches, and its type and state.

#include <map>
#include <memory>
#include <set>
#include <utility>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/activity/Types.hpp"
#include "lumvex/v2/util/storage/tree/Node.hpp"

namespace lumvex::protobuf
{
class PaymentWorkflow;
class StoragePaymentWorkflows;
}  // namespace lumvex::protobuf

namespace lumvex::util::storage::tree
{
class PaymentWorkflows final : public Node
{
public:
    using Type = base::activity::PaymentWorkflowType;
    using State = base::activity::PaymentWorkflowState;
    using Workflows = std::set<base::Identifier>;

    // The stored type and state, or both error values.
    auto GetState(const base::Identifier& workflowID) const noexcept
        -> std::pair<Type, State>;
    auto ListByAccount(const base::identifier::Account& account) const noexcept
        -> Workflows;
    auto ListByState(Type type, State state) const noexcept -> Workflows;
    auto ListByUnit(const base::identifier::UnitDefinition& unit) const noexcept
        -> Workflows;
    auto Load(
        const base::Identifier& workflowID,
        std::shared_ptr<protobuf::PaymentWorkflow>& out,
        ErrorReporting reporting) const noexcept -> bool;
    // The workflow an instrument belongs to; empty when none.
    auto LookupBySource(const base::Identifier& itemID) const noexcept
        -> base::Identifier;

    auto Delete(const base::Identifier& workflowID) noexcept -> bool;
    // Stores or replaces a workflow and updates the indexes; a record that
    // fails its validator is refused before any index changes.
    auto Store(
        const protobuf::PaymentWorkflow& record,
        std::string& bytes) noexcept -> bool;

    // Loads the node stored under key, or starts blank when the key is
    // blank. Throws when a stored node cannot be loaded.
    PaymentWorkflows(
        const api::Crypto& crypto,
        const api::internal::Factory& factory,
        const Plugin& plugin,
        const Hash& key) noexcept(false);
    PaymentWorkflows() = delete;
    PaymentWorkflows(const PaymentWorkflows&) = delete;
    PaymentWorkflows(PaymentWorkflows&&) = delete;
    auto operator=(const PaymentWorkflows&) -> PaymentWorkflows& = delete;
    auto operator=(PaymentWorkflows&&) -> PaymentWorkflows& = delete;

    ~PaymentWorkflows() final;

private:
    std::map<base::Identifier, base::Identifier> item_workflow_map_;
    std::map<base::identifier::Account, Workflows> account_workflow_map_;
    std::map<base::identifier::UnitDefinition, Workflows> unit_workflow_map_;
    std::map<base::Identifier, std::pair<Type, State>> workflow_state_map_;
    std::map<Type, Workflows> type_workflow_map_;
    std::map<std::pair<Type, State>, Workflows> state_workflow_map_;
    std::set<base::Identifier> archived_workflows_;

    auto add_state_index(
        const Lock& lock,
        const base::Identifier& workflowID,
        Type type,
        State state) noexcept -> void;
    auto delete_by_value(
        const Lock& lock,
        const base::Identifier& workflowID) noexcept -> void;
    auto init(const Hash& key) noexcept(false) -> void final;
    auto reindex(
        const Lock& lock,
        const base::Identifier& workflowID,
        Type type,
        State newState,
        State& state) noexcept -> void;
    auto save(const Lock& lock) const noexcept -> bool final;
    auto serialize() const noexcept -> protobuf::StoragePaymentWorkflows;
    auto upgrade(const Lock& lock) noexcept -> bool final;
};
}  // namespace lumvex::util::storage::tree
