#include "lumvex/v2/blockchain/database/common/Peer.internal.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <iterator>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "lumvex/Instance.hpp"
#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/protobuf/BlockchainPeerAddress.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/blockchain/database/common/Types.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "lumvex/v2/network/blockchain/Address.internal.hpp"
#include "lumvex/v2/network/blockchain/Types.internal.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"

namespace lumvex::blockchain::database::common
{
namespace
{
using namespace std::literals;
using lumvex::network::blockchain::print;

// An integer key of the index tables: exactly 8 bytes, native order.
auto read_key(ReadView key) noexcept(false) -> std::uint64_t
{
    if (sizeof(std::uint64_t) != key.size()) {
        throw std::runtime_error{"Invalid key"};
    }

    auto out = std::uint64_t{};
    std::memcpy(&out, key.data(), sizeof(out));

    return out;
}

auto intersect(const Peer::IDs& lhs, const Peer::IDs& rhs) noexcept(false)
    -> Peer::IDs
{
    auto out = Peer::IDs{};
    std::set_intersection(
        lhs.begin(), lhs.end(), rhs.begin(), rhs.end(),
        std::inserter(out, out.end()));

    return out;
}

auto difference(const Peer::IDs& lhs, const Peer::IDs& rhs) noexcept(false)
    -> Peer::IDs
{
    auto out = Peer::IDs{};
    std::set_difference(
        lhs.begin(), lhs.end(), rhs.begin(), rhs.end(),
        std::inserter(out, out.end()));

    return out;
}

// One member of the pool, each with equal probability.
auto choose(const Peer::IDs& pool) noexcept(false) -> Peer::IDs::const_iterator
{
    auto device = std::random_device{};
    auto generator = std::mt19937{device()};
    auto pick = std::uniform_int_distribution<std::size_t>{0, pool.size() - 1};

    return std::next(
        pool.begin(), static_cast<std::ptrdiff_t>(pick(generator)));
}

auto number(Peer::Chain chain) noexcept -> std::size_t
{
    return static_cast<std::uint32_t>(chain);
}

template <typename Enum>
auto number(Enum value) noexcept -> std::size_t
{
    return static_cast<std::uint8_t>(value);
}
}  // namespace

auto Peer::Data::get(Chain chain) noexcept(false) -> GuardedIndex&
{
    auto& out = indexes_[chain];

    if (!out) { out = std::make_unique<GuardedIndex>(); }

    return *out;
}

Peer::Peer(
    const api::Session& session,
    const util::storage::lmdb::Database& db) noexcept
    : Peer(session, db, Clock{})
{
}

Peer::Peer(
    const api::Session& session,
    const util::storage::lmdb::Database& db,
    Clock clock) noexcept
    : util::AsyncInit()
    , session_(session)
    , db_(db)
    , clock_([&] {
        if (!clock.system_) {
            clock.system_ = [] {
                return std::chrono::time_point_cast<std::chrono::microseconds>(
                    std::chrono::system_clock::now());
            };
        }

        if (!clock.steady_) {
            clock.steady_ = [] { return std::chrono::steady_clock::now(); };
        }

        return std::move(clock);
    }())
    , data_()
    , init_()
{
}

auto Peer::candidates(
    Chain chain,
    Protocol protocol,
    const Transports& transports,
    const Services& services,
    const IDs& exclude) const noexcept(false) -> std::pair<IDs, IDs>
{
    const auto& log = util::LogTrace();
    const auto data = data_.lock_shared();
    const auto name = blockchain::print(chain);
    const auto byChain = data->chains_.find(chain);

    if (data->chains_.end() == byChain) {
        log(LVX_LOC)("no known addresses for ")(name)(" chain").Flush();

        return {};
    }

    log(LVX_LOC)(byChain->second.size())(" addresses for ")(name)(" chain")
        .Flush();
    const auto byProtocol = data->protocols_.find(protocol);

    if (data->protocols_.end() == byProtocol) {
        log(LVX_LOC)("no known addresses for ")(print(protocol))(" protocol")
            .Flush();

        return {};
    }

    log(LVX_LOC)(byProtocol->second.size())(" addresses for ")(print(protocol))(
        " protocol")
        .Flush();

    if (transports.empty()) {
        util::LogError()(LVX_LOC)("no transport specified").Flush();

        return {};
    }

    auto matching = IDs{};

    for (const auto transport : transports) {
        const auto byNetwork = data->networks_.find(transport);

        if (data->networks_.end() == byNetwork) {
            log(LVX_LOC)("no known addresses for ")(print(transport))(
                " transport")
                .Flush();

            continue;
        }

        for (const auto& id : byNetwork->second) {
            if (false == byChain->second.contains(id)) {
                log(LVX_LOC)(id, session_.Crypto())(" is not valid for ")(
                    name)(" chain")
                    .Flush();
            } else if (false == byProtocol->second.contains(id)) {
                log(LVX_LOC)(id, session_.Crypto())(" does not support ")(
                    print(protocol))(" protocol")
                    .Flush();
            } else if (exclude.contains(id)) {
                log(LVX_LOC)(id, session_.Crypto())(
                    " is on the list of excluded candidates")
                    .Flush();
            } else {
                matching.emplace(id);
            }
        }
    }

    if (matching.empty()) {
        log(LVX_LOC)(
            "No available peers match the requested chain, protocol, and "
            "transport")
            .Flush();

        return {};
    }

    log(LVX_LOC)(matching.size())(
        " available peers match the requested chain, protocol, and transport")
        .Flush();

    if (services.empty()) { return {matching, matching}; }

    auto withServices = IDs{};

    for (const auto& id : matching) {
        const auto offers = std::all_of(
            services.begin(), services.end(), [&](const auto service) {
                const auto i = data->services_.find(service);

                return (data->services_.end() != i) && i->second.contains(id);
            });

        if (offers) { withServices.emplace(id); }
    }

    if (withServices.empty()) {
        log(LVX_LOC)("No peers available with specified services").Flush();
    } else {
        log(LVX_LOC)(withServices.size())(
            " candidates advertise the requested services")
            .Flush();
    }

    return {std::move(matching), std::move(withServices)};
}

auto Peer::Confirm(Chain chain, const ID& id) noexcept -> void
{
    try {
        wait_for_init();
        auto& guarded = index(chain);
        const auto lock = std::lock_guard{guarded.lock_};
        auto& index = guarded.index_;
        index.failed_.erase(id);
        index.untested_.erase(id);
        index.retry_timeout_.erase(id);
        index.good_.emplace(id);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }
}

// A deleted peer leaves no trace: its record and every index entry go in one
// transaction, and memory follows only once that has committed, so that a
// restart never finds ids whose record is gone.
auto Peer::erase(Chain chain, const ID& id) const noexcept -> void
{
    try {
        wait_for_init();
        auto guard = std::optional<GuardedData::handle>{data_.lock()};
        auto* data = &(**guard);
        const auto k = key(id);
        auto txn = db_.TransactionRW();
        const auto removeFrom = [&](auto table, const auto& map) {
            for (const auto& [value, ids] : map) {
                if (ids.contains(id)) {
                    db_.Delete(table, number(value), k, txn);
                }
            }
        };
        removeFrom(PeerChainIndex, data->chains_);
        removeFrom(PeerProtocolIndex, data->protocols_);
        removeFrom(PeerServiceIndex, data->services_);
        removeFrom(PeerNetworkIndex, data->networks_);

        if (const auto i = data->connected_.find(id);
            data->connected_.end() != i) {
            if (const auto s = util::seconds_since_epoch_unsigned(i->second);
                s.has_value()) {
                db_.Delete(PeerConnectedIndex, *s, k, txn);
            }
        }

        db_.Delete(Peers, k, txn);

        if (false == txn.Finalize(true)) {
            util::LogError()(LVX_LOC)("Database error").Flush();

            return;
        }

        const auto forget = [&](auto& map) {
            for (auto& [value, ids] : map) { ids.erase(id); }
        };
        forget(data->chains_);
        forget(data->protocols_);
        forget(data->services_);
        forget(data->networks_);
        data->connected_.erase(id);
        auto& guarded = data->get(chain);
        const auto lock = std::lock_guard{guarded.lock_};
        guard.reset();  // released once the chain's index is held
        auto& index = guarded.index_;
        index.in_use_.erase(id);
        index.untested_.erase(id);
        index.good_.erase(id);
        index.failed_.erase(id);
        index.retry_timeout_.erase(id);

        for (auto& [time, ids] : index.retry_queue_) { ids.erase(id); }

        util::LogTrace()(LVX_LOC)("deleted stale ")(blockchain::print(chain))(
            " peer ")(k)
            .Flush();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }
}

auto Peer::Fail(Chain chain, const ID& id) noexcept -> void
{
    try {
        wait_for_init();
        auto last = Time{};

        {
            const auto data = data_.lock_shared();

            if (const auto i = data->connected_.find(id);
                data->connected_.end() != i) {
                last = i->second;
            }
        }

        if ((now() - last) >= stale_age_) {
            erase(chain, id);

            return;
        }

        auto& guarded = index(chain);
        const auto lock = std::lock_guard{guarded.lock_};
        auto& index = guarded.index_;
        index.good_.erase(id);
        index.untested_.erase(id);
        index.failed_.emplace(id);
        auto [timeout, added] =
            index.retry_timeout_.try_emplace(id, first_retry_);
        index.retry_queue_[steady_now() + timeout->second].emplace(id);
        timeout->second = std::min(timeout->second * 2, last_retry_);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }
}

auto Peer::Find(
    Chain chain,
    Protocol protocol,
    const Transports& transports,
    const Services& services,
    const IDs& exclude) const noexcept -> Address
{
    const auto& log = util::LogTrace();

    try {
        const auto name = blockchain::print(chain);
        log(LVX_LOC)("loading a ")(name)(" peer").Flush();
        wait_for_init();
        const auto [matching, withServices] =
            candidates(chain, protocol, transports, services, exclude);
        log(LVX_LOC)(name)(" peer candidate list contains ")(matching.size())(
            " total addresses")
            .Flush();
        log(LVX_LOC)(name)(" peer candidate list contains ")(
            withServices.size())(" addresses which match ")(services.size())(
            " requested services")
            .Flush();
        auto& guarded = index(chain);
        // Held through the choice and its loads: two searches of one chain
        // never hand out the same address.
        const auto lock = std::lock_guard{guarded.lock_};
        auto& index = guarded.index_;
        const auto due = index.retry_queue_.lower_bound(steady_now());

        for (auto i = index.retry_queue_.begin(); i != due; ++i) {
            for (const auto& id : i->second) {
                if (index.failed_.erase(id) > 0U) {
                    index.untested_.emplace(id);
                }
            }
        }

        index.retry_queue_.erase(index.retry_queue_.begin(), due);
        log(LVX_LOC)(name)(" has ")(index.in_use_.size())(" in-use addresses")
            .Flush();
        log(LVX_LOC)(name)(" has ")(index.good_.size())(" known good addresses")
            .Flush();
        log(LVX_LOC)(name)(" has ")(index.failed_.size())(" failed addresses")
            .Flush();
        log(LVX_LOC)(name)(" has ")(index.untested_.size())(
            " untested addresses")
            .Flush();
        struct Tier
        {
            IDs pool_;
            std::string_view found_;
            std::string none_;
        };
        auto tiers = std::array<Tier, 3>{
            Tier{
                difference(intersect(withServices, index.good_), index.in_use_),
                " candidates with matching services in the known good set"sv,
                "No known good peers available with specified services"},
            Tier{
                difference(
                    intersect(withServices, index.untested_), index.in_use_),
                " candidates with matching services in the untested set"sv,
                "No known untested peers available with specified services"},
            Tier{
                difference(intersect(matching, index.untested_), index.in_use_),
                " untested candidates with unknown services"sv,
                "No peer candidates available for "s + std::string{name}},
        };

        for (auto& [pool, found, none] : tiers) {
            if (pool.empty()) {
                log(LVX_LOC)(none).Flush();

                continue;
            }

            log(LVX_LOC)(pool.size())(found).Flush();

            while (false == pool.empty()) {
                const auto choice = choose(pool);
                const auto id = *choice;
                log(LVX_LOC)("Loading peer ")(id, session_.Crypto()).Flush();
                index.in_use_.emplace(id);

                try {
                    return load(id);
                } catch (const std::exception& e) {
                    log(LVX_LOC)(e.what()).Flush();
                    index.in_use_.erase(id);
                    pool.erase(id);
                }
            }

            log(LVX_LOC)(" all candidates failed to load").Flush();
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    return Address{};
}

auto Peer::Good(
    Chain chain,
    util::alloc::Default alloc,
    util::alloc::Default monotonic) const noexcept -> std::pmr::vector<Address>
{
    auto out = std::pmr::vector<Address>{alloc};

    try {
        wait_for_init();
        auto good = IDs{};

        {
            auto& guarded = index(chain);
            const auto lock = std::lock_guard{guarded.lock_};
            good = guarded.index_.good_;
        }

        out.reserve(good.size());

        for (const auto& id : good) {
            try {
                out.emplace_back(load(id));
            } catch (const std::exception& e) {
                util::LogTrace()(LVX_LOC)(e.what()).Flush();
            }
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    return out;
}

auto Peer::Import(std::vector<Address> peers) noexcept -> bool
{
    try {
        wait_for_init();
        auto fresh = std::vector<Address>{};

        for (auto& address : peers) {
            if (false == address.IsValid()) { continue; }

            if (db_.Exists(Peers, key(address.Internal().ID()))) { continue; }

            fresh.emplace_back(std::move(address));
        }

        auto data = data_.lock();

        return insert(fresh, *data);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto Peer::index(Chain chain) const noexcept(false) -> GuardedIndex&
{
    // Indexes are never removed, so the reference outlives the guard.
    auto data = data_.lock();

    return data->get(chain);
}

auto Peer::Init(const api::Session& session, util::alloc::Default) noexcept
    -> void
{
    std::call_once(init_, [&] {
        try {
            auto data = data_.lock();
            load_indexes(session, *data);
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();
        }

        init_is_finished();
    });
}

auto Peer::insert(std::span<const Address> addresses, Data& data) const noexcept
    -> bool
{
    struct Change
    {
        ID id_;
        Chain chain_;
        Protocol protocol_;
        Transport network_;
        Services services_;
        Services removed_;
        Time time_;
    };
    auto changes = std::vector<Change>{};

    try {
        auto txn = db_.TransactionRW();

        for (const auto& address : addresses) {
            if (false == address.IsValid()) {
                throw std::invalid_argument{"invalid peer address"};
            }

            const auto& imp = address.Internal();
            const auto& id = imp.ID();
            const auto k = key(id);
            const auto services = imp.Services();
            // What the record no longer offers: what it was built with and
            // what the index holds for it, less what it offers now.
            auto removed = imp.PreviousServices();

            for (const auto& [service, ids] : data.services_) {
                if (ids.contains(id)) { removed.emplace(service); }
            }

            for (const auto service : services) { removed.erase(service); }

            const auto time = imp.LastConnected();
            const auto seconds = util::seconds_since_epoch_unsigned(time);

            if (false == seconds.has_value()) {
                throw std::out_of_range{
                    "a last-connected time before the epoch cannot be stored"};
            }

            auto bytes = std::string{};

            if (false == address.Serialize(util::writer(bytes))) {
                throw std::runtime_error{"address serialization errpr"};
            }

            const auto store = [&](auto table, auto keyValue,
                                   const char* error) {
                if (false == db_.Store(table, keyValue, k, txn).first) {
                    throw std::runtime_error{error};
                }
            };

            if (false == db_.Store(Peers, k, bytes, txn).first) {
                throw std::runtime_error{"Failed to save peer address"};
            }

            store(
                PeerChainIndex, number(imp.Chain()),
                "Failed to save peer chain index");
            store(
                PeerProtocolIndex, number(imp.Style()),
                "Failed to save peer protocol index");

            for (const auto service : services) {
                store(
                    PeerServiceIndex, number(service),
                    "Failed to save peer service index");
            }

            for (const auto service : removed) {
                db_.Delete(PeerServiceIndex, number(service), k, txn);
            }

            store(
                PeerNetworkIndex, number(imp.Type()),
                "Failed to save peer network index");
            store(
                PeerConnectedIndex, static_cast<std::size_t>(*seconds),
                "Failed to save peer connected index");
            // One entry per id, under its current time.
            auto stale = std::set<std::uint64_t>{};

            if (const auto s = util::seconds_since_epoch_unsigned(
                    imp.PreviousLastConnected());
                s.has_value()) {
                stale.emplace(*s);
            }

            if (const auto i = data.connected_.find(id);
                data.connected_.end() != i) {
                if (const auto s =
                        util::seconds_since_epoch_unsigned(i->second);
                    s.has_value()) {
                    stale.emplace(*s);
                }
            }

            stale.erase(*seconds);

            for (const auto s : stale) {
                db_.Delete(
                    PeerConnectedIndex, static_cast<std::size_t>(s), k, txn);
            }

            changes.emplace_back(Change{
                id, imp.Chain(), imp.Style(), imp.Type(), services,
                std::move(removed), time});
        }

        if (false == txn.Finalize(true)) {
            util::LogError()(LVX_LOC)("Database error").Flush();

            return false;
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }

    for (auto& change : changes) {
        const auto& id = change.id_;
        data.chains_[change.chain_].emplace(id);
        data.protocols_[change.protocol_].emplace(id);
        data.networks_[change.network_].emplace(id);

        for (const auto service : change.services_) {
            data.services_[service].emplace(id);
        }

        for (const auto service : change.removed_) {
            if (auto i = data.services_.find(service);
                data.services_.end() != i) {
                i->second.erase(id);
            }
        }

        data.connected_.insert_or_assign(id, change.time_);
        auto& guarded = data.get(change.chain_);
        const auto lock = std::lock_guard{guarded.lock_};
        auto& index = guarded.index_;

        if ((false == index.good_.contains(id)) &&
            (false == index.untested_.contains(id)) &&
            (false == index.failed_.contains(id))) {
            index.untested_.emplace(id);
        }
    }

    return true;
}

auto Peer::Insert(const Address& address) noexcept -> bool
{
    return Insert(std::span<const Address>{&address, 1U});
}

auto Peer::Insert(std::span<const Address> addresses) noexcept -> bool
{
    wait_for_init();
    auto data = data_.lock();

    return insert(addresses, *data);
}

auto Peer::key(const ID& id) const noexcept(false) -> std::string
{
    return id.AsBase58(session_.Crypto());
}

auto Peer::load(const ID& id) const noexcept(false) -> Address
{
    auto bytes = std::string{};
    const auto found = db_.Load(
        Peers, key(id), [&](const auto value) { bytes.assign(value); });

    if (false == found) { throw std::out_of_range{"Address not found"}; }

    const auto record = protobuf::Factory<protobuf::BlockchainPeerAddress>(
        bytes.data(), bytes.size());

    if ((number(Transport::zmq) == record.network()) &&
        (number(Transport::invalid) == record.subtype())) {
        throw std::out_of_range{"invalid subtype"};
    }

    auto out = session_.Factory().BlockchainAddress(bytes);

    if (false == out.IsValid()) {
        throw std::out_of_range{"stored address is not valid"};
    }

    return out;
}

auto Peer::load_indexes(const api::Session& session, Data& data) const
    noexcept(false) -> void
{
    const auto& factory = session_.Factory();
    const auto stopping = [&] { return session.Internal().ShuttingDown(); };
    const auto read = [&](auto table, auto&& add) {
        if (stopping()) { return; }

        try {
            db_.Read(
                table,
                [&](const auto k, const auto v) {
                    if (stopping()) {
                        throw std::runtime_error{
                            "database read interrupted for shutdown"};
                    }

                    const auto value = read_key(k);
                    auto id = factory.IdentifierFromBase58(v);

                    if (false == id.empty()) { add(value, std::move(id)); }

                    return true;
                },
                util::storage::lmdb::Dir::Forward);
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();
        }
    };
    read(PeerChainIndex, [&](auto value, auto id) {
        data.chains_[static_cast<Chain>(static_cast<std::uint32_t>(value))]
            .emplace(std::move(id));
    });
    read(PeerProtocolIndex, [&](auto value, auto id) {
        data.protocols_[static_cast<Protocol>(static_cast<std::uint8_t>(value))]
            .emplace(std::move(id));
    });
    read(PeerServiceIndex, [&](auto value, auto id) {
        data.services_[static_cast<Service>(static_cast<std::uint8_t>(value))]
            .emplace(std::move(id));
    });
    read(PeerNetworkIndex, [&](auto value, auto id) {
        data.networks_[static_cast<Transport>(static_cast<std::uint8_t>(value))]
            .emplace(std::move(id));
    });
    read(PeerConnectedIndex, [&](auto value, auto id) {
        const auto time = util::seconds_since_epoch_unsigned(value);

        if (false == time.has_value()) {
            throw std::out_of_range{"last-connected time out of range"};
        }

        // Keys ascend: the first time read for an id is its earliest.
        data.connected_.try_emplace(std::move(id), *time);
    });
    const auto time = now();

    for (const auto& [chain, ids] : data.chains_) {
        if (stopping()) { return; }

        auto& guarded = data.get(chain);
        const auto lock = std::lock_guard{guarded.lock_};

        for (const auto& id : ids) {
            const auto i = data.connected_.find(id);
            const auto last = (data.connected_.end() == i) ? Time{} : i->second;

            if ((time - last) < good_age_) {
                guarded.index_.good_.emplace(id);
            } else {
                guarded.index_.untested_.emplace(id);
            }
        }
    }
}

auto Peer::now() const noexcept -> Time
{
    return clock_.system_();
}

auto Peer::Release(Chain chain, const ID& id) noexcept -> void
{
    try {
        wait_for_init();
        auto& guarded = index(chain);
        const auto lock = std::lock_guard{guarded.lock_};
        guarded.index_.in_use_.erase(id);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }
}

auto Peer::steady_now() const noexcept -> SteadyTime
{
    return clock_.steady_();
}

Peer::~Peer() = default;
}  // namespace lumvex::blockchain::database::common
