#pragma once

// The known peer addresses of every chain the light node follows: the
// address records and five index tables in the common environment, the same
// indexes in memory, and per chain the selection state of every address (in
// use, untested, known good, failed) with a retry schedule. The selection
// state is never stored: the start-up load rebuilds it from the
// last-connected times (good when connected less than 25 hours before).
//
// Writes keep tables and memory together: each batch of addresses, and each
// deletion with all of a peer's index entries, is one write transaction, and
// memory changes only once it has committed.
//
// Any thread may call. Lock order: the data guard, then one chain's index
// mutex. Every operation but Init waits until Init has run.

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/network/blockchain/Address.hpp"
#include "lumvex/network/blockchain/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/util/AsyncInit.internal.hpp"
#include "lumvex/v2/util/SharedGuarded.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::util::storage::lmdb
{
class Database;
}  // namespace lumvex::util::storage::lmdb

namespace lumvex::blockchain::database::common
{
class Peer final : public util::AsyncInit
{
public:
    using Address = network::blockchain::Address;
    using Chain = blockchain::Type;
    using Protocol = network::blockchain::Protocol;
    using Transport = network::blockchain::Transport;
    using Service = network::blockchain::txo::Service;
    using Transports = std::set<Transport>;
    using Services = std::set<Service>;
    using ID = base::Identifier;
    using IDs = std::set<ID>;
    using Time = std::chrono::
        time_point<std::chrono::system_clock, std::chrono::microseconds>;
    using SteadyTime = std::chrono::steady_clock::time_point;

    // Where the store reads the time: the system clock for last-connected
    // ages, the steady clock for retries. Tests set their own.
    struct Clock
    {
        std::function<Time()> system_{};
        std::function<SteadyTime()> steady_{};
    };

    // Addresses handed out, known to work, untested or failed, with the
    // failed ones' retry schedule, for one chain.
    struct Index
    {
        IDs in_use_{};
        IDs untested_{};
        IDs good_{};
        IDs failed_{};
        std::map<SteadyTime, IDs> retry_queue_{};
        std::map<ID, std::chrono::seconds> retry_timeout_{};
    };

    // How long a failed address waits first, and at most.
    static constexpr auto first_retry_ = std::chrono::seconds{30};
    static constexpr auto last_retry_ = std::chrono::seconds{21600};
    // Connected less than this long ago: known good at start-up.
    static constexpr auto good_age_ = std::chrono::hours{25};
    // A failure this long after the last connection (or without one)
    // deletes the address.
    static constexpr auto stale_age_ = std::chrono::hours{24 * 7};

    // Chooses an address to connect to: known good ones that advertise the
    // services first, then untested ones that do, then untested ones whatever
    // they advertise; never one in use or excluded. The blank address when
    // none fits. The choice stays in use until Release.
    [[nodiscard]] auto Find(
        Chain chain,
        Protocol protocol,
        const Transports& transports,
        const Services& services,
        const IDs& exclude) const noexcept -> Address;
    // The addresses of the chain's good set that load.
    [[nodiscard]] auto Good(
        Chain chain,
        util::alloc::Default alloc,
        util::alloc::Default monotonic) const noexcept
        -> std::pmr::vector<Address>;
    // Adds only addresses that are valid and not yet stored.
    auto Import(std::vector<Address> peers) noexcept -> bool;
    // Runs the start-up load once; later calls do nothing.
    auto Init(const api::Session& session, util::alloc::Default alloc) noexcept
        -> void;
    // Adds or rewrites addresses. A batch holding an invalid address, or
    // one that cannot be written, stores nothing and gives false.
    auto Insert(const Address& address) noexcept -> bool;
    auto Insert(std::span<const Address> addresses) noexcept -> bool;

    // Connection outcomes.
    auto Confirm(Chain chain, const ID& id) noexcept -> void;
    // A failure a week or more after the last connection (or with none)
    // deletes the address; otherwise it waits 30 s, then twice as long at
    // each further failure, at most 6 hours.
    auto Fail(Chain chain, const ID& id) noexcept -> void;
    auto Release(Chain chain, const ID& id) noexcept -> void;

    Peer(
        const api::Session& session,
        const util::storage::lmdb::Database& db) noexcept;
    Peer(
        const api::Session& session,
        const util::storage::lmdb::Database& db,
        Clock clock) noexcept;
    Peer() = delete;
    Peer(const Peer&) = delete;
    Peer(Peer&&) = delete;
    auto operator=(const Peer&) -> Peer& = delete;
    auto operator=(Peer&&) -> Peer& = delete;

    ~Peer() final;

private:
    struct GuardedIndex
    {
        std::mutex lock_{};  // guards index_
        Index index_{};
    };

    struct Data
    {
        std::map<Chain, IDs> chains_{};
        std::map<Protocol, IDs> protocols_{};
        std::map<Service, IDs> services_{};
        std::map<Transport, IDs> networks_{};
        std::map<ID, Time> connected_{};
        std::map<Chain, std::unique_ptr<GuardedIndex>> indexes_{};

        auto get(Chain chain) noexcept(false) -> GuardedIndex&;
    };

    using GuardedData = util::shared_guarded<Data>;

    const api::Session& session_;
    const util::storage::lmdb::Database& db_;
    const Clock clock_;
    // Accessors of data_ may be called from const operations.
    mutable GuardedData data_;
    std::once_flag init_;

    auto candidates(
        Chain chain,
        Protocol protocol,
        const Transports& transports,
        const Services& services,
        const IDs& exclude) const noexcept(false) -> std::pair<IDs, IDs>;
    auto erase(Chain chain, const ID& id) const noexcept -> void;
    auto index(Chain chain) const noexcept(false) -> GuardedIndex&;
    auto insert(std::span<const Address> addresses, Data& data) const noexcept
        -> bool;
    auto key(const ID& id) const noexcept(false) -> std::string;
    auto load(const ID& id) const noexcept(false) -> Address;
    auto load_indexes(const api::Session& session, Data& data) const
        noexcept(false) -> void;
    auto now() const noexcept -> Time;
    auto steady_now() const noexcept -> SteadyTime;
};
}  // namespace lumvex::blockchain::database::common
