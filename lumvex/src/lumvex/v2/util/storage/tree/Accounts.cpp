#include "lumvex/v2/util/storage/tree/Accounts.hpp"

#include <google/protobuf/arena.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "lumvex/display/Maps.hpp"
#include "lumvex/protobuf/StorageAccountIndex.pb.h"
#include "lumvex/protobuf/StorageAccounts.pb.h"
#include "lumvex/protobuf/StorageIDList.pb.h"
#include "lumvex/protobuf/StorageItemHash.pb.h"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageAccounts.hpp"
#include "lumvex/v2/util/storage/tree/Index.hpp"

namespace lumvex::util::storage::tree
{
namespace
{
// Adds account under key; true when it was not listed there.
template <typename Key>
auto add(
    std::map<Key, Accounts::AccountSet>& index,
    const Key& key,
    const base::identifier::Account& account) noexcept(false) -> bool
{
    return index[key].insert(account).second;
}

// Removes account from key; a key left without accounts goes.
template <typename Key>
auto remove(
    std::map<Key, Accounts::AccountSet>& index,
    const Key& key,
    const base::identifier::Account& account) noexcept -> void
{
    if (auto i = index.find(key); index.end() != i) {
        i->second.erase(account);

        if (i->second.empty()) { index.erase(i); }
    }
}

template <typename Key>
auto find(
    const std::map<Key, Accounts::AccountSet>& index,
    const Key& key) noexcept(false) -> Accounts::AccountSet
{
    if (auto i = index.find(key); index.end() != i) { return i->second; }

    return {};
}
}  // namespace

Accounts::Accounts(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const Hash& key) noexcept(false)
    : Node(
          crypto,
          factory,
          plugin,
          key,
          "lumvex::storage::tree::Accounts::Accounts(const api::Crypto &, "
          "const api::session::Factory &, const Plugin &, const Hash &)",
          1u)
    , owner_index_()
    , signer_index_()
    , issuer_index_()
    , server_index_()
    , contract_index_()
    , unit_index_()
    , account_data_()
    , text_()
{
    if (is_valid(key)) {
        init(key);
    } else {
        blank();
    }
}

auto Accounts::AccountContract(const base::identifier::Account& id)
    const noexcept -> base::identifier::UnitDefinition
{
    auto lock = Lock{write_lock_};

    if (auto i = account_data_.find(id); account_data_.end() != i) {
        return std::get<4>(i->second);
    }

    return base::identifier::UnitDefinition{};
}

auto Accounts::AccountIssuer(const base::identifier::Account& id) const noexcept
    -> base::identifier::Nym
{
    auto lock = Lock{write_lock_};

    if (auto i = account_data_.find(id); account_data_.end() != i) {
        return std::get<2>(i->second);
    }

    return base::identifier::Nym{};
}

auto Accounts::AccountOwner(const base::identifier::Account& id) const noexcept
    -> base::identifier::Nym
{
    auto lock = Lock{write_lock_};

    if (auto i = account_data_.find(id); account_data_.end() != i) {
        return std::get<0>(i->second);
    }

    return base::identifier::Nym{};
}

auto Accounts::AccountServer(const base::identifier::Account& id) const noexcept
    -> base::identifier::Notary
{
    auto lock = Lock{write_lock_};

    if (auto i = account_data_.find(id); account_data_.end() != i) {
        return std::get<3>(i->second);
    }

    return base::identifier::Notary{};
}

auto Accounts::AccountSigner(const base::identifier::Account& id) const noexcept
    -> base::identifier::Nym
{
    auto lock = Lock{write_lock_};

    if (auto i = account_data_.find(id); account_data_.end() != i) {
        return std::get<1>(i->second);
    }

    return base::identifier::Nym{};
}

auto Accounts::AccountUnit(const base::identifier::Account& id) const noexcept
    -> UnitType
{
    auto lock = Lock{write_lock_};

    if (auto i = account_data_.find(id); account_data_.end() != i) {
        return std::get<5>(i->second);
    }

    return no_unit_;
}

auto Accounts::AccountsByContract(
    const base::identifier::UnitDefinition& contract) const noexcept
    -> AccountSet
{
    try {
        auto lock = Lock{write_lock_};

        return find(contract_index_, contract);
    } catch (...) {
        return {};
    }
}

auto Accounts::AccountsByIssuer(
    const base::identifier::Nym& issuer) const noexcept -> AccountSet
{
    try {
        auto lock = Lock{write_lock_};

        return find(issuer_index_, issuer);
    } catch (...) {
        return {};
    }
}

auto Accounts::AccountsByOwner(
    const base::identifier::Nym& owner) const noexcept -> AccountSet
{
    try {
        auto lock = Lock{write_lock_};

        return find(owner_index_, owner);
    } catch (...) {
        return {};
    }
}

auto Accounts::AccountsByServer(
    const base::identifier::Notary& server) const noexcept -> AccountSet
{
    try {
        auto lock = Lock{write_lock_};

        return find(server_index_, server);
    } catch (...) {
        return {};
    }
}

auto Accounts::AccountsByUnit(UnitType unit) const noexcept -> AccountSet
{
    try {
        auto lock = Lock{write_lock_};

        return find(unit_index_, unit);
    } catch (...) {
        return {};
    }
}

auto Accounts::Alias(const base::identifier::Account& id) const noexcept
    -> std::string
{
    return get_alias(id);
}

auto Accounts::Delete(const base::identifier::Account& id) noexcept -> bool
{
    auto lock = Lock{write_lock_};

    if (auto i = account_data_.find(id); account_data_.end() != i) {
        const auto& [owner, signer, issuer, server, contract, unit] = i->second;
        remove(owner_index_, owner, id);
        remove(signer_index_, signer, id);
        remove(issuer_index_, issuer, id);
        remove(server_index_, server, id);
        remove(contract_index_, contract, id);
        remove(unit_index_, unit, id);
        account_data_.erase(i);
    }

    return delete_item(lock, id);
}

auto Accounts::init(const Hash& key) noexcept(false) -> void
{
    auto record = std::shared_ptr<protobuf::StorageAccounts>{};

    if (false == load_proto(key, record, ErrorReporting::verbose)) {
        throw failed_load(
            "virtual void lumvex::storage::tree::Accounts::init(const Hash &)");
    }

    set_original_version(record->version());
    init_map(entries(record->account()));
    auto lock = Lock{write_lock_};
    const auto data =
        [&](const base::identifier::Account& account) -> AccountData& {
        auto [i, added] = account_data_.try_emplace(account);

        if (added) { std::get<5>(i->second) = no_unit_; }

        return i->second;
    };
    const auto read = [&](const auto& lists, auto& index, const auto& parse,
                          const auto& field) {
        for (const auto& list : lists) {
            const auto key = parse(list.id());

            for (const auto& text : list.list()) {
                const auto account = factory_.AccountIDFromBase58(text);
                add(index, key, account);
                field(data(account)) = key;
            }
        }
    };
    const auto nym = [&](const auto& text) {
        return factory_.NymIDFromBase58(text);
    };
    read(
        record->owner(), owner_index_, nym,
        [](auto& d) -> auto& { return std::get<0>(d); });
    read(
        record->signer(), signer_index_, nym,
        [](auto& d) -> auto& { return std::get<1>(d); });
    read(
        record->issuer(), issuer_index_, nym,
        [](auto& d) -> auto& { return std::get<2>(d); });
    read(
        record->server(), server_index_,
        [&](const auto& text) { return factory_.NotaryIDFromBase58(text); },
        [](auto& d) -> auto& { return std::get<3>(d); });
    read(
        record->unit(), contract_index_,
        [&](const auto& text) { return factory_.UnitIDFromBase58(text); },
        [](auto& d) -> auto& { return std::get<4>(d); });

    for (const auto& index : record->index()) {
        const auto unit = base::web_of_trust::claim::ClaimToUnit(
            static_cast<base::web_of_trust::claim::Type>(index.type()));

        for (const auto& text : index.account()) {
            const auto account = factory_.AccountIDFromBase58(text);
            add(unit_index_, unit, account);
            std::get<5>(data(account)) = unit;
        }
    }
}

auto Accounts::Load(
    const base::identifier::Account& id,
    std::string& output,
    std::string& alias,
    ErrorReporting reporting) const noexcept -> bool
{
    return load_raw(id, output, alias, reporting);
}

auto Accounts::save(const Lock& lock) const noexcept -> bool
{
    if (false == verify_write_lock(lock)) {
        LogError()(LVX_LOC)("Lock failure.").Flush();
        LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    try {
        // The record of a large index holds many small entries: an arena
        // makes and frees them in a few blocks.
        auto arena = google::protobuf::Arena{};
        auto& record =
            *google::protobuf::Arena::Create<protobuf::StorageAccounts>(&arena);
        record.set_version(version_.load());
        serialize_items(*record.mutable_account(), protobuf::STORAGEHASH_RAW);
        const auto texts = [&](const AccountSet& accounts) {
            auto out = std::vector<std::string>{};

            for (const auto& account : accounts) {
                if (account.empty()) { continue; }

                out.emplace_back(text_(account, crypto_));
            }

            return out;
        };
        const auto write = [&](const auto& index, auto& lists) {
            for (const auto& [key, accounts] : index) {
                if (key.empty()) { continue; }

                auto list = texts(accounts);

                if (list.empty()) { continue; }

                auto& out = *lists.Add();
                out.set_version(1u);
                out.set_id(text_(key, crypto_));

                for (auto& text : list) { out.add_list(std::move(text)); }
            }
        };
        write(owner_index_, *record.mutable_owner());
        write(signer_index_, *record.mutable_signer());
        write(issuer_index_, *record.mutable_issuer());
        write(server_index_, *record.mutable_server());
        write(contract_index_, *record.mutable_unit());

        for (const auto& [unit, accounts] : unit_index_) {
            auto list = texts(accounts);

            if (list.empty()) { continue; }

            auto& out = *record.add_index();
            out.set_version(1u);
            out.set_type(static_cast<protobuf::ContactItemType>(
                contract::UnitToClaim(unit)));

            for (auto& text : list) { out.add_account(std::move(text)); }
        }

        return store_root(record);
    } catch (...) {
        return false;
    }
}

auto Accounts::SetAlias(
    const base::identifier::Account& id,
    std::string_view alias) noexcept -> bool
{
    return set_alias(id, alias);
}

auto Accounts::Store(
    const base::identifier::Account& id,
    std::string_view data,
    std::string_view alias,
    const base::identifier::Nym& owner,
    const base::identifier::Nym& signer,
    const base::identifier::Nym& issuer,
    const base::identifier::Notary& server,
    const base::identifier::UnitDefinition& contract,
    UnitType unit) noexcept -> bool
{
    const auto refuse = [](std::string_view why) {
        LogError()(LVX_LOC)(why).Flush();

        return false;
    };

    if (id.empty()) { return refuse("Invalid account ID."); }
    if (owner.empty()) { return refuse("Invalid owner nym ID."); }
    if (signer.empty()) { return refuse("Invalid signer nym ID."); }
    if (issuer.empty()) { return refuse("Invalid issuer nym ID."); }
    if (server.empty()) { return refuse("Invalid server ID."); }
    if (contract.empty()) { return refuse("Invalid unit ID."); }

    try {
        auto lock = Lock{write_lock_};
        const auto known = account_data_.find(id);
        const auto existing = (account_data_.end() != known);
        auto next = existing ? known->second
                             : AccountData{
                                   base::identifier::Nym{},
                                   base::identifier::Nym{},
                                   base::identifier::Nym{},
                                   base::identifier::Notary{},
                                   base::identifier::UnitDefinition{},
                                   no_unit_};
        // An account's owner, signer, issuer, notary and unit definition
        // never change once recorded.
        const auto keep = [&](auto& recorded, const auto& given) {
            if (recorded.empty()) {
                recorded = given;

                return true;
            }

            if (recorded == given) { return true; }

            LogError()(LVX_LOC)("Provided index id (")(given, crypto_)(
                ") for account ")(id, crypto_)(
                " does not match existing index id ")(recorded, crypto_)
                .Flush();

            return false;
        };

        if (false == (keep(std::get<0>(next), owner) &&
                      keep(std::get<1>(next), signer) &&
                      keep(std::get<2>(next), issuer) &&
                      keep(std::get<3>(next), server) &&
                      keep(std::get<4>(next), contract))) {
            return false;
        }

        if (no_unit_ != unit) { std::get<5>(next) = unit; }

        // The index entries are added with the write and taken back when it
        // fails.
        auto undo = std::vector<std::function<void()>>{};
        const auto stage = [&](auto& index, const auto& key) {
            if (add(index, key, id)) {
                undo.emplace_back(
                    [&index, key, &id] { remove(index, key, id); });
            }
        };
        stage(owner_index_, owner);
        stage(signer_index_, signer);
        stage(issuer_index_, issuer);
        stage(server_index_, server);
        stage(contract_index_, contract);

        if (no_unit_ != unit) { stage(unit_index_, unit); }

        const auto old = existing ? std::optional<AccountData>{known->second}
                                  : std::optional<AccountData>{};
        account_data_.insert_or_assign(id, next);
        const auto stored = store_item(lock, id, alias, [&](Metadata& item) {
            return plugin_.Store(data, std::get<0>(item));
        });

        if (stored) { return true; }

        if (old.has_value()) {
            account_data_.insert_or_assign(id, *old);
        } else {
            account_data_.erase(id);
        }

        for (auto& step : undo) { step(); }
    } catch (...) {
    }

    return false;
}

Accounts::~Accounts() = default;
}  // namespace lumvex::util::storage::tree
