// What the wallet asks of a transaction: the keys, nyms and contacts it
// touches, the balance change it brings a nym, the wallet patterns it
// holds while a block is scanned, the confirmation of those matches, and a
// readable dump. Each answer gathers the answers of the inputs, in order,
// then of the outputs, in order.

#include "lumvex/v2/blockchain/style/txo/transaction/tx/TransactionPrivate.hpp"

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "lumvex/api/session/Client.hpp"
#include "lumvex/api/session/client/Contacts.hpp"
#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/style/txo/Match.hpp"
#include "lumvex/v2/blockchain/style/txo/Pattern.hpp"
#include "lumvex/v2/blockchain/style/txo/block/HeaderPrivate.base.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/Input.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/Output.internal.hpp"

namespace lumvex::blockchain::style::txo
{
auto TransactionPrivate::AssociatedLocalNyms(
    const api::session::crypto::Blockchain& crypto,
    allocator_type alloc) const noexcept -> std::pmr::set<base::identifier::Nym>
{
    auto nyms = transaction::internal::Input::Nyms{};

    for (const auto& input : inputs_) {
        input.Internal().AssociatedLocalNyms(crypto, nyms);
    }

    for (const auto& output : outputs_) {
        output.Internal().AssociatedLocalNyms(crypto, nyms);
    }

    auto out = std::pmr::set<base::identifier::Nym>{alloc};

    try {
        out.insert(nyms.begin(), nyms.end());
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    return out;
}

auto TransactionPrivate::AssociatedRemoteContacts(
    const api::session::Client& client,
    const base::identifier::Nym& nym,
    allocator_type alloc) const noexcept -> std::pmr::set<base::Identifier>
{
    auto contacts = transaction::internal::Input::Contacts{};

    for (const auto& input : inputs_) {
        input.Internal().AssociatedRemoteContacts(client, contacts);
    }

    for (const auto& output : outputs_) {
        output.Internal().AssociatedRemoteContacts(client, contacts);
    }

    auto out = std::pmr::set<base::Identifier>{alloc};

    try {
        contacts.erase(client.Contacts().ContactID(nym));
        out.insert(contacts.begin(), contacts.end());
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    return out;
}

auto TransactionPrivate::ConfirmMatches(
    const util::Logger& log,
    const api::session::crypto::Blockchain& crypto,
    const blockchain::block::Matches& candidates,
    blockchain::block::ConfirmedMatches& out,
    util::alloc::Strategy alloc) noexcept -> void
{
    const auto& txid = ID();

    try {
        auto inputs = std::pmr::set<std::uint32_t>{out.get_allocator()};
        auto outputs = std::pmr::set<std::uint32_t>{out.get_allocator()};

        for (auto i = std::uint32_t{0}; i < inputs_.size(); ++i) {
            auto& input = inputs_[i].Internal();

            if (input.ConfirmMatches(log, crypto, candidates)) {
                log(LVX_LOC)("match found for input ")(std::to_string(i))(
                    " of transaction ")(txid.AsHex())
                    .Flush();
                inputs.emplace(i);
            }
        }

        for (auto i = std::uint32_t{0}; i < outputs_.size(); ++i) {
            auto& output = outputs_[i].Internal();

            if (output.ConfirmMatches(log, crypto, candidates, alloc)) {
                log(LVX_LOC)("match found for output ")(std::to_string(i))(
                    " of transaction ")(txid.AsHex())
                    .Flush();
                outputs.emplace(i);
            }
        }

        if (inputs.empty() && outputs.empty()) { return; }

        log(LVX_LOC)(std::to_string(inputs.size()))(" input matches and ")(
            std::to_string(outputs.size()))(" output matches in transaction ")(
            txid.AsHex())
            .Flush();
        RefreshContacts(crypto);

        if (out.contains(txid)) {
            util::LogAbort()(LVX_LOC)("assertion failure").Abort();
        }

        const auto resource = out.get_allocator();
        out.try_emplace(
            txid,
            std::move(inputs),
            std::move(outputs),
            blockchain::Transaction{clone(resource), resource});
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }
}

auto TransactionPrivate::FindMatches(
    const api::Session& api,
    filter::gcs::Type type,
    const blockchain::block::Patterns& txos,
    const blockchain::block::ParsedPatterns& elements,
    const util::Logger& log,
    blockchain::block::Matches& out,
    util::alloc::Strategy alloc) const noexcept -> void
{
    const auto& txid = ID();
    log(LVX_LOC)("processing transaction ")(txid.AsHex()).Flush();

    for (auto i = std::size_t{0}; i < inputs_.size(); ++i) {
        inputs_[i].Internal().FindMatches(
            api, txid, type, txos, i, log, out, alloc);
    }

    for (const auto& output : outputs_) {
        output.Internal().FindMatches(
            api, txid, type, elements, log, out, alloc);
    }
}

auto TransactionPrivate::FindMatches(
    const api::Session& api,
    filter::gcs::Type type,
    const blockchain::block::Patterns& txos,
    const blockchain::block::ParsedPatterns& elements,
    const util::Logger& log,
    util::alloc::Strategy alloc) const noexcept -> blockchain::block::Matches
{
    auto out = blockchain::block::Matches{alloc.result};
    FindMatches(api, type, txos, elements, log, out, alloc);

    try {
        blockchain::block::sort_unique(out);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    return out;
}

auto TransactionPrivate::IndexElements(
    const api::Session& api,
    allocator_type alloc) const noexcept -> blockchain::block::ElementHashes
{
    auto out = blockchain::block::ElementHashes{alloc};

    for (const auto& input : inputs_) {
        input.Internal().IndexElements(api, out);
    }

    for (const auto& output : outputs_) {
        output.Internal().IndexElements(api, out);
    }

    return out;
}

auto TransactionPrivate::NetBalanceChange(
    const api::session::crypto::Blockchain& crypto,
    const base::identifier::Nym& nym) const noexcept -> base::Amount
{
    const auto& log = util::LogTrace();
    const auto txid = ID().AsHex();

    try {
        log(LVX_LOC)("parsing transaction ")(txid)(
            " for balance change with respect to nym ")(nym.AsHex())
            .Flush();
        auto spent = base::Amount{};

        for (auto i = std::size_t{0}; i < inputs_.size(); ++i) {
            spent += inputs_[i].Internal().NetBalanceChange(crypto, nym, i, log);
        }

        auto received = base::Amount{};

        for (const auto& output : outputs_) {
            received += output.Internal().NetBalanceChange(crypto, nym, log);
        }

        const auto total = spent + received;
        log(LVX_LOC)(txid)(" total input contribution is ")(spent)(
            " and total output contribution is ")(received)(
            " for a net balance change of ")(total)
            .Flush();

        return total;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}

auto TransactionPrivate::Print(const api::Crypto& crypto) const noexcept
    -> std::string
{
    const auto out = Print(crypto, {});

    return std::string{out};
}

auto TransactionPrivate::Print(
    const api::Crypto& crypto,
    allocator_type alloc) const noexcept -> std::pmr::string
{
    auto out = std::pmr::string{alloc};

    try {
        out.append("  version: ").append(std::to_string(version_)).append("\n");
        // Each part under a line naming it, counted from 1.
        const auto parts = [&](std::string_view label, const auto& list) {
            const auto count = std::to_string(list.size());
            auto n = std::size_t{0};

            for (const auto& part : list) {
                out.append(label)
                    .append(std::to_string(++n))
                    .append(" of ")
                    .append(count)
                    .append("\n")
                    .append(part.Internal().Print(crypto));
            }
        };
        parts("  input ", inputs_);
        parts("  output ", outputs_);
        out.append("  locktime: ")
            .append(std::to_string(lock_time_))
            .append("\n");
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    return out;
}

auto TransactionPrivate::RefreshContacts(
    const api::session::crypto::Blockchain& crypto) noexcept -> void
{
    for (auto& input : inputs_) { input.Internal().RefreshContacts(crypto); }

    for (auto& output : outputs_) {
        output.Internal().RefreshContacts(crypto);
    }
}

auto TransactionPrivate::SetKeyData(const KeyData& data) noexcept -> void
{
    auto contacts = transaction::internal::Input::KeyData{};

    try {
        for (const auto& [key, association] : data) {
            contacts.emplace(
                key,
                std::make_pair(association.sender_, association.recipient_));
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return;
    }

    for (auto& input : inputs_) { input.Internal().SetKeyData(contacts); }

    for (auto& output : outputs_) { output.Internal().SetKeyData(contacts); }
}
}  // namespace lumvex::blockchain::style::txo
