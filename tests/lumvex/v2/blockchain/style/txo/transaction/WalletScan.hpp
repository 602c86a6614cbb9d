#pragma once

// A wallet and the transactions a scan of it meets, for the tests of
// transactions and blocks.
//
// Alice's wallet output (outpoint 51..51:0, 10000) is spent by the first
// input of the payment, with a segwit witness (signature, key). The payment
// pays Bob by P2PKH (3000), Alice's change by P2WPKH (5000), Alice's P2PK
// key (1000), a P2SH hash the wallet watches (500) and a stranger (200);
// its second input spends an output the wallet does not know. The foreign
// transaction touches nothing of the wallet.
//
// The wallet patterns: the spent outpoint for inputs; for outputs Bob's and
// Alice's key hashes, Alice's public key, the watched script hash and one
// hash nothing pays.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "lumvex/base/Amount.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/crypto/Key.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/blockchain/style/txo/Outpoint.hpp"
#include "lumvex/blockchain/style/txo/Script.hpp"
#include "lumvex/blockchain/style/txo/transaction/Input.hpp"
#include "lumvex/blockchain/style/txo/transaction/Output.hpp"
#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/v2/blockchain/block/Transaction.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/Match.hpp"
#include "lumvex/v2/blockchain/style/txo/Pattern.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/OutputPrivate.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/input/InputPrivate.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/tx/TransactionPrivate.hpp"
#include "tests/lumvex/v2/blockchain/style/txo/transaction/FakeCrypto.hpp"

namespace lumvex::test
{
class WalletScan
{
public:
    using Key = blockchain::crypto::Key;
    using Subchain = blockchain::crypto::Subchain;
    using Outpoint = blockchain::style::txo::Outpoint;

    static auto account(char fill) -> base::identifier::Account
    {
        auto out = base::identifier::Account{};
        out.Assign(std::string(32u, fill));

        return out;
    }
    static auto identifier(char fill) -> base::Identifier
    {
        auto out = base::Identifier{};
        out.Assign(std::string(32u, fill));

        return out;
    }
    static auto nym(char fill) -> base::identifier::Nym
    {
        auto out = base::identifier::Nym{};
        out.Assign(std::string(32u, fill));

        return out;
    }
    static auto le32(std::uint32_t value) -> std::string
    {
        auto out = std::string(4u, '\0');

        for (auto i = 0u; i < 4u; ++i) {
            out[i] = static_cast<char>((value >> (8u * i)) & 0xffu);
        }

        return out;
    }
    static auto p2pkh(const std::string& hash) -> std::string
    {
        return std::string{"\x76\xa9\x14"} + hash + "\x88\xac";
    }
    static auto p2wpkh(const std::string& hash) -> std::string
    {
        return std::string{"\x00\x14", 2u} + hash;
    }
    static auto p2pk(const std::string& key) -> std::string
    {
        return std::string{"\x21"} + key + "\xac";
    }
    static auto p2sh(const std::string& hash) -> std::string
    {
        return std::string{"\xa9\x14"} + hash + "\x87";
    }
    static auto index(const Key& key) -> blockchain::block::ElementIndex
    {
        return blockchain::block::ElementIndex{
            key.Index(),
            blockchain::block::SubchainIndex{key.Subchain(), key.Account()}};
    }
    static auto element(std::string_view bytes) -> blockchain::block::Element
    {
        const auto* data = reinterpret_cast<const std::byte*>(bytes.data());

        return blockchain::block::Element{data, data + bytes.size()};
    }
    static auto output(
        std::uint32_t index,
        std::uint64_t value,
        const std::string& script) -> blockchain::style::txo::transaction::Output
    {
        return factory::BitcoinTransactionOutput(
            blockchain::Type::Bitcoin,
            index,
            base::Amount{static_cast<unsigned long long>(value)},
            factory::BitcoinScript(
                blockchain::Type::Bitcoin,
                script,
                blockchain::style::txo::script::Position::Output,
                true,
                false,
                {}),
            std::nullopt,
            {},
            {});
    }
    static auto input(
        const std::string& outpoint,
        std::vector<std::string> witness) -> blockchain::style::txo::transaction::Input
    {
        auto items = std::vector<base::ByteArray>{};

        for (const auto& item : witness) { items.emplace_back(ReadView{item}); }

        return factory::BitcoinTransactionInput(
            blockchain::Type::Bitcoin,
            outpoint,
            network::blockchain::txo::CompactSize{0u},
            {},
            le32(0xffffffffu),
            false,
            std::move(items),
            {});
    }
    static auto build(
        const api::Crypto& crypto,
        std::vector<blockchain::style::txo::transaction::Input> ins,
        std::vector<blockchain::style::txo::transaction::Output> outs)
        -> blockchain::Transaction
    {
        using Private = blockchain::style::txo::TransactionPrivate;
        auto inputs = Private::InputList{};
        auto outputs = Private::OutputList{};

        for (auto& in : ins) { inputs.emplace_back(std::move(in)); }

        for (auto& out : outs) { outputs.emplace_back(std::move(out)); }

        const auto version = std::array<std::byte, 4>{std::byte{2}};
        const auto locktime = std::array<std::byte, 4>{};

        return blockchain::Transaction{
            factory::BitcoinTransaction(
                crypto,
                blockchain::Type::Bitcoin,
                blockchain::Time{},
                version,
                locktime,
                true,
                std::move(inputs),
                std::move(outputs),
                {}),
            {}};
    }

