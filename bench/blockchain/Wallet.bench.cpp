// What a wallet asks of Bitcoin-family transactions and blocks, against the
// raw library on the same data, in one run:
// - the stored record of a transaction: written from the object, encoded,
//   decoded and read back into an object, against protobuf encoding and
//   decoding the same record;
// - the ES filter elements of a built block of 3,000 segwit spends with
//   distinct keys and payees, against a walk over the block's bytes that
//   collects the same data pushes, witness items, outpoints and txids and
//   sorts them, with and without an index of where each element occurred;
//   the library also with its answer on a monotonic arena.
// Each library benchmark first checks that its answer equals the raw one.

#include <benchmark/benchmark.h>
#include <lumvex/protobuf/BlockchainTransaction.pb.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory_resource>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FakeSession.hpp"
#include "SegwitBlock.hpp"
#include "lumvex/blockchain/Block.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/blockchain/style/txo/Transaction.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/block/Block.internal.hpp"
#include "lumvex/v2/blockchain/block/Transaction.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/Match.hpp"
#include "lumvex/v2/blockchain/style/txo/block/bitcoin/Block.factory.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/tx/TransactionPrivate.hpp"

namespace
{
using namespace lumvex;
using bench::Fill;
using bench::segwit_block;
using blockchain::style::txo::TransactionPrivate;
using Record = protobuf::BlockchainTransaction;

constexpr auto not_in_block_ = std::numeric_limits<std::size_t>::max();

auto session() -> test::FakeSession&
{
    static auto* out = new test::FakeSession{};

    return *out;
}

// Owns one transaction implementation.
struct Owned
{
    blockchain::style::txo::internal::Transaction* imp_{nullptr};

