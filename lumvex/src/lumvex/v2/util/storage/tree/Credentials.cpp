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
    : ItemIndex(crypto, factory, plugin, key, "Credentials", 2u)
{
    start(key);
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
        const auto i = item_map_.find(id);

        if ((item_map_.end() != i) &&
            (protobuf::KEYMODE_PUBLIC == record.mode())) {
            // A public credential never replaces a private one.
            auto& item = i->second;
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

        return store_item(lock, id, alias, [&](Metadata& stored) {
            auto bytes = std::string{};
            auto key = Hash{};

            if (false == store_proto(record, key, bytes)) { return false; }

            std::get<0>(stored) = std::move(key);
            std::get<3>(stored) = is_private(record);

            return true;
        });
    } catch (...) {
        return false;
    }
}

Credentials::~Credentials() = default;
}  // namespace lumvex::util::storage::tree
