#pragma once

// One chain's own LMDB environment, in the folder named after the chain's
// number below the block-chain storage folder, and the stores built on it.
//
// The environment's format is checked, and an older one upgraded, while
// Data is built, before any store writes: a database of version 1, 2 or 3
// loses the tables whose records changed since (in one transaction that
// also records version 4). A database of a newer format than this program
// knows is left as it is: only its config table is opened, no store writes
// to it and the chain stays out of service (InService() is false). So does
// a chain whose upgrade or version record fails to commit (a full disk):
// its database stays as it was and the next start tries again.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/blockchain/database/chain/BlockPrivate.hpp"
#include "lumvex/v2/blockchain/database/chain/HeaderPrivate.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::blockchain::node
{
struct Endpoints;
}  // namespace lumvex::blockchain::node

namespace lumvex::blockchain::database
{
class Common;

// Held while a chain's stored filters move to a newer format: one for the
// whole process.
auto upgrade_lock() noexcept -> std::mutex&;

class Data final : public util::pmr::Allocated
{
public:
    // The version found when the environment opened: 0 for a version record
    // without bytes, the current version for a new environment.
    auto OriginalVersion() const noexcept -> std::uint32_t
    {
        return original_version_;
    }
    auto InService() const noexcept -> bool { return in_service_; }
    auto BlockTip() const noexcept -> const BlockPrivate& { return block_; }
    auto Headers() const noexcept -> const HeaderPrivate& { return header_; }
    auto Chain() const noexcept -> Type { return chain_; }
    auto Common() const noexcept -> database::Common& { return common_; }
    auto Environment() const noexcept -> const util::storage::lmdb::Database&
    {
        return db_;
    }
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // Opening the environment or recording its version failing ends the
    // process: no chain can run without its database.
    Data(
        const api::Session& api,
        const node::Endpoints& endpoints,
        database::Common& common,
        Type chain,
        filter::gcs::Type filter,
        allocator_type alloc) noexcept;
    Data(const Data&) = delete;
    Data(Data&&) = delete;
    auto operator=(const Data&) -> Data& = delete;
    auto operator=(Data&&) -> Data& = delete;
    ~Data() final;

private:
    const api::Session& api_;
    const Type chain_;
    database::Common& common_;
    const std::filesystem::path folder_;
    // Empty for a new environment.
    const std::optional<std::uint32_t> stored_version_;
    const std::uint32_t original_version_;
    const util::storage::lmdb::Database db_;
    const bool in_service_;
    const BlockPrivate block_;
    const HeaderPrivate header_;

    // Reads the stored version without creating or changing any table but
    // config (which a new environment gets).
    static auto check_version(const std::filesystem::path& folder) noexcept
        -> std::optional<std::uint32_t>;
    static auto folder(database::Common& common, Type chain) noexcept
        -> std::filesystem::path;

    // Brings an environment of an older version to the current one and
    // records the current version; a new environment only gets the record.
    // False when the chain stays out of service: a newer version, or an
    // upgrade that did not commit (the database stays as it was).
    auto upgrade() const noexcept -> bool;
};
}  // namespace lumvex::blockchain::database
