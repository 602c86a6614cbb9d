#include "lumvex/v2/util/storage/tree/Notary.hpp"

#include <charconv>
#include <stdexcept>
#include <system_error>

#include "lumvex/protobuf/BlindedSeriesList.pb.h"
#include "lumvex/protobuf/SpentTokenList.pb.h"
#include "lumvex/protobuf/StorageItemHash.pb.h"
#include "lumvex/protobuf/StorageNotary.pb.h"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/protobuf/syntax/check/SpentTokenList.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageNotary.hpp"

namespace lumvex::util::storage::tree
{
namespace
{
// The series number an index entry carries as its alias.
auto read_series(std::string_view alias, Notary::MintSeries& out) noexcept
    -> bool
{
    if (alias.empty()) { return false; }

    const auto* end = alias.data() + alias.size();
    const auto [ptr, error] = std::from_chars(alias.data(), end, out);

    return (std::errc{} == error) && (end == ptr);
}
}  // namespace

Notary::Notary(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const Hash& key,
    const base::identifier::Notary& id) noexcept(false)
    : Node(
          crypto,
          factory,
          plugin,
          key,
          "lumvex::storage::tree::Notary::Notary(const api::Crypto &, const "
          "api::session::Factory &, const Plugin &, const Hash &, const "
          "base::identifier::Notary &)",
          1u)
    , id_(id)
    , spent_lists_()
{
    if (is_valid(key)) {
        init(key);
    } else {
        blank();
    }
}

auto Notary::CheckSpent(
    const base::identifier::UnitDefinition& unit,
    MintSeries series,
    std::string_view key) const noexcept(false) -> bool
{
    if (key.empty()) { throw std::runtime_error{"Invalid token key"}; }

    auto lock = Lock{write_lock_};
    const auto list = load_list(lock, unit, series);

    for (const auto& spent : list.spent()) {
        if (spent == key) {
            LogTrace()(LVX_LOC)("Token ")(key)(" is already spent.").Flush();

            return true;
        }
    }

    LogTrace()(LVX_LOC)("Token ")(key)(" has never been spent.").Flush();

    return false;
}

auto Notary::dump(const Lock& lock, const Logger& log, std::vector<Hash>& out)
    const noexcept -> bool
{
    if (false == is_valid(root_)) { return true; }

    if (false == Node::dump(lock, log, out)) { return false; }

    for (const auto& [unit, map] : spent_lists_) {
        for (const auto& [series, key] : map) {
            log(LVX_LOC)(name_)("adding cash series hash ")(key).Flush();
            out.emplace_back(key);
        }
    }

    return true;
}

auto Notary::load_list(
    const Lock& lock,
    const base::identifier::UnitDefinition& unit,
    MintSeries series) const noexcept(false) -> protobuf::SpentTokenList
{
    auto out = protobuf::SpentTokenList{};

    if (const auto* key = find_list(lock, unit, series); nullptr != key) {
        auto stored = std::shared_ptr<protobuf::SpentTokenList>{};

        if (false == load_proto(*key, stored, ErrorReporting::verbose)) {
            throw std::runtime_error{"Failed to load spent token list"};
        }

        out = *stored;
    } else {
        // A series without a list has no spent token. Its list is made by
        // the first mark, never by a check.
        out.set_version(1u);
        out.set_notary(id_.AsBase58(crypto_));
        out.set_unit(unit.AsBase58(crypto_));
        out.set_series(series);
    }

    return out;
}

auto Notary::find_list(
    const Lock& lock,
    const base::identifier::UnitDefinition& unit,
    MintSeries series) const noexcept -> const Hash*
{
    if (false == verify_write_lock(lock)) {
        LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    const auto u = spent_lists_.find(unit);

    if (spent_lists_.end() == u) { return nullptr; }

    const auto s = u->second.find(series);

    if ((u->second.end() == s) || (false == is_valid(s->second))) {
        return nullptr;
    }

    return &s->second;
}

auto Notary::ID() const noexcept -> base::identifier::Notary
{
    auto lock = Lock{write_lock_};

    return id_;
}

auto Notary::init(const Hash& key) noexcept(false) -> void
{
    auto record = std::shared_ptr<protobuf::StorageNotary>{};

    if (false == load_proto(key, record, ErrorReporting::verbose)) {
        throw std::runtime_error{
            "failed to load root object file in virtual void "
            "lumvex::storage::tree::Notary::init(const Hash &)"};
    }

    set_original_version(record->version());
    const auto stored = factory_.NotaryIDFromBase58(record->id());

    if (id_.empty()) {
        id_ = stored;
    } else if (stored != id_) {
        throw std::runtime_error{"notary id does not match expected value "};
    }

    for (const auto& entry : record->series()) {
        auto& map = spent_lists_[factory_.UnitIDFromBase58(entry.unit())];

        for (const auto& hash : entry.series()) {
            auto series = MintSeries{};

            // A series number that cannot be read names no list: the entry
            // is left out and the rest of the index stays usable.
            if (false == read_series(hash.alias(), series)) {
                LogError()(LVX_LOC)(name_)(": series entry with alias ")(
                    hash.alias())(" is not a series number")
                    .Flush();

                continue;
            }

            map[series] = read(hash.hash());
        }
    }
}

auto Notary::MarkSpent(
    const base::identifier::UnitDefinition& unit,
    MintSeries series,
    std::string_view key) noexcept(false) -> bool
{
    if (key.empty()) {
        LogError()(LVX_LOC)("Invalid key ").Flush();

        return false;
    }

    auto lock = Lock{write_lock_};
    auto list = load_list(lock, unit, series);
    list.add_spent(std::string{key});

    // A key that makes the list invalid (an oversized one) comes from
    // outside: it is refused and nothing changes.
    if (false == protobuf::syntax::check(LogError(), list)) {
        LogError()(LVX_LOC)("Invalid key ").Flush();

        return false;
    }

    LogTrace()(LVX_LOC)("Token ")(key)(" marked as spent.").Flush();
    // Checked above: stored without a second check.
    auto listKey = Hash{};

    if (false == plugin_.Store(protobuf::to_string(list), listKey)) {
        return false;
    }

    spent_lists_[unit][series] = listKey;

    return save(lock);
}

auto Notary::save(const Lock& lock) const noexcept -> bool
{
    if (false == verify_write_lock(lock)) {
        LogError()(LVX_LOC)("Lock failure").Flush();
        LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    const auto record = serialize();

    return store_root(record);
}

auto Notary::serialize() const noexcept -> protobuf::StorageNotary
{
    auto out = protobuf::StorageNotary{};

    try {
        const auto notary = id_.AsBase58(crypto_);
        out.set_version(version_.load());
        out.set_id(notary);

        for (const auto& [unit, map] : spent_lists_) {
            auto& entry = *out.add_series();
            entry.set_version(1u);
            entry.set_notary(notary);
            entry.set_unit(unit.AsBase58(crypto_));

            for (const auto& [series, key] : map) {
                serialize_index(
                    base::Identifier::Null(), key, std::to_string(series),
                    *entry.add_series(), protobuf::STORAGEHASH_PROTO);
            }
        }
    } catch (...) {
        LogError()(LVX_LOC)(name_)(": out of memory").Flush();
    }

    return out;
}

auto Notary::upgrade(const Lock& lock) noexcept -> bool
{
    return Node::upgrade(lock);
}

Notary::~Notary() = default;
}  // namespace lumvex::util::storage::tree
