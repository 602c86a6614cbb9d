#include "lumvex/v2/util/storage/tree/PaymentWorkflows.hpp"

#include <stdexcept>
#include <string>
#include <string_view>

#include "lumvex/protobuf/PaymentWorkflow.pb.h"
#include "lumvex/protobuf/StoragePaymentWorkflows.pb.h"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/protobuf/syntax/check/PaymentWorkflow.hpp"
#include "lumvex/v2/protobuf/syntax/check/StoragePaymentWorkflows.hpp"

namespace lumvex::util::storage::tree
{
namespace
{
constexpr auto index_version_ = std::uint32_t{1};
constexpr auto type_version_ = std::uint32_t{3};
}  // namespace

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
          "lumvex::storage::tree::PaymentWorkflows::PaymentWorkflows(const "
          "api::Crypto &, const api::session::Factory &, const Plugin &, "
          "const Hash &)",
          3u)
    , item_workflow_map_()
    , account_workflow_map_()
    , unit_workflow_map_()
    , workflow_state_map_()
    , type_workflow_map_()
    , state_workflow_map_()
    , archived_workflows_()
{
    if (is_valid(key)) {
        init(key);
    } else {
        blank();
    }
}

auto PaymentWorkflows::add_state_index(
    const Lock& lock,
    const base::Identifier& workflowID,
    Type type,
    State state) noexcept -> void
{
    if ((false == verify_write_lock(lock)) || workflowID.empty() ||
        (Type::Error == type) || (State::Error == state)) {
        LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    workflow_state_map_.try_emplace(workflowID, type, state);
    type_workflow_map_[type].emplace(workflowID);
    state_workflow_map_[{type, state}].emplace(workflowID);
}

auto PaymentWorkflows::Delete(const base::Identifier& workflowID) noexcept
    -> bool
{
    {
        auto lock = Lock{write_lock_};
        delete_by_value(lock, workflowID);
    }

    return delete_item(workflowID);
}

auto PaymentWorkflows::delete_by_value(
    const Lock& lock,
    const base::Identifier& workflowID) noexcept -> void
{
    if (false == verify_write_lock(lock)) {
        LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    std::erase_if(item_workflow_map_, [&](const auto& entry) {
        return entry.second == workflowID;
    });
}

auto PaymentWorkflows::GetState(
    const base::Identifier& workflowID) const noexcept -> std::pair<Type, State>
{
    auto lock = Lock{write_lock_};

    if (const auto i = workflow_state_map_.find(workflowID);
        workflow_state_map_.end() != i) {
        return i->second;
    }

    return {Type::Error, State::Error};
}

auto PaymentWorkflows::init(const Hash& key) noexcept(false) -> void
{
    auto record = std::shared_ptr<protobuf::StoragePaymentWorkflows>{};

    if (false == load_proto(key, record, ErrorReporting::verbose)) {
        throw std::runtime_error{
            "failed to load root object file in virtual void "
            "lumvex::storage::tree::PaymentWorkflows::init(const Hash &)"};
    }

    set_original_version(record->version());
    // The type entries this node writes belong to the current version, which
    // an older index's rules refuse: the node saves at the current version
    // from the start.
    version_.store(current_version_);
    auto entries = std::vector<const protobuf::StorageItemHash*>{};

    for (const auto& entry : record->workflow()) {
        entries.emplace_back(&entry);
    }

    init_map(entries);
    auto lock = Lock{write_lock_};

    for (const auto& entry : record->items()) {
        const auto item = factory_.IdentifierFromBase58(entry.item());
        const auto workflow = factory_.IdentifierFromBase58(entry.workflow());

        if (item.empty() || workflow.empty()) { continue; }

        item_workflow_map_.try_emplace(item, workflow);
    }

    for (const auto& entry : record->accounts()) {
        const auto account = factory_.AccountIDFromBase58(entry.item());
        const auto workflow = factory_.IdentifierFromBase58(entry.workflow());

        if (account.empty() || workflow.empty()) { continue; }

        account_workflow_map_[account].emplace(workflow);
    }

    for (const auto& entry : record->units()) {
        const auto unit = factory_.UnitIDFromBase58(entry.item());
        const auto workflow = factory_.IdentifierFromBase58(entry.workflow());

        if (unit.empty() || workflow.empty()) { continue; }

        unit_workflow_map_[unit].emplace(workflow);
    }

    for (const auto& archived : record->archived()) {
        if (auto id = factory_.IdentifierFromBase58(archived); !id.empty()) {
            archived_workflows_.emplace(std::move(id));
        }
    }

    for (const auto& entry : record->types()) {
        const auto workflow = factory_.IdentifierFromBase58(entry.workflow());
        const auto type = protobuf::translate(entry.type());
        const auto state = protobuf::translate(entry.state());

        if (workflow.empty() || (Type::Error == type) ||
            (State::Error == state)) {
            LogError()(LVX_LOC)(name_)(": skipping unusable type entry for ")(
                entry.workflow())
                .Flush();

            continue;
        }

        add_state_index(lock, workflow, type, state);
    }
}

auto PaymentWorkflows::ListByAccount(
    const base::identifier::Account& account) const noexcept -> Workflows
{
    auto lock = Lock{write_lock_};

    if (const auto i = account_workflow_map_.find(account);
        account_workflow_map_.end() != i) {
        return i->second;
    }

    return {};
}

auto PaymentWorkflows::ListByState(Type type, State state) const noexcept
    -> Workflows
{
    auto lock = Lock{write_lock_};

    if (const auto i = state_workflow_map_.find({type, state});
        state_workflow_map_.end() != i) {
        return i->second;
    }

    return {};
}

auto PaymentWorkflows::ListByUnit(
    const base::identifier::UnitDefinition& unit) const noexcept -> Workflows
{
    auto lock = Lock{write_lock_};

    if (const auto i = unit_workflow_map_.find(unit);
        unit_workflow_map_.end() != i) {
        return i->second;
    }

    return {};
}

auto PaymentWorkflows::Load(
    const base::Identifier& workflowID,
    std::shared_ptr<protobuf::PaymentWorkflow>& out,
    ErrorReporting reporting) const noexcept -> bool
{
    auto alias = std::string{};

    return load_proto(workflowID, out, alias, reporting);
}

auto PaymentWorkflows::LookupBySource(
    const base::Identifier& itemID) const noexcept -> base::Identifier
{
    auto lock = Lock{write_lock_};

    if (const auto i = item_workflow_map_.find(itemID);
        item_workflow_map_.end() != i) {
        return i->second;
    }

    return base::Identifier{};
}

auto PaymentWorkflows::reindex(
    const Lock& lock,
    const base::Identifier& workflowID,
    Type type,
    State newState,
    State& state) noexcept -> void
{
    if ((false == verify_write_lock(lock)) || workflowID.empty()) {
        LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    if (const auto i = state_workflow_map_.find({type, state});
        state_workflow_map_.end() != i) {
        i->second.erase(workflowID);

        if (i->second.empty()) { state_workflow_map_.erase(i); }
    }

    state = newState;

    if ((Type::Error == type) || (State::Error == newState)) {
        LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    state_workflow_map_[{type, newState}].emplace(workflowID);
}

auto PaymentWorkflows::save(const Lock& lock) const noexcept -> bool
{
    if (false == verify_write_lock(lock)) {
        LogError()(LVX_LOC)("Lock failure.").Flush();
        LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    const auto record = serialize();

    return store_root(record);
}

auto PaymentWorkflows::serialize() const noexcept
    -> protobuf::StoragePaymentWorkflows
{
    auto out = protobuf::StoragePaymentWorkflows{};

    try {
        out.set_version(version_.load());
        // A workflow whose record is not written (a deleted one) keeps its
        // state in memory, but its type entry is not written either: the
        // record holds one type entry per stored workflow.
        auto written = std::set<base::Identifier>{};

        serialize_items(*out.mutable_workflow(), protobuf::STORAGEHASH_PROTO);

        for (const auto& [id, item] : item_map_) {
            if (id.empty() || (false == is_valid(std::get<0>(item)))) {
                continue;
            }

            written.emplace(id);
        }

        const auto index = [this](
                               auto& entry, const base::Identifier& workflow,
                               const base::Identifier& item) {
            entry.set_version(index_version_);
            entry.set_workflow(workflow.AsBase58(crypto_));
            entry.set_item(item.AsBase58(crypto_));
        };

        for (const auto& [item, workflow] : item_workflow_map_) {
            index(*out.add_items(), workflow, item);
        }

        for (const auto& [account, workflows] : account_workflow_map_) {
            for (const auto& workflow : workflows) {
                index(*out.add_accounts(), workflow, account);
            }
        }

        for (const auto& [unit, workflows] : unit_workflow_map_) {
            for (const auto& workflow : workflows) {
                index(*out.add_units(), workflow, unit);
            }
        }

        for (const auto& [workflow, value] : workflow_state_map_) {
            if (false == written.contains(workflow)) { continue; }

            const auto& [type, state] = value;
            auto& entry = *out.add_types();
            entry.set_version(type_version_);
            entry.set_workflow(workflow.AsBase58(crypto_));
            entry.set_type(base::activity::translate(type));
            entry.set_state(base::activity::translate(state));
        }

        for (const auto& id : archived_workflows_) {
            out.add_archived(id.AsBase58(crypto_));
        }
    } catch (...) {
        LogError()(LVX_LOC)(name_)(": out of memory").Flush();
    }

    return out;
}

auto PaymentWorkflows::Store(
    const protobuf::PaymentWorkflow& record,
    std::string& bytes) noexcept -> bool
{
    try {
        auto lock = Lock{write_lock_};

        // Nothing of a record that fails its validator reaches the indexes.
        if (false == protobuf::syntax::check(LogError(), record)) {
            return false;
        }

        const auto id = factory_.IdentifierFromBase58(record.id());
        const auto type = protobuf::translate(record.type());
        const auto state = protobuf::translate(record.state());

        if (id.empty() || (Type::Error == type) || (State::Error == state)) {
            LogError()(LVX_LOC)(name_)(": workflow ")(record.id())(
                " has no usable id, type or state")
                .Flush();

            return false;
        }

        // Checked above: stored without a second check.
        auto key = Hash{};
        bytes = protobuf::to_string(record);

        if (false == plugin_.Store(bytes, key)) { return false; }

        delete_by_value(lock, id);

        for (const auto& source : record.source()) {
            const auto item = factory_.IdentifierFromBase58(source.id());

            if (item.empty()) { continue; }

            item_workflow_map_.try_emplace(item, id);
        }

        if (auto i = workflow_state_map_.find(id);
            workflow_state_map_.end() != i) {
            auto& [storedType, storedState] = i->second;
            reindex(lock, id, storedType, state, storedState);
        } else {
            add_state_index(lock, id, type, state);
        }

        for (const auto& text : record.account()) {
            const auto account = factory_.AccountIDFromBase58(text);

            if (account.empty()) { continue; }

            account_workflow_map_[account].emplace(id);
        }

        for (const auto& text : record.unit()) {
            const auto unit = factory_.UnitIDFromBase58(text);

            if (unit.empty()) { continue; }

            unit_workflow_map_[unit].emplace(id);
        }

        auto& item = item_map_[id];
        std::get<0>(item) = std::move(key);

        return save(lock);
    } catch (...) {
        LogError()(LVX_LOC)(name_)(": out of memory").Flush();

        return false;
    }
}

auto PaymentWorkflows::upgrade(const Lock& lock) noexcept -> bool
{
    return Node::upgrade(lock);
}

PaymentWorkflows::~PaymentWorkflows() = default;
}  // namespace lumvex::util::storage::tree
