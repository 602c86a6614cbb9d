#include "lumvex/v2/util/storage/tree/Credentials.hpp"

#include "lumvex/protobuf/Credential.pb.h"
#include "lumvex/protobuf/StorageItemHash.pb.h"
#include "lumvex/protobuf/StorageCredentials.pb.h"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/protobuf/syntax/check/Credential.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageCredentials.hpp"
#include "lumvex/v2/util/storage/tree/Index.hpp"

namespace lumvex::util::storage::tree
{
Credentials::Credentials(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const Hash& key) noexcept(false)
    : Node(
          crypto,
          factory,
          plugin,
          key,
          "lumvex::storage::tree::Credentials::Credentials(const api::Crypto "
          "&, "
          "const api::session::Factory &, const Plugin &, const Hash &)",
          2u)
{
    if (is_valid(key)) {
        init(key);
    } else {
        blank();
    }
}

auto Credentials::init(const Hash& key) noexcept(false) -> void
{
    auto record = std::shared_ptr<protobuf::StorageCredentials>{};

    if (false == load_proto(key, record, ErrorReporting::verbose)) {
        throw failed_load(
            "virtual void lumvex::storage::tree::Credentials::init(const Hash "
            "&)");
    }

    set_original_version(record->version());
    init_map(entries(record->cred()));
}

auto Credentials::save(const Lock& lock) const noexcept -> bool
{
    if (false == verify_write_lock(lock)) {
        LogAbort()(LVX_LOC)("Lock failure").Abort();
    }

    try {
        auto record = protobuf::StorageCredentials{};
        record.set_version(version_.load());
        serialize_items(*record.mutable_cred(), protobuf::STORAGEHASH_PROTO);

        return store_root(record);
    } catch (...) {
        return false;
    }
}

auto Credentials::Load(
    const base::Identifier& id,
    std::shared_ptr<protobuf::Credential>& out,
    ErrorReporting reporting) const noexcept -> bool
{
    try {
        auto lock = Lock{write_lock_};
        const auto i = item_map_.find(id);

        if (item_map_.end() == i) {
            if (ErrorReporting::verbose == reporting) {
                LogError()(LVX_LOC)("credential with id ")(id.AsHex())(
                    " does not exist.")
                    .Flush();
            }

            return false;
        }

        return load_proto(std::get<0>(i->second), out, reporting);
    } catch (...) {
        return false;
    }
}

auto Credentials::is_private(const protobuf::Credential& record) noexcept
    -> bool
{
    return protobuf::KEYMODE_PRIVATE == record.mode();
}

auto Credentials::Store(
    const protobuf::Credential& record,
    std::string_view alias) noexcept -> bool
{
    try {
        const auto id = factory_.Identifier(record.id());
        auto lock = Lock{write_lock_};
        auto [i, added] = item_map_.try_emplace(id);
        auto& item = i->second;

        if ((false == added) && (protobuf::KEYMODE_PUBLIC == record.mode())) {
            // A public credential never replaces a private one.
            auto& known = std::get<3>(item);

            if (false == known) {
                auto stored = std::shared_ptr<protobuf::Credential>{};

                if (false ==
                    load_proto(
                        std::get<0>(item), stored, ErrorReporting::verbose)) {
                    LogError()(LVX_LOC)("Failed to load object").Flush();

                    return false;
                }

                known = is_private(*stored);
            }

            if (known) { return true; }
        }

        const auto old = item;
        auto bytes = std::string{};
        auto key = Hash{};

        if (store_proto(record, key, bytes)) {
            std::get<0>(item) = std::move(key);
            std::get<3>(item) = is_private(record);

            if (false == alias.empty()) { std::get<1>(item) = alias; }

            if (save(lock)) { return true; }
        }

        if (added) {
            item_map_.erase(i);
        } else {
            item = old;
        }
    } catch (...) {
    }

    return false;
}

auto Credentials::upgrade(const Lock& lock) noexcept -> bool
{
    return Node::upgrade(lock);
}

Credentials::~Credentials() = default;
}  // namespace lumvex::util::storage::tree
