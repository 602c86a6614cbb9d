#include "lumvex/v2/util/storage/tree/Trunk.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/protobuf/Ciphertext.pb.h"
#include "lumvex/protobuf/StorageItems.pb.h"
#include "lumvex/v2/protobuf/syntax/check/StorageItems.hpp"

namespace lumvex::util::storage::tree
{
namespace
{
constexpr auto trunk_version_ = std::uint32_t{6};
constexpr auto trunk_name_ = std::string_view{
    "lumvex::storage::tree::Trunk::Trunk(const api::Crypto &, const "
    "api::session::Factory &, const Plugin &, const Hash &)"};
constexpr auto init_name_ = std::string_view{
    "virtual void lumvex::storage::tree::Trunk::init(const Hash &)"};
}  // namespace

Trunk::Trunk(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const Hash& key) noexcept(false)
    : Node(crypto, factory, plugin, key, trunk_name_, trunk_version_)
    , children_()
    , master_key_lock_()
    , master_key_()
{
    if (is_valid(key)) {
        init(key);
    } else {
        blank();
    }
}

auto Trunk::child(Slot slot) noexcept -> Child&
{
    return children_[static_cast<std::size_t>(slot)];
}

auto Trunk::child(Slot slot) const noexcept -> const Child&
{
    return children_[static_cast<std::size_t>(slot)];
}

auto Trunk::ChildKey(Slot slot) const noexcept -> Hash
{
    const auto& item = child(slot);
    auto lock = std::lock_guard{item.lock_};

    return item.key_;
}

auto Trunk::dump(const Lock& lock, const Logger& log, std::vector<Hash>& out)
    const noexcept -> bool
{
    if (false == is_valid(root_)) { return true; }

    return Node::dump(lock, log, out);
}

auto Trunk::init(const Hash& key) noexcept(false) -> void
{
    auto record = std::shared_ptr<protobuf::StorageItems>{};

    if (false == load_proto(key, record, ErrorReporting::verbose)) {
        throw std::runtime_error{
            std::string{"failed to load root object file in "}.append(
                init_name_)};
    }

    set_original_version(record->version());
    child(Slot::accounts).key_ = read(record->accounts());
    child(Slot::contacts).key_ = read(record->contacts());
    child(Slot::credentials).key_ = read(record->creds());
    child(Slot::notary).key_ = read(record->notary());
    child(Slot::nyms).key_ = read(record->nyms());
    child(Slot::seeds).key_ = read(record->seeds());
    child(Slot::servers).key_ = read(record->servers());
    child(Slot::units).key_ = read(record->units());

    if (record->has_master_secret()) {
        master_key_ =
            std::make_shared<protobuf::Ciphertext>(record->master_secret());
    }
}

auto Trunk::Load(
    std::shared_ptr<const protobuf::Ciphertext>& out,
    ErrorReporting reporting) const noexcept -> bool
{
    auto lock = std::lock_guard{master_key_lock_};

    if (master_key_) {
        out = master_key_;

        return true;
    }

    if (ErrorReporting::verbose == reporting) {
        LogError()(LVX_LOC)("Master key does not exist.").Flush();
    }

    return false;
}

auto Trunk::save(const Lock& lock) const noexcept -> bool
{
    if (false == verify_write_lock(lock)) {
        LogAbort()(LVX_LOC)("Lock failure.").Abort();
    }

    try {
        auto record = protobuf::StorageItems{};
        serialize(record);
        auto bytes = std::string{};

        return store_proto(record, root_, bytes);
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(name_)(": ")(e.what()).Flush();

        return false;
    }
}

auto Trunk::serialize(protobuf::StorageItems& out) const -> void
{
    const auto key = [this](Slot slot, std::string& field) {
        const auto& item = child(slot);
        auto lock = std::lock_guard{item.lock_};
        write(item.key_, field);
    };
    out.set_version(version_.load());
    key(Slot::accounts, *out.mutable_accounts());
    key(Slot::contacts, *out.mutable_contacts());
    key(Slot::credentials, *out.mutable_creds());
    key(Slot::notary, *out.mutable_notary());
    key(Slot::nyms, *out.mutable_nyms());
    key(Slot::seeds, *out.mutable_seeds());
    key(Slot::servers, *out.mutable_servers());
    key(Slot::units, *out.mutable_units());
    auto lock = std::lock_guard{master_key_lock_};

    if (master_key_) { *out.mutable_master_secret() = *master_key_; }
}

auto Trunk::Store(const protobuf::Ciphertext& key) noexcept -> bool
{
    try {
        auto copy = std::make_shared<const protobuf::Ciphertext>(key);
        auto keyLock = std::unique_lock{master_key_lock_, std::defer_lock};
        auto lock = Lock{write_lock_, std::defer_lock};
        std::lock(keyLock, lock);
        master_key_ = std::move(copy);
        keyLock.unlock();

        return save(lock);
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(name_)(": ")(e.what()).Flush();

        return false;
    }
}

auto Trunk::upgrade(const Lock& lock) noexcept -> bool
{
    return Node::upgrade(lock);
}

Trunk::~Trunk() = default;
}  // namespace lumvex::util::storage::tree
