#include "lumvex/v2/blockchain/database/common/Configuration.hpp"

#include <lmdb.h>

#include <cstdint>
#include <exception>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Endpoints.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/network/zeromq/socket/Legacy.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/WorkType.hpp"
#include "lumvex/v2/api/session/Endpoints.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/blockchain/database/common/Types.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"
#include "network/zeromq/context/Context.internal.hpp"

namespace lumvex::blockchain::database::common
{
namespace
{
constexpr auto table_ = Table::ConfigMultipleValues;
constexpr auto key_ = std::size_t{Key::SyncServerEndpoint};

// An integer key: its 8 bytes in native order.
auto key_bytes() noexcept -> ReadView
{
    static const auto key = key_;

    return {reinterpret_cast<const char*>(&key), sizeof(key)};
}
}  // namespace

Configuration::Configuration(
    const api::Session& api,
    const network::zeromq::Context& zmq,
    const util::storage::lmdb::Database& db) noexcept
    : db_(db)
    , socket_(zmq.Internal().PublishSocket())
{
    const auto endpoint =
        api.Internal().Endpoints().BlockchainSyncServerUpdated();

    if (false == socket_->Start(endpoint)) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }
}

auto Configuration::AddSyncServer(std::string_view endpoint) const noexcept
    -> bool
{
    if (endpoint.empty()) { return false; }

    try {
        const auto [stored, rc] =
            db_.Store(table_, key_, endpoint, MDB_NODUPDATA);

        if (MDB_KEYEXIST == rc) { return true; }

        if (false == stored) { return false; }

        util::LogDetail()(LVX_LOC)("successfully added endpoint ")(endpoint)
            .Flush();
        announce(endpoint, true);

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto Configuration::announce(std::string_view endpoint, bool added)
    const noexcept -> void
{
    auto message = network::zeromq::tagged_message(
        util::WorkType::SyncServerUpdated, true);
    message.AddFrame(endpoint.data(), endpoint.size());
    const auto flag = std::uint8_t{added ? std::uint8_t{1} : std::uint8_t{0}};
    message.AddFrame(&flag, sizeof(flag));

    if (false == socket_->Send(std::move(message))) {
        util::LogError()(LVX_LOC)("failed to announce sync server ")(endpoint)
            .Flush();
    }
}

auto Configuration::DeleteSyncServer(std::string_view endpoint) const noexcept
    -> bool
{
    if (endpoint.empty()) { return false; }

    if (db_.Delete(table_, key_bytes(), endpoint)) {
        announce(endpoint, false);
    }

    return true;
}

auto Configuration::GetSyncServers(util::alloc::Default alloc) const noexcept
    -> Endpoints
{
    auto out = Endpoints{alloc};
    db_.Load(
        table_, key_, [&](const auto value) { out.emplace_back(value); },
        util::storage::lmdb::Mode::Multiple);

    return out;
}

Configuration::~Configuration() = default;
}  // namespace lumvex::blockchain::database::common
