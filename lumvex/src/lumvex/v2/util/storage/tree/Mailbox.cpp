#include "lumvex/v2/util/storage/tree/Mailbox.hpp"

#include "lumvex/protobuf/StorageItemHash.pb.h"
#include "lumvex/protobuf/StorageNymList.pb.h"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageNymList.hpp"
#include "lumvex/v2/util/storage/tree/Index.hpp"

namespace lumvex::util::storage::tree
{
Mailbox::Mailbox(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const Hash& key) noexcept(false)
    : ItemIndex(crypto, factory, plugin, key, "Mailbox", 2u)
{
    start(key);
}

auto Mailbox::Delete(const base::Identifier& id) noexcept -> bool
{
    return delete_item(id);
}

auto Mailbox::Load(
    const base::Identifier& id,
    std::string& out,
    std::string& alias,
    ErrorReporting reporting) const noexcept -> bool
{
    return load_raw(id, out, alias, reporting);
}

auto Mailbox::Store(
    const base::Identifier& id,
    std::string_view bytes,
    std::string_view alias) noexcept -> bool
{
    auto lock = Lock{write_lock_};

    return store_item(lock, id, alias, [&](Metadata& item) {
        return plugin_.Store(bytes, std::get<0>(item));
    });
}

Mailbox::~Mailbox() = default;
}  // namespace lumvex::util::storage::tree