    const base::identifier::Nym alice_nym_{nym('\x0a')};
    const base::identifier::Nym bob_nym_{nym('\x0b')};
    const base::identifier::Nym carol_nym_{nym('\x0c')};
    const std::string spent_outpoint_{std::string(32u, '\x51') + le32(0u)};
    const std::string other_outpoint_{std::string(32u, '\x52') + le32(1u)};
    const std::string bob_hash_{std::string(20u, '\xb0')};
    const std::string change_hash_{std::string(20u, '\xa1')};
    const std::string alice_key_{std::string{"\x02"} + std::string(32u, '\xa2')};
    const std::string watched_hash_{std::string(20u, '\xa3')};
    const std::string unpaid_hash_{std::string(20u, '\xa4')};
    const std::string stranger_hash_{std::string(20u, '\xee')};
    // Alice's key of the spent output.
    const Key spent_{account('\x01'), Subchain::External, 7u};
    const Key bob_{account('\x02'), Subchain::External, 0u};
    const Key change_{account('\x01'), Subchain::Internal, 1u};
    const Key alice_p2pk_{account('\x01'), Subchain::External, 2u};
    const Key watched_{account('\x01'), Subchain::External, 3u};
    const Key unpaid_{account('\x01'), Subchain::External, 4u};
    std::shared_ptr<FakeCrypto> crypto_{std::make_shared<FakeCrypto>()};
    blockchain::block::Patterns txos_{};
    blockchain::block::Patterns elements_{};

    // The wallet output the payment spends.
    auto SpentOutput() const -> blockchain::style::txo::transaction::Output
    {
        auto out = output(0u, 10000u, p2pkh(std::string(20u, '\xa0')));
        out.Internal().ForTestingOnlyAddKey(spent_);

        return out;
    }
    auto Payment(const api::Crypto& crypto) const -> blockchain::Transaction
    {
        const auto signature = std::string(71u, '\x30');

        return build(
            crypto,
            {input(spent_outpoint_, {signature, alice_key_}),
             input(other_outpoint_, {signature, std::string(33u, '\x03')})},
            {output(0u, 3000u, p2pkh(bob_hash_)),
             output(1u, 5000u, p2wpkh(change_hash_)),
             output(2u, 1000u, p2pk(alice_key_)),
             output(3u, 500u, p2sh(watched_hash_)),
             output(4u, 200u, p2pkh(stranger_hash_))});
    }
    auto Foreign(const api::Crypto& crypto) const -> blockchain::Transaction
    {
        return build(
            crypto,
            {input(std::string(32u, '\x53') + le32(2u), {})},
            {output(0u, 700u, p2pkh(std::string(20u, '\xef')))});
    }

    WalletScan()
    {
        txos_.emplace_back(index(spent_), element(spent_outpoint_));
        elements_.emplace_back(index(bob_), element(bob_hash_));
        elements_.emplace_back(index(change_), element(change_hash_));
        elements_.emplace_back(index(alice_p2pk_), element(alice_key_));
        elements_.emplace_back(index(watched_), element(watched_hash_));
        elements_.emplace_back(index(unpaid_), element(unpaid_hash_));

        for (const auto& [key, pub, hash] : {
                 std::tuple{bob_, std::string(33u, '\x04'), bob_hash_},
                 std::tuple{change_, std::string(33u, '\x05'), change_hash_},
                 std::tuple{alice_p2pk_, alice_key_, std::string(20u, '\x06')},
                 std::tuple{watched_, std::string(33u, '\x07'), watched_hash_},
                 std::tuple{unpaid_, std::string(33u, '\x08'), unpaid_hash_},
             }) {
            crypto_->Add(std::make_shared<FakeElement>(key, pub, hash));
        }

        for (const auto& key : {spent_, change_, alice_p2pk_, watched_, unpaid_}) {
            crypto_->owners_.emplace(key, alice_nym_);
        }

        crypto_->owners_.emplace(bob_, bob_nym_);
    }
};
}  // namespace lumvex::test
