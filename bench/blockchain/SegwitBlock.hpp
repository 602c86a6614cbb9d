#pragma once

// A built Bitcoin block for the block-chain benchmarks, with the hashing
// and encoding helpers it is made with: 3,000 segwit transactions after a
// generation transaction that commits to their witnesses.

#include <sodium.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::bench
{
using Node = std::array<unsigned char, 32>;

constexpr auto transactions_ = std::size_t{3000};

inline auto sha256d(const void* in, std::size_t size) -> Node
{
    auto once = Node{};
    auto out = Node{};
    crypto_hash_sha256(
        once.data(), static_cast<const unsigned char*>(in), size);
    crypto_hash_sha256(out.data(), once.data(), once.size());

    return out;
}

inline auto compact(std::uint64_t value) -> std::string
{
    const auto size = network::blockchain::txo::CompactSize{value};
    auto out = std::string(size.Size(), '\0');
    (void)size.Encode(Writer{WriteBuffer{out.data(), out.size()}});

    return out;
}

inline auto le32(std::uint32_t value) -> std::string
{
    auto out = std::string(4u, '\0');
    std::memcpy(out.data(), &value, 4u);

    return out;
}

inline auto root(std::vector<Node> row) -> Node
{
    while (1u < row.size()) {
        auto next = std::vector<Node>{};

        for (auto i = std::size_t{0}; i < row.size(); i += 2u) {
            auto pair = std::array<unsigned char, 64>{};
            std::memcpy(pair.data(), row[i].data(), 32u);
            std::memcpy(
                pair.data() + 32u,
                row[std::min(i + 1u, row.size() - 1u)].data(),
                32u);
            next.emplace_back(sha256d(pair.data(), pair.size()));
        }

        row = std::move(next);
    }

    return row.front();
}

struct Built {
    std::string bytes_{};
    std::string transaction_{};
    blockchain::block::Hash hash_{};
    std::vector<blockchain::transaction::Hash> txids_{};
};

// What the spends of the built block carry: the same signature, key and
// payee bytes in every transaction, or distinct ones, as a real block has.
enum class Fill : bool
{
    repeated,
    distinct
};

inline auto digest(std::uint32_t n, std::uint32_t i, char tag) -> std::string
{
    const auto in = le32(n) + le32(i) + std::string(1u, tag);
    auto out = std::string(32u, '\0');
    crypto_hash_sha256(
        reinterpret_cast<unsigned char*>(out.data()),
        reinterpret_cast<const unsigned char*>(in.data()), in.size());

    return out;
}

// Segwit spends of two inputs each (a 71-byte signature and a 33-byte key
// per input) to two P2WPKH outputs; a generation transaction committing to
// their witnesses; a header over the ids at a height after activation.
inline auto build_segwit_block(Fill fill) -> Built
{
    const auto distinct = (Fill::distinct == fill);
    auto built = Built{};
    auto legacy = std::vector<std::string>{};
    auto full = std::vector<std::string>{};

    for (auto n = std::uint32_t{0}; n < transactions_; ++n) {
        auto inputs = compact(2u);
        auto witnesses = std::string{};

        for (auto i = std::uint32_t{0}; i < 2u; ++i) {
            inputs.append(std::string(28u, '\x42')).append(le32(n));
            inputs.append(le32(i)).append(compact(0u)).append(le32(~0u));
            witnesses.append(compact(2u));
            const auto signature =
                distinct ? std::string{"\x30\x44\x02\x20", 4u} +
                               digest(n, i, 'r') + std::string{"\x02\x20", 2u} +
                               digest(n, i, 's') + std::string{"\x01", 1u}
                         : std::string(71u, '\x30');
            const auto key = distinct
                                 ? std::string{"\x02", 1u} + digest(n, i, 'k')
                                 : std::string(33u, '\x02');
            witnesses.append(compact(71u)).append(signature);
            witnesses.append(compact(33u)).append(key);
        }

        auto outputs = compact(2u);

        for (auto o = 0; o < 2; ++o) {
            outputs.append(std::string(8u, '\x01'));
            outputs.append(compact(22u)).append("\x00\x14", 2u);
            outputs.append(
                distinct ? digest(n, static_cast<std::uint32_t>(o), 'p')
                               .substr(0u, 20u)
                         : std::string(20u, static_cast<char>(n)));
        }

        const auto version = le32(2u);
        const auto lock = le32(0u);
        legacy.emplace_back(version + inputs + outputs + lock);
        full.emplace_back(
            version + std::string{"\x00\x01", 2u} + inputs + outputs +
            witnesses + lock);
    }

    auto wtxids = std::vector<Node>{Node{}};
    auto txids = std::vector<Node>{};

    for (auto i = std::size_t{0}; i < transactions_; ++i) {
        wtxids.emplace_back(sha256d(full[i].data(), full[i].size()));
    }

    const auto reserved = std::string(32u, '\0');
    auto commitmentPreimage = std::string(64u, '\0');
    const auto witnessRoot = root(wtxids);
    std::memcpy(commitmentPreimage.data(), witnessRoot.data(), 32u);
    const auto commitment =
        sha256d(commitmentPreimage.data(), commitmentPreimage.size());
    auto coinbase = le32(1u) + std::string{"\x00\x01", 2u} + compact(1u);
    coinbase.append(std::string(32u, '\0')).append(le32(~0u));
    coinbase.append(compact(4u)).append("\x03\x20\xa1\x07", 4u);
    coinbase.append(le32(~0u)).append(compact(2u));
    coinbase.append(std::string(8u, '\x01')).append(compact(22u));
    coinbase.append("\x00\x14", 2u).append(20u, '\x07');
    coinbase.append(std::string(8u, '\0')).append(compact(38u));
    coinbase.append("\x6a\x24\xaa\x21\xa9\xed", 6u);
    coinbase.append(reinterpret_cast<const char*>(commitment.data()), 32u);
    coinbase.append(compact(1u)).append(compact(32u)).append(reserved);
    coinbase.append(le32(0u));
    auto coinbaseLegacy = coinbase;
    coinbaseLegacy.erase(4u, 2u);
    coinbaseLegacy.erase(coinbaseLegacy.size() - 4u - 34u, 34u);
    txids.emplace_back(sha256d(coinbaseLegacy.data(), coinbaseLegacy.size()));

    for (const auto& tx : legacy) {
        txids.emplace_back(sha256d(tx.data(), tx.size()));
    }

    const auto merkle = root(txids);
    auto header = le32(0x20000000u) + std::string(32u, '\x55');
    header.append(reinterpret_cast<const char*>(merkle.data()), 32u);
    header.append(le32(1'700'000'000u)).append(le32(0x207fffffu));
    header.append(le32(0u));
    const auto id = sha256d(header.data(), header.size());
    built.hash_ = blockchain::block::Hash{
        ReadView{reinterpret_cast<const char*>(id.data()), id.size()}};
    built.bytes_ = header + compact(transactions_ + 1u) + coinbase;

    for (const auto& tx : full) { built.bytes_.append(tx); }

    built.transaction_ = full.front();

    for (const auto& node : txids) {
        built.txids_.emplace_back(
            ReadView{reinterpret_cast<const char*>(node.data()), node.size()});
    }

    return built;
}

inline auto segwit_block(Fill fill = Fill::repeated) -> const Built&
{
    if (Fill::distinct == fill) {
        static const auto out = build_segwit_block(Fill::distinct);

        return out;
    }

    static const auto out = build_segwit_block(Fill::repeated);

    return out;
}

}  // namespace lumvex::bench
