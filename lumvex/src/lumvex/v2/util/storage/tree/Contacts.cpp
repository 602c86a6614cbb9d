#include "lumvex/v2/util/storage/tree/Contacts.hpp"

#include <google/protobuf/arena.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "lumvex/protobuf/Contact.pb.h"
#include "lumvex/protobuf/ContactData.pb.h"
#include "lumvex/protobuf/ContactItem.pb.h"
#include "lumvex/protobuf/ContactSection.pb.h"
#include "lumvex/protobuf/StorageContactNymIndex.pb.h"
#include "lumvex/protobuf/StorageContacts.pb.h"
#include "lumvex/protobuf/StorageIDList.pb.h"
#include "lumvex/protobuf/StorageItemHash.pb.h"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/protobuf/syntax/check/Contact.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageContacts.hpp"
#include "lumvex/v2/util/storage/tree/Index.hpp"

namespace lumvex::util::storage::tree
{
Contacts::Contacts(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const Hash& key) noexcept(false)
    : Node(
          crypto,
          factory,
          plugin,
          key,
          "lumvex::storage::tree::Contacts::Contacts(const api::Crypto &, "
          "const api::session::Factory &, const Plugin &, const Hash &)",
          2u)
    , merge_()
    , merged_()
    , nym_contact_index_()
    , owners_()
    , text_()
{
    if (is_valid(key)) {
        init(key);
    } else {
        blank();
    }
}

auto Contacts::Alias(const base::Identifier& id) const noexcept -> std::string
{
    return get_alias(id);
}

auto Contacts::Delete(const base::Identifier& id) noexcept -> bool
{
    return delete_item(id);
}

auto Contacts::extract_nyms(
    const Lock&,
    const protobuf::Contact& data) noexcept(false) -> Undo
{
    auto undo = Undo{};
    const auto contact = factory_.IdentifierFromBase58(data.id());

    for (const auto& section : data.contactdata().section()) {
        if (protobuf::CONTACTSECTION_RELATIONSHIP != section.name()) { break; }

        for (const auto& item : section.item()) {
            if (protobuf::CITEMTYPE_CONTACT != item.type()) { break; }

            const auto nym = factory_.NymIDFromBase58(item.value());

            if (nym.empty()) { continue; }

            undo.emplace_back(set_owner(nym, contact));
        }
    }

    return undo;
}

auto Contacts::init(const Hash& key) noexcept(false) -> void
{
    auto record = std::shared_ptr<protobuf::StorageContacts>{};

    if (false == load_proto(key, record, ErrorReporting::verbose)) {
        throw failed_load(
            "virtual void lumvex::storage::tree::Contacts::init(const Hash &)");
    }

    set_original_version(record->version());
    init_map(entries(record->contact()));
    auto lock = Lock{write_lock_};

    for (const auto& entry : record->merge()) {
        auto& set = merge_[factory_.IdentifierFromBase58(entry.id())];

        for (const auto& text : entry.list()) {
            set.emplace(factory_.IdentifierFromBase58(text));
        }
    }

    reverse_merged();

    for (const auto& entry : record->nym()) {
        const auto contact = factory_.IdentifierFromBase58(entry.contact());

        for (const auto& text : entry.nym()) {
            set_owner(factory_.NymIDFromBase58(text), contact);
        }
    }
}

auto Contacts::List() const noexcept -> ObjectList
{
    auto out = Node::List();

    try {
        auto merged = std::set<std::string>{};

        {
            auto lock = Lock{write_lock_};

            for (const auto& [id, parent] : merged_) {
                merged.emplace(text_(id, crypto_));
            }
        }

        std::erase_if(
            out, [&](const auto& item) { return merged.contains(item.first); });
    } catch (...) {
    }

    return out;
}

auto Contacts::Load(
    const base::Identifier& id,
    std::shared_ptr<protobuf::Contact>& output,
    std::string& alias,
    ErrorReporting reporting) const noexcept -> bool
{
    try {
        return load_proto(normalize_id(id), output, alias, reporting);
    } catch (...) {
        return false;
    }
}

auto Contacts::normalize_id(const base::Identifier& input) const noexcept(false)
    -> base::Identifier
{
    auto lock = Lock{write_lock_};

    if (auto i = merged_.find(input); merged_.end() != i) { return i->second; }

    return input;
}

auto Contacts::NymOwner(const base::identifier::Nym& nym) const noexcept
    -> base::Identifier
{
    try {
        auto lock = Lock{write_lock_};

        if (auto i = nym_contact_index_.find(nym);
            nym_contact_index_.end() != i) {
            return i->second;
        }
    } catch (...) {
    }

    return base::Identifier{};
}

auto Contacts::reconcile_maps(
    const Lock&,
    const protobuf::Contact& data) noexcept(false) -> void
{
    const auto contact = factory_.IdentifierFromBase58(data.id());

    for (const auto& text : data.merged()) {
        const auto id = factory_.IdentifierFromBase58(text);
        merge_[contact].emplace(id);
        merged_.insert_or_assign(id, contact);
    }

    if (false == data.mergedto().empty()) {
        if (auto i = merged_.find(contact); merged_.end() != i) {
            if (auto j = merge_.find(i->second); merge_.end() != j) {
                j->second.erase(contact);
            }
        }

        merge_[factory_.IdentifierFromBase58(data.mergedto())].emplace(contact);
    }

    reverse_merged();
}

auto Contacts::reverse_merged() noexcept(false) -> void
{
    for (const auto& [parent, children] : merge_) {
        for (const auto& child : children) {
            merged_.insert_or_assign(child, parent);
        }
    }
}

auto Contacts::Save() const noexcept -> bool
{
    auto lock = Lock{write_lock_};

    return save(lock);
}

auto Contacts::save(const Lock& lock) const noexcept -> bool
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
            *google::protobuf::Arena::Create<protobuf::StorageContacts>(&arena);
        record.set_version(version_.load());

