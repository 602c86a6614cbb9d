#include "lumvex/v2/util/storage/tree/PeerReplies.hpp"

#include <optional>

#include "lumvex/protobuf/PeerReply.pb.h"
#include "lumvex/protobuf/StorageItemHash.pb.h"
#include "lumvex/protobuf/StorageNymList.pb.h"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/protobuf/syntax/check/PeerReply.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageNymList.hpp"
#include "lumvex/v2/util/storage/tree/Index.hpp"

namespace lumvex::util::storage::tree
{
PeerReplies::PeerReplies(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const Hash& key) noexcept(false)
    : ItemIndex(crypto, factory, plugin, key, "PeerReplies", 2u)
{
    start(key);
}

auto PeerReplies::Delete(const base::Identifier& id) noexcept -> bool
{
    return delete_item(id);
}

auto PeerReplies::Load(
    const base::Identifier& id,
    std::shared_ptr<protobuf::PeerReply>& out,
    ErrorReporting reporting) const noexcept -> bool
{
    if (id.empty()) { return false; }

    auto alias = std::string{};

    if (load_proto(id, out, alias, ErrorReporting::silent)) { return true; }

    // Not a reply id: perhaps the id of the request a reply answers.
    auto answer = std::optional<base::Identifier>{};

    try {
        auto lock = Lock{write_lock_};

        for (const auto& [reply, item] : item_map_) {
            if (factory_.IdentifierFromBase58(std::get<1>(item)) == id) {
                answer.emplace(reply);

                break;
            }
        }
    } catch (...) {
        return false;
    }

    if (false == answer.has_value()) { return false; }

    return load_proto(*answer, out, alias, reporting);
}

auto PeerReplies::Store(const protobuf::PeerReply& record) noexcept -> bool
{
    try {
        const auto id = factory_.Identifier(record.id());
        const auto request =
            factory_.Identifier(record.cookie()).AsBase58(crypto_);
        auto lock = Lock{write_lock_};
        auto bytes = std::string{};

        return store_proto(lock, record, id, request, bytes);
    } catch (...) {
        return false;
    }
}

PeerReplies::~PeerReplies() = default;
}  // namespace lumvex::util::storage::tree