    explicit Owned(blockchain::style::txo::internal::Transaction* imp)
        : imp_(imp)
    {
    }
    Owned(const Owned&) = delete;
    ~Owned()
    {
        if (nullptr != imp_) { imp_->get_deleter()(); }
    }
};

auto wire(const blockchain::style::txo::internal::Transaction& tx)
    -> std::string
{
    auto out = std::string(tx.CalculateSize(), '\0');
    (void)tx.Serialize(Writer{WriteBuffer{out.data(), out.size()}});

    return out;
}

// A segwit spend of two inputs to two P2WPKH outputs, as the wallet keeps
// it once mined: with a memo and its block position.
auto wallet_transaction() -> const blockchain::style::txo::Transaction&
{
    static const auto out = [] {
        auto tx = factory::BitcoinTransaction(
            session().Context(), blockchain::Type::Bitcoin, not_in_block_,
            blockchain::Time{}, segwit_block(Fill::distinct).transaction_, {});
        auto& imp = tx.Internal().AsTXO();
        imp.SetMemo("rent");
        imp.SetMinedPosition(blockchain::block::Position{
            812'000, blockchain::block::Hash{std::string(32u, '\x0e')}});

        return tx;
    }();

    return out;
}

auto private_of(const blockchain::style::txo::Transaction& tx)
    -> const TransactionPrivate&
{
    return dynamic_cast<const TransactionPrivate&>(tx.Internal().AsTXO());
}

auto RecordRoundTripRaw(benchmark::State& state) -> void
{
    const auto record =
        private_of(wallet_transaction()).Serialize(session().Self());

    if (false == record.has_value()) {
        state.SkipWithError("no record");

        return;
    }

    auto bytes = std::string{};

    for (auto _ : state) {
        bytes.clear();

        if (false == record->SerializeToString(&bytes)) {
            state.SkipWithError("encode");
        }

        auto read = Record{};

        if (false == read.ParseFromString(bytes)) {
            state.SkipWithError("decode");
        }

        benchmark::DoNotOptimize(read);
    }

    state.counters["record_bytes"] = static_cast<double>(bytes.size());
}

auto RecordRoundTrip(benchmark::State& state) -> void
{
    const auto& tx = wallet_transaction();
    const auto& imp = private_of(tx);
    const auto& api = session().Self();
    const auto& crypto = api.Crypto().Blockchain();
    const auto& factory = api.Factory();
    auto bytes = std::string{};
    auto same = true;

    for (auto _ : state) {
        const auto record = imp.Serialize(api);
        bytes.clear();

        if ((false == record.has_value()) ||
            (false == record->SerializeToString(&bytes))) {
            state.SkipWithError("encode");

            break;
        }

        auto read = Record{};

        if (false == read.ParseFromString(bytes)) {
            state.SkipWithError("decode");

            break;
        }

        const auto out =
            Owned{factory::BitcoinTransaction(crypto, factory, read, {})};
        same = same && out.imp_->IsValid() && (out.imp_->ID() == imp.ID());
        benchmark::DoNotOptimize(out.imp_);
    }

    const auto check = Owned{
        factory::BitcoinTransaction(crypto, factory, *imp.Serialize(api), {})};

    if ((false == same) || (check.imp_->Hash() != imp.Hash()) ||
        (wire(*check.imp_) != wire(imp)) ||
        (check.imp_->Memo(crypto) != "rent") ||
        (check.imp_->MinedPosition() != imp.MinedPosition())) {
        state.SkipWithError("the record read back differs");
    }

    state.counters["record_bytes"] = static_cast<double>(bytes.size());
}

// The ES elements of the block's bytes without the library. Every element
// goes to add with the side that produced it and the outpoint it occurred
// in: the spent one for an input, the null one, on both sides, for a txid.
class Walk
{
public:
    using Outpoint = std::array<char, 36>;
    enum class Side : std::uint8_t
    {
        input,
        output,
        both
    };
    using Add = std::function<void(std::string_view, Side, const Outpoint&)>;

    auto operator()(std::string_view block) -> bool
    {
        in_ = block;

        if (false == skip(80u)) { return false; }

        const auto count = varint();

        if ((false == count.has_value()) || (*count != txids_.size())) {
            return false;
        }

        for (auto n = std::size_t{0}; n < *count; ++n) {
            if (false == transaction(txids_[n], 0u == n)) { return false; }
        }

        return in_.empty();
    }

    Walk(const std::vector<blockchain::transaction::Hash>& txids, Add add)
        : txids_(txids)
        , add_(std::move(add))
    {
    }

private:
    struct Spend
    {
        Outpoint previous_{};
        std::string_view script_{};
        std::vector<std::string_view> witness_{};
    };

    const std::vector<blockchain::transaction::Hash>& txids_;
    const Add add_;
    std::string_view in_{};
    std::vector<Spend> spends_{};

    auto skip(std::size_t n) -> bool
    {
        if (n > in_.size()) { return false; }

        in_.remove_prefix(n);

        return true;
    }
    auto take(std::size_t n) -> std::optional<std::string_view>
    {
        if (n > in_.size()) { return std::nullopt; }

        const auto out = in_.substr(0u, n);
        in_.remove_prefix(n);

        return out;
    }
    auto varint() -> std::optional<std::uint64_t>
    {
        if (in_.empty()) { return std::nullopt; }

        const auto first = static_cast<std::uint8_t>(in_.front());
        in_.remove_prefix(1u);
        const auto width = (0xfdu == first)   ? 2u
                           : (0xfeu == first) ? 4u
                           : (0xffu == first) ? 8u
                                              : 0u;

        if (0u == width) { return first; }

        const auto bytes = take(width);

        if (false == bytes.has_value()) { return std::nullopt; }

        auto out = std::uint64_t{0};

        for (auto i = std::size_t{0}; i < width; ++i) {
            out |= std::uint64_t{static_cast<std::uint8_t>((*bytes)[i])}
                   << (8u * i);
        }

        return out;
    }
    auto sized() -> std::optional<std::string_view>
    {
        const auto size = varint();

        if (false == size.has_value()) { return std::nullopt; }

        return take(static_cast<std::size_t>(*size));
    }
    // The data pushes of 20, 32 and 33 bytes, and those of 64 and 65 bytes
    // with their two 32-byte halves; answers the last element when it is a
    // complete push.
    auto pushes(std::string_view script, Side side, const Outpoint& where) const
        -> std::optional<std::string_view>
    {
        auto last = std::optional<std::string_view>{};

        while (false == script.empty()) {
            const auto op = static_cast<std::uint8_t>(script.front());
            script.remove_prefix(1u);
            auto length = std::size_t{op};

            if (0x4bu < op) {
                const auto width = (0x4cu == op)   ? 1u
                                   : (0x4du == op) ? 2u
                                   : (0x4eu == op) ? 4u
                                                   : 0u;

                if (0u == width) {
                    last.reset();

                    continue;
                }

                if (width > script.size()) { return std::nullopt; }

                length = 0u;

                for (auto i = std::size_t{0}; i < width; ++i) {
                    length |= std::size_t{static_cast<std::uint8_t>(script[i])}
                              << (8u * i);
                }

                script.remove_prefix(width);
            }

            if (length > script.size()) { return std::nullopt; }

            const auto data = script.substr(0u, length);
            script.remove_prefix(length);
            last = data;

            switch (data.size()) {
            case 20u:
            case 32u:
            case 33u: {
                add_(data, side, where);
            } break;
            case 64u: {
                add_(data.substr(0u, 32u), side, where);
                add_(data.substr(32u, 32u), side, where);
                add_(data, side, where);
            } break;
            case 65u: {
                add_(data.substr(1u, 32u), side, where);
                add_(data.substr(33u, 32u), side, where);
                add_(data, side, where);
            } break;
            default: {
            }
            }
        }

        return last;
    }
    auto transaction(const blockchain::transaction::Hash& txid, bool generation)
        -> bool
    {
        if (false == skip(4u)) { return false; }

        const auto segwit =
            (2u <= in_.size()) && ('\0' == in_[0]) && ('\0' != in_[1]);

        if (segwit) { in_.remove_prefix(2u); }

        const auto inputs = varint();

        if (false == inputs.has_value()) { return false; }

        spends_.resize(static_cast<std::size_t>(*inputs));

        for (auto& spend : spends_) {
            const auto previous = take(36u);
            const auto script = sized();

            if ((false == previous.has_value()) ||
                (false == script.has_value()) || (false == skip(4u))) {
                return false;
            }

            std::memcpy(spend.previous_.data(), previous->data(), 36u);
            spend.script_ = *script;
            spend.witness_.clear();
        }

        const auto outputs = varint();

        if (false == outputs.has_value()) { return false; }

        const auto id = txid.Bytes();
        auto where = Outpoint{};
        std::memcpy(where.data(), id.data(), 32u);

        for (auto o = std::uint32_t{0}; o < *outputs; ++o) {
            const auto script = (skip(8u) ? sized() : std::nullopt);

            if (false == script.has_value()) { return false; }

            std::memcpy(where.data() + 32u, &o, 4u);
            pushes(*script, Side::output, where);
        }

        if (segwit) {
            for (auto& spend : spends_) {
                const auto items = varint();

                if (false == items.has_value()) { return false; }

                for (auto i = std::uint64_t{0}; i < *items; ++i) {
                    const auto item = sized();

                    if (false == item.has_value()) { return false; }

                    spend.witness_.emplace_back(*item);
                }
            }
        }

        if (false == skip(4u)) { return false; }

        if (false == generation) {
            for (const auto& spend : spends_) { input(spend); }
        }

        add_(id, Side::both, Outpoint{});

        return true;
    }
    auto input(const Spend& spend) const -> void
    {
        const auto& where = spend.previous_;

        if (const auto redeem = pushes(spend.script_, Side::input, where);
            redeem.has_value()) {
            pushes(*redeem, Side::input, where);
        }

        for (const auto& item : spend.witness_) {
            switch (item.size()) {
            case 20u:
            case 32u:
            case 33u: {
                add_(item, Side::input, where);
            } break;
            default: {
            }
            }
        }

        const auto& script = spend.script_;
        const auto program = ((22u == script.size()) && ('\0' == script[0]) &&
                              ('\x14' == script[1])) ||
                             ((34u == script.size()) && ('\0' == script[0]) &&
                              ('\x20' == script[1]));

        if ((false == spend.witness_.empty()) && (script.empty() || program)) {
            pushes(spend.witness_.back(), Side::input, where);
        }

        add_(std::string_view{where.data(), where.size()}, Side::input, where);
    }
};

// The sorted elements of a raw walk.
auto raw_elements(std::string_view block, const bench::Built& built)
    -> std::vector<std::string>
{
    auto out = std::vector<std::string>{};
    auto walk = Walk{
        built.txids_, [&](std::string_view bytes, Walk::Side,
                          const Walk::Outpoint&) { out.emplace_back(bytes); }};

    if (false == walk(block)) { out.clear(); }

    std::sort(out.begin(), out.end());

    return out;
}

// Where each element occurred, as the raw walk finds it.
using RawIndex = std::map<
    std::string,
    std::pair<std::set<Walk::Outpoint>, std::set<Walk::Outpoint>>,
    std::less<>>;

auto EsElementsRawWalk(benchmark::State& state) -> void
{
    const auto& built = segwit_block(Fill::distinct);
    auto count = std::size_t{0};

    for (auto _ : state) {
        const auto out = raw_elements(built.bytes_, built);
        count = out.size();
        benchmark::DoNotOptimize(out.data());
    }

    if (0u == count) { state.SkipWithError("the walk failed"); }

    state.counters["elements"] = static_cast<double>(count);
    state.SetItemsProcessed(state.iterations() * built.txids_.size());
}

auto EsElementsRawWalkIndexed(benchmark::State& state) -> void
{
    const auto& built = segwit_block(Fill::distinct);
    auto count = std::size_t{0};
    auto distinct = std::size_t{0};

    for (auto _ : state) {
        auto elements = std::vector<std::string>{};
        auto index = RawIndex{};
        auto walk = Walk{
            built.txids_, [&](std::string_view bytes, Walk::Side side,
                              const Walk::Outpoint& at) {
                const auto& element = elements.emplace_back(bytes);
                auto it = index.find(element);

                if (index.end() == it) {
                    it = index.try_emplace(element).first;
                }

                auto& [inputs, outputs] = it->second;

                if (Walk::Side::output != side) { inputs.emplace(at); }

                if (Walk::Side::input != side) { outputs.emplace(at); }
            }};

        if (false == walk(built.bytes_)) { elements.clear(); }

        std::sort(elements.begin(), elements.end());
        count = elements.size();
        distinct = index.size();
        benchmark::DoNotOptimize(elements.data());
        benchmark::DoNotOptimize(index);
    }

    if (0u == count) { state.SkipWithError("the walk failed"); }

    state.counters["elements"] = static_cast<double>(count);
    state.counters["distinct"] = static_cast<double>(distinct);
    state.SetItemsProcessed(state.iterations() * built.txids_.size());
}

// The library's elements of the block; with arena, each run's elements and
// index sit on a monotonic arena dropped at once.
auto es_elements_library(benchmark::State& state, bool arena) -> void
{
    const auto& built = segwit_block(Fill::distinct);
    const auto block = factory::BitcoinBlock(
        session().Self(), blockchain::Type::Bitcoin, built.bytes_, {});

    if (false == block.IsValid()) {
        state.SkipWithError("invalid block");

        return;
    }

    const auto& imp = block.Internal();
    const auto expected = raw_elements(built.bytes_, built);
    {
        auto out = blockchain::block::IndexedElements{};
        imp.ExtractElements(blockchain::filter::gcs::Type::ES, out);
        auto got = std::vector<std::string>{};

        for (const auto& element : out.elements_) {
            got.emplace_back(
                reinterpret_cast<const char*>(element.data()), element.size());
        }

        if (got != expected) {
            state.SkipWithError("the elements differ from the raw walk");

            return;
        }
    }

    auto distinct = std::size_t{0};

    for (auto _ : state) {
        auto resource = std::pmr::monotonic_buffer_resource{
            arena ? std::pmr::new_delete_resource()
                  : std::pmr::null_memory_resource()};
        auto out = blockchain::block::IndexedElements{
            arena ? static_cast<std::pmr::memory_resource*>(&resource)
                  : std::pmr::get_default_resource()};
        imp.ExtractElements(blockchain::filter::gcs::Type::ES, out);
        distinct = out.index_.size();
        benchmark::DoNotOptimize(out.elements_.data());
    }

    state.counters["elements"] = static_cast<double>(expected.size());
    state.counters["distinct"] = static_cast<double>(distinct);
    state.SetItemsProcessed(state.iterations() * built.txids_.size());
}

auto EsElementsLibrary(benchmark::State& state) -> void
{
    es_elements_library(state, false);
}

auto EsElementsLibraryOnArena(benchmark::State& state) -> void
{
    es_elements_library(state, true);
}
}  // namespace

BENCHMARK(RecordRoundTripRaw);
BENCHMARK(RecordRoundTrip);
BENCHMARK(EsElementsRawWalk);
BENCHMARK(EsElementsRawWalkIndexed);
BENCHMARK(EsElementsLibrary);
BENCHMARK(EsElementsLibraryOnArena);
