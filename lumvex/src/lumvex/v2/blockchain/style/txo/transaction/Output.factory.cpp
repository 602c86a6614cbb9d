#include <lumvex/protobuf/BlockchainTransactionOutput.pb.h>

#include <exception>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "lumvex/api/Factory.hpp"
#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/OutputPrivate.hpp"

namespace lumvex::factory
{
namespace
{
using blockchain::style::txo::transaction::Output;
using blockchain::style::txo::transaction::OutputPrivate;
using blockchain::style::txo::transaction::output::Metadata;

auto make(util::alloc::Default alloc, auto&&... args) noexcept -> Output
{
    try {
        auto* imp = util::pmr::construct<OutputPrivate>(
            alloc, std::forward<decltype(args)>(args)..., alloc);

        return Output{
            util::pmr::unique_ptr<
                blockchain::style::txo::transaction::internal::Output>{imp},
            alloc};
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return Output{alloc};
    }
}
}  // namespace

auto BitcoinTransactionOutput(
    blockchain::Type chain,
    std::uint32_t index,
    const base::Amount& value,
    const blockchain::style::txo::Script& script,
    std::optional<blockchain::token::cashtoken::Value> cashtoken,
    const std::set<blockchain::crypto::Key>& keys,
    util::alloc::Default alloc) noexcept -> Output
{
    auto metadata = Metadata{};
    metadata.keys_ = keys;

    return make(
        alloc, chain, OutputPrivate::default_version_, index, value, script,
        std::move(cashtoken), std::move(metadata));
}

auto BitcoinTransactionOutput(
    blockchain::Type chain,
    std::uint32_t index,
    const base::Amount& value,
    std::uint64_t scriptLength,
    std::string_view script,
    std::optional<blockchain::token::cashtoken::Value> cashtoken,
    util::alloc::Default alloc) noexcept -> Output
{
    using blockchain::style::txo::script::Position;
    const auto length = network::blockchain::txo::CompactSize{scriptLength};
    auto metadata = Metadata{};
    metadata.size_ = 8u + length.Size() + length.Value();
    const auto parsed = factory::BitcoinScript(
        chain, script, Position::Output, true, false, {alloc, alloc});

    return make(
        alloc, chain, OutputPrivate::default_version_, index, value, parsed,
        std::move(cashtoken), std::move(metadata));
}

auto BitcoinTransactionOutput(
    const api::session::crypto::Blockchain& crypto,
    const api::Factory& factory,
    blockchain::Type chain,
    const protobuf::BlockchainTransactionOutput& in,
    util::alloc::Default alloc) noexcept -> Output
{
    using blockchain::crypto::Key;
    using blockchain::crypto::Subchain;
    using blockchain::style::txo::script::Position;

    try {
        const auto value = factory::AmountFromSerialized(in.value());
        auto metadata = Metadata{};
        auto outgoing =
            std::vector<std::pair<base::Identifier, base::Identifier>>{};

        for (const auto& record : in.key()) {
            const auto key =
                Key{factory.AccountIDFromBase58(record.subaccount()),
                    static_cast<Subchain>(record.subchain()), record.index()};

            if (Subchain::Outgoing == key.Subchain()) {
                util::LogError()(LVX_LOC)("invalid key detected in transaction")
                    .Flush();
                auto sender = crypto.SenderContact(key);
                auto recipient = crypto.RecipientContact(key);

                if (sender.empty() || recipient.empty()) {
                    // Stored data never ends the process: the key is
                    // dropped and the rest of the record is read.
                    util::LogError()(LVX_LOC)(
                        "outgoing key without its channel's contacts")
                        .Flush();

                    continue;
                }

                outgoing.emplace_back(std::move(sender), std::move(recipient));
            } else {
                metadata.keys_.emplace(key);
            }
        }

        const auto script = factory::BitcoinScript(
            chain, in.script(), Position::Output, true, false, {alloc, alloc});

        if (false == in.mined_block().empty()) {
            metadata.position_ = blockchain::block::Position{
                in.mined_height(), std::string_view{in.mined_block()}};
        }

        metadata.state_ = static_cast<blockchain::node::TxoState>(in.state());

        for (const auto tag : in.tag()) {
            metadata.tags_.emplace(static_cast<blockchain::node::TxoTag>(tag));
        }

        for (const auto& payer : in.payer()) {
            if (false == payer.empty()) { metadata.payer_.Assign(payer); }
        }

        for (const auto& payee : in.payee()) {
            if (false == payee.empty()) { metadata.payee_.Assign(payee); }
        }

        for (const auto& [payer, payee] : outgoing) {
            metadata.payer_ = payer;
            metadata.payee_ = payee;
        }

        return make(
            alloc, chain, in.version(), in.index(), value, script,
            blockchain::token::cashtoken::deserialize(in), std::move(metadata));
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return Output{alloc};
    }
}
}  // namespace lumvex::factory
