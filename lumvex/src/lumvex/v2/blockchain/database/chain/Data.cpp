#include "lumvex/v2/blockchain/database/chain/Data.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <string>

#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/database/Common.hpp"
#include "lumvex/v2/blockchain/database/chain/Tables.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "lumvex/v2/util/storage/lmdb/Transaction.hpp"

namespace lumvex::blockchain::database
{
namespace
{
constexpr auto version_key_ = static_cast<std::size_t>(Key::Version);
// No longer written; the upgrade of the two Namecoin chains deletes it.
constexpr auto namecoin_key_ = std::size_t{5};

// Only the config table: what a look at the version, or a chain kept out of
// service, opens.
auto config_only() noexcept -> std::span<const util::storage::lmdb::TableParams>
{
    static const auto tables = [] {
        const auto all = chain::Opening();
        const auto config = std::ranges::find_if(
            all, [](const auto& row) { return chain::Config == row.first; });

        return std::array<util::storage::lmdb::TableParams, 1>{*config};
    }();

    return tables;
}

auto encode(std::uint32_t version) noexcept -> std::string
{
    auto out = std::string(sizeof(version), '\0');
    std::memcpy(out.data(), &version, sizeof(version));

    return out;
}

auto is_namecoin(Type chain) noexcept -> bool
{
    return (Type::Namecoin == chain) || (Type::Namecoin_testnet3 == chain);
}
}  // namespace

auto upgrade_lock() noexcept -> std::mutex&
{
    static auto lock = std::mutex{};

    return lock;
}

Data::Data(
    const api::Session& api,
    const node::Endpoints& endpoints,
    database::Common& common,
    Type chain,
    [[maybe_unused]] filter::gcs::Type filter,
    allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
    , api_(api)
    , chain_(chain)
    , common_(common)
    , folder_(folder(common_, chain_))
    , stored_version_(check_version(folder_))
    , original_version_(stored_version_.value_or(chain::format_version_))
    , db_(chain::Names(),
          folder_,
          (original_version_ <= chain::format_version_) ? chain::Opening()
                                                        : config_only(),
          0,
          0)
    , in_service_(upgrade())
    , block_(api_, db_, chain_, in_service_)
    , header_(api_, endpoints, common_, db_, chain_)
{
}

auto Data::check_version(const std::filesystem::path& folder) noexcept
    -> std::optional<std::uint32_t>
{
    const auto db =
        util::storage::lmdb::Database{chain::Names(), folder, config_only()};
    auto out = std::optional<std::uint32_t>{};
    db.Load(chain::Config, version_key_, [&](ReadView bytes) {
        // At most four bytes; an empty record is version 0.
        auto version = std::uint32_t{0};
        std::memcpy(
            &version, bytes.data(), std::min(bytes.size(), sizeof(version)));
        out = version;
    });

    return out;
}

auto Data::folder(database::Common& common, Type chain) noexcept
    -> std::filesystem::path
{
    return std::filesystem::path{common.AllocateStorageFolder(
        std::to_string(static_cast<std::uint32_t>(chain)))};
}

auto Data::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Data::upgrade() const noexcept -> bool
{
    const auto name = print(chain_);
    constexpr auto current = chain::format_version_;

    if (false == stored_version_.has_value()) {
        util::LogConsole()("initializing new version ")(current)(" ")(
            name)(" blockchain database")
            .Flush();

        if (false ==
            db_.Store(chain::Config, version_key_, encode(current)).first) {
            util::LogError()(LVX_LOC)(
                name)(" blockchain database: failed to record its version")
                .Flush();

            return false;
        }

        return true;
    }

    const auto version = *stored_version_;
    util::LogConsole()("loading version ")(version)(" ")(
        name)(" blockchain database")
        .Flush();

    if (current < version) {
        util::LogError()(name)(" blockchain database is at version ")(
            version)(", newer than version ")(
            current)(" that this program reads: the chain stays out of service "
                     "and "
                     "its database is left as it is")
            .Flush();

        return false;
    }

    if (current == version) { return true; }

    util::LogConsole()("purging obsolete version ")(version)(" ")(
        name)(" blockchain database tables in preparation for upgrade to "
              "version ")(current)
        .Flush();

    try {
        auto tx = db_.TransactionRW();

        if (1u == version) {
            db_.Delete(
                chain::Config, static_cast<std::size_t>(Key::WalletPosition),
                tx);
        }

        if ((1u == version) || (2u == version)) {
            db_.PurgeTables(chain::WalletTables(), tx);
        }

        if ((1u <= version) && (3u >= version) && is_namecoin(chain_)) {
            db_.PurgeTables(chain::HeaderTables(), tx);
            db_.Delete(chain::Config, namecoin_key_, tx);
        }

        // The new version is part of the same transaction: either the
        // database is upgraded and says so, or it stays as it was and the
        // upgrade runs again at the next start.
        if (false ==
            db_.Store(chain::Config, version_key_, encode(current), tx).first) {
            throw std::runtime_error{"failed to record the new version"};
        }

        if (false == tx.Finalize(true)) {
            throw std::runtime_error{"failed to commit the upgrade"};
        }
    } catch (const std::exception& e) {
        // The transaction was abandoned: the database is as it was, and the
        // upgrade runs again at the next start.
        util::LogError()(LVX_LOC)(name)(" blockchain database: ")(e.what())
            .Flush();

        return false;
    }

    util::LogConsole()(name)(" blockchain database upgraded from version ")(
        version)(" to version ")(current)
        .Flush();

    return true;
}

Data::~Data() = default;
}  // namespace lumvex::blockchain::database