        for (const auto& [parent, children] : merge_) {
            auto& entry = *record.add_merge();
            entry.set_version(1u);
            entry.set_id(text_(parent, crypto_));

            for (const auto& child : children) {
                entry.add_list(text_(child, crypto_));
            }
        }

        serialize_items(*record.mutable_contact(), protobuf::STORAGEHASH_PROTO);
        for (const auto& [contact, nyms] : owners_) {
            auto& entry = *record.add_nym();
            entry.set_version(1u);
            entry.set_contact(contact);

            for (const auto& nym : nyms) { entry.add_nym(nym); }
        }

        return store_root(record);
    } catch (...) {
        return false;
    }
}

auto Contacts::set_owner(
    const base::identifier::Nym& nym,
    const base::Identifier& contact) noexcept(false) -> std::function<void()>
{
    const auto& nymText = text_(nym, crypto_);
    const auto& contactText = text_(contact, crypto_);
    auto old = std::optional<base::Identifier>{};

    if (auto i = nym_contact_index_.find(nym); nym_contact_index_.end() != i) {
        old = i->second;
        const auto& oldText = text_(i->second, crypto_);

        if (auto j = owners_.find(oldText); owners_.end() != j) {
            j->second.erase(nymText);

            if (j->second.empty()) { owners_.erase(j); }
        }

        i->second = contact;
    } else {
        nym_contact_index_.emplace(nym, contact);
    }

    owners_[contactText].emplace(nymText);

    return [this, nym, contact, old] {
        if (auto j = owners_.find(text_(contact, crypto_));
            owners_.end() != j) {
            j->second.erase(text_(nym, crypto_));

            if (j->second.empty()) { owners_.erase(j); }
        }

        if (old.has_value()) {
            nym_contact_index_.insert_or_assign(nym, *old);
            owners_[text_(*old, crypto_)].emplace(text_(nym, crypto_));
        } else {
            nym_contact_index_.erase(nym);
        }
    };
}

auto Contacts::SetAlias(
    const base::Identifier& id,
    std::string_view alias) noexcept -> bool
{
    try {
        return set_alias(normalize_id(id), alias);
    } catch (...) {
        return false;
    }
}

auto Contacts::Store(
    const protobuf::Contact& data,
    std::string_view alias) noexcept -> bool
{
    if (false == protobuf::syntax::check(LogError(), data)) { return false; }

    try {
        auto lock = Lock{write_lock_};
        const auto id = factory_.IdentifierFromBase58(data.id());

        if (id.empty()) {
            LogError()(LVX_LOC)(name_)(": the contact carries no valid id")
                .Flush();

            return false;
        }

        auto [i, added] = item_map_.try_emplace(id);
        auto& item = i->second;
        const auto oldItem = item;
        const auto restore = [&] {
            if (added) {
                item_map_.erase(i);
            } else {
                item = oldItem;
            }
        };

        if (is_valid(std::get<0>(item))) {
            // Only a newer revision replaces a stored contact. The stored
            // revision is read once and follows every store.
            auto& revision = std::get<2>(item);

            if (0u == revision) {
                auto stored = std::shared_ptr<protobuf::Contact>{};

                if (false ==
                    load_proto(
                        std::get<0>(item), stored, ErrorReporting::verbose)) {
                    LogError()(LVX_LOC)(name_)(": Unable to load object.")
                        .Flush();

                    return false;
                }

                revision = extract_revision(*stored);
            }

            if (data.revision() <= revision) { return true; }
        }

        auto key = Hash{};
        auto bytes = std::string{};

        if (false == store_proto(data, key, bytes)) {
            restore();

            return false;
        }

        std::get<0>(item) = std::move(key);
        std::get<2>(item) = extract_revision(data);

        if (false == alias.empty()) {
            std::get<1>(item) = alias;
        } else if (false == data.label().empty()) {
            std::get<1>(item) = data.label();
        }

        // Merges are rare and their maps small: a copy puts them back when
        // the write fails.
        const auto oldMerge = merge_;
        const auto oldMerged = merged_;
        reconcile_maps(lock, data);
        auto undo = extract_nyms(lock, data);

        if (save(lock)) { return true; }

        for (auto step = undo.rbegin(); step != undo.rend(); ++step) {
            (*step)();
        }

        merge_ = oldMerge;
        merged_ = oldMerged;
        restore();
    } catch (...) {
    }

    return false;
}

Contacts::~Contacts() = default;
}  // namespace lumvex::util::storage::tree
