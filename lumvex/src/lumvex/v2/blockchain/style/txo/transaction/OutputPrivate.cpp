#include "lumvex/v2/blockchain/style/txo/transaction/OutputPrivate.hpp"

#include <lumvex/protobuf/BlockchainTransactionOutput.pb.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/blockchain/crypto/Element.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/display/Definition.hpp"
#include "lumvex/display/Maps.hpp"
#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/session/crypto/Blockchain.internal.hpp"
#include "lumvex/v2/base/Amount.internal.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "lumvex/v2/blockchain/style/txo/Match.hpp"
#include "lumvex/v2/blockchain/style/txo/Pattern.hpp"
#include "lumvex/v2/blockchain/style/txo/Script.internal.hpp"

namespace lumvex::blockchain::style::txo::transaction
{
namespace
{
using network::blockchain::txo::CompactSize;
using Subchain = crypto::Subchain;

constexpr auto amount_size_ = std::size_t{8};

auto is_outgoing(const crypto::Key& key) noexcept -> bool
{
    return Subchain::Outgoing == key.Subchain();
}

auto to_key(const block::Match& match) noexcept -> crypto::Key
{
    const auto& index = match.index_;

    return crypto::Key{
        index.subchain_.account_, index.subchain_.subchain_, index.index_};
}

auto print_key(const api::Crypto* crypto, const crypto::Key& key) -> std::string
{
    if (nullptr == crypto) {
        return std::string{crypto::print(key.Subchain())} + " / " +
               std::to_string(key.Index());
    }

    return key.Print(*crypto);
}
}  // namespace

OutputPrivate::OutputPrivate(
    blockchain::Type chain,
    std::uint32_t version,
    std::uint32_t index,
    const base::Amount& value,
    const txo::Script& script,
    std::optional<token::cashtoken::Value> cashtoken,
    output::Metadata&& metadata,
    allocator_type alloc) noexcept(false)
    : internal::Output(alloc)
    , chain_(chain)
    , serialize_version_(version)
    , index_(index)
    , value_(value)
    , script_(script, alloc)
    , cashtoken_(std::move(cashtoken))
    , cashtoken_view_(
          cashtoken_.has_value()
              ? std::optional<token::cashtoken::View>{cashtoken_->View()}
              : std::nullopt)
    , lock_()
    , metadata_(std::move(metadata))
{
    if (false == script_.IsValid()) {
        throw std::runtime_error{"Invalid output script"};
    }
}

OutputPrivate::OutputPrivate(
    const OutputPrivate& rhs,
    allocator_type alloc) noexcept(false)
    : internal::Output(rhs, alloc)
    , chain_(rhs.chain_)
    , serialize_version_(rhs.serialize_version_)
    , index_(rhs.index_)
    , value_(rhs.value_)
    , script_(rhs.script_, alloc)
    , cashtoken_(rhs.cashtoken_)
    , cashtoken_view_(
          cashtoken_.has_value()
              ? std::optional<token::cashtoken::View>{cashtoken_->View()}
              : std::nullopt)
    , lock_()
    , metadata_([&] {
        auto lock = std::shared_lock{rhs.lock_};

        return rhs.metadata_;
    }())
{
}

auto OutputPrivate::AddTag(node::TxoTag tag) noexcept -> void
{
    auto lock = std::unique_lock{lock_};
    metadata_.tags_.emplace(tag);
}

auto OutputPrivate::AssociatedLocalNyms(const CryptoAPI& crypto, Nyms& out)
    const noexcept -> void
{
    auto lock = std::shared_lock{lock_};

    for (const auto& key : metadata_.keys_) {
        const auto& owner = crypto.Owner(key);

        if (false == owner.empty()) { out.emplace(owner); }
    }
}

auto OutputPrivate::AssociatedRemoteContacts(
    const api::Session& api,
    Contacts& out) const noexcept -> void
{
    try {
        const auto& crypto = api.Crypto().Blockchain();
        const auto hashes = script_.Internal().LikelyPubkeyHashes(api.Crypto());

        for (const auto& hash : hashes) {
            for (const auto& contact : crypto.LookupContacts(hash.Bytes())) {
                out.emplace(contact);
            }
        }

        auto lock = std::shared_lock{lock_};

        if (false == metadata_.payee_.empty()) {
            out.emplace(metadata_.payee_);
        }

        if (false == metadata_.payer_.empty()) {
            out.emplace(metadata_.payer_);
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }
}

auto OutputPrivate::CalculateSize() const noexcept -> std::size_t
{
    auto lock = std::unique_lock{lock_};

    if (false == metadata_.size_.has_value()) {
        const auto payload = payload_size();
        metadata_.size_ = amount_size_ + CompactSize{payload}.Size() + payload;
    }

    return *metadata_.size_;
}

auto OutputPrivate::Cashtoken() const noexcept -> const token::cashtoken::View*
{
    if (cashtoken_view_.has_value()) { return &*cashtoken_view_; }

    return nullptr;
}

auto OutputPrivate::clone(allocator_type alloc) const noexcept(false)
    -> internal::Output*
{
    return util::pmr::construct<OutputPrivate>(alloc, *this, alloc);
}

auto OutputPrivate::ConfirmMatches(
    const util::Logger& log,
    const CryptoAPI& crypto,
    const block::Matches& candidates,
    util::alloc::Strategy) noexcept -> bool
{
    const auto pattern = script_.Type();

    for (const auto& match : candidates.outputs_) {
        const auto key = to_key(match);
        auto element = crypto::Element{};

        try {
            element = crypto.GetKey(key);
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)("no wallet element for a matched key: ")(
                e.what())
                .Flush();

            continue;
        }

        auto found = false;

        switch (pattern) {
        case script::Pattern::PayToMultisig: {
            const auto m = script_.M();
            const auto n = script_.N();

            if ((false == m.has_value()) || (false == n.has_value())) {
                util::LogError()(LVX_LOC)(
                    "multisig script without its key counts")
                    .Flush();

                break;
            }

            if ((1u != *m) || (3u != *n)) { break; }

            const auto publicKey = element.PublicKey();

            if (publicKey.empty()) {
                util::LogError()(LVX_LOC)("wallet element without a valid key")
                    .Flush();

                break;
            }

            found = (script_.MultisigPubkey(0) == publicKey);

            if (found) {
                log(LVX_LOC)(" found ")(std::to_string(*m))(" of ")(
                    std::to_string(*n))(" P2MS match")
                    .Flush();
            }
        } break;
        case script::Pattern::PayToPubkey: {
            const auto publicKey = element.PublicKey();

            if (publicKey.empty()) {
                util::LogError()(LVX_LOC)("wallet element without a valid key")
                    .Flush();

                break;
            }

            found = (script_.Pubkey() == publicKey);

            if (found) { log(LVX_LOC)("found P2PK match").Flush(); }
        } break;
        case script::Pattern::PayToPubkeyHash:
        case script::Pattern::PayToWitnessPubkeyHash: {
            const auto hash = script_.PubkeyHash();

            if (false == hash.has_value()) {
                util::LogError()(LVX_LOC)(
                    "key-hash script without its key hash")
                    .Flush();

                break;
            }

            found = (element.PubkeyHash().Bytes() == *hash);

            if (found) {
                log(LVX_LOC)(
                    (script::Pattern::PayToPubkeyHash == pattern)
                        ? "found P2PKH match"
                        : "found P2WPKH match")
                    .Flush();
            }
        } break;
        case script::Pattern::Custom:
        case script::Pattern::Coinbase:
        case script::Pattern::Empty:
        case script::Pattern::Malformed:
        case script::Pattern::NullData:
        case script::Pattern::Input:
        case script::Pattern::PayToScriptHash:
        case script::Pattern::PayToWitnessScriptHash:
        case script::Pattern::PayToTaproot: {
        }
        }

        if (false == found) { continue; }

        if (is_outgoing(key)) {
            set_channel_contacts(crypto, key);

            return false;
        }

        if (false == crypto.Confirm(key, match.txid_)) {
            util::LogError()(LVX_LOC)("failed to confirm a matched key")
                .Flush();

            return false;
        }

        auto lock = std::unique_lock{lock_};
        metadata_.keys_.emplace(key);

        return true;
    }

    return false;
}

auto OutputPrivate::ExtractElements(
    filter::gcs::Type type,
    const blockchain::transaction::Hash& txid,
    block::IndexedElements& out) const noexcept -> void
{
    try {
        const auto outpoint = Outpoint{txid, index_};
        script_.Internal().ExtractElements(type, true, outpoint, out);

        if ((filter::gcs::Type::ES == type) && cashtoken_.has_value()) {
            const auto& category = cashtoken_->category_;
            out.Add(
                std::string_view{
                    reinterpret_cast<const char*>(category.data()),
                    category.size()},
                true, outpoint);
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }
}

auto OutputPrivate::FindMatches(
    const api::Session& api,
    const blockchain::transaction::Hash& txid,
    filter::gcs::Type type,
    const block::ParsedPatterns& patterns,
    const util::Logger& log,
    block::Matches& out,
    util::alloc::Strategy alloc) const noexcept -> void
{
    try {
        auto elements = block::IndexedElements{alloc.work};
        ExtractElements(type, txid, elements);
        std::sort(
            elements.elements_.begin(), elements.elements_.end(),
            block::ElementLess{});
        const auto& crypto = api.Crypto().Blockchain();
        const auto* text = &api.Crypto();
        auto record = [&, this](const block::Match& match) {
            const auto key = to_key(match);
            log(LVX_LOC)("output ")(std::to_string(index_))(" of transaction ")(
                txid.AsHex())(" matches ")(print_key(text, key))
                .Flush();

            if (is_outgoing(key)) {
                set_channel_contacts(crypto, key);
            } else {
                log(LVX_LOC)("associated key ")(print_key(text, key))(
                    " with index ")(std::to_string(index_))
                    .Flush();
                auto lock = std::unique_lock{lock_};
                metadata_.keys_.emplace(key);
            }
        };
        block::internal::SetIntersection(
            txid, patterns, elements, record, out, alloc.result);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }
}

auto OutputPrivate::ForTestingOnlyAddKey(const crypto::Key& key) noexcept
    -> void
{
    auto lock = std::unique_lock{lock_};
    metadata_.keys_.emplace(key);
}

auto OutputPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto OutputPrivate::HasKeys() const noexcept -> bool
{
    auto lock = std::shared_lock{lock_};

    return false == metadata_.keys_.empty();
}

auto OutputPrivate::IndexElements(
    const api::Session& api,
    block::ElementHashes& out) const noexcept -> void
{
    try {
        for (const auto value : key_hashes(api)) { out.emplace(value); }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }
}

auto OutputPrivate::key_hashes(const api::Session& api) const noexcept(false)
    -> std::set<std::uint64_t>
{
    auto lock = std::unique_lock{lock_};
    auto& entry = metadata_.cache_[api.Instance()];

    if (entry.first.empty()) {
        auto hashes = block::ElementHashes{};
        script_.Internal().IndexElements(api, hashes);
        entry.first.insert(hashes.begin(), hashes.end());
        util::LogTrace()(LVX_LOC)(std::to_string(entry.first.size()))(
            " pubkey hashes found:")
            .Flush();

        for (const auto value : entry.first) {
            util::LogTrace()(LVX_LOC)("    * ")(std::to_string(value)).Flush();
        }
    }

    return entry.first;
}

auto OutputPrivate::Keys(Output::KeySet& out) const noexcept -> void
{
    auto lock = std::shared_lock{lock_};
    out.insert(metadata_.keys_.begin(), metadata_.keys_.end());
}

auto OutputPrivate::Keys(allocator_type alloc) const noexcept -> Output::KeySet
{
    auto out = Output::KeySet{alloc};
    Keys(out);

    return out;
}

auto OutputPrivate::MergeMetadata(
    const api::Crypto&,
    const internal::Output& rhs,
    const util::Logger& log) noexcept -> void
{
    if (this == std::addressof(rhs)) { return; }

    const auto keys = rhs.Keys(get_allocator());
    const auto payer = rhs.Payer();
    const auto payee = rhs.Payee();
    const auto position = rhs.MinedPosition();
    const auto state = rhs.State();
    const auto tags = rhs.Tags();
    auto lock = std::unique_lock{lock_};

    for (const auto& key : keys) {
        if (is_outgoing(key)) {
            util::LogError()(LVX_LOC)("discarding invalid key").Flush();

            continue;
        }

        metadata_.keys_.emplace(key);
    }

    if (metadata_.payer_.empty() || (false == payer.empty())) {
        metadata_.payer_ = payer;
        log(LVX_LOC)("setting payer for output ")(std::to_string(index_))(
            " to ")(payer.AsHex())
            .Flush();
    }

    if (metadata_.payee_.empty() || (false == payee.empty())) {
        metadata_.payee_ = payee;
        log(LVX_LOC)("setting payee for output ")(std::to_string(index_))(
            " to ")(payee.AsHex())
            .Flush();
    }

    metadata_.position_ = position;
    metadata_.state_ = state;
    metadata_.tags_.insert(tags.begin(), tags.end());
}

auto OutputPrivate::MinedPosition() const noexcept -> block::Position
{
    auto lock = std::shared_lock{lock_};

    return metadata_.position_;
}

auto OutputPrivate::NetBalanceChange(
    const CryptoAPI& crypto,
    const base::identifier::Nym& nym,
    const util::Logger& log) const noexcept -> base::Amount
{
    auto lock = std::shared_lock{lock_};

    for (const auto& key : metadata_.keys_) {
        // A key nobody owns does not make an empty nym its owner.
        if (const auto owner = crypto.Owner(key);
            (false == owner.empty()) && (owner == nym)) {
            log(LVX_LOC)("output ")(std::to_string(index_))(" contributes ")(
                value_)
                .Flush();

            return value_;
        }
    }

    log(LVX_LOC)("output ")(std::to_string(index_))(" contributes 0").Flush();

    return {};
}

auto OutputPrivate::Note(const CryptoAPI& crypto) const noexcept -> std::string
{
    const auto note = Note(crypto, {});

    return std::string{note};
}

auto OutputPrivate::Note(const CryptoAPI& crypto, allocator_type alloc)
    const noexcept -> std::pmr::string
{
    auto lock = std::shared_lock{lock_};

    for (const auto& key : metadata_.keys_) {
        try {
            auto label = crypto.GetKey(key).Label(alloc);

            if (false == label.empty()) { return label; }
        } catch (...) {
        }
    }

    return std::pmr::string{alloc};
}

auto OutputPrivate::Payee() const noexcept -> base::Identifier
{
    auto lock = std::shared_lock{lock_};

    return metadata_.payee_;
}

auto OutputPrivate::Payer() const noexcept -> base::Identifier
{
    auto lock = std::shared_lock{lock_};

    return metadata_.payer_;
}

auto OutputPrivate::Print(const api::Crypto& crypto) const noexcept
    -> std::string
{
    const auto out = Print(crypto, {});

    return std::string{out};
}

auto OutputPrivate::Print(const api::Crypto& crypto, allocator_type alloc)
    const noexcept -> std::pmr::string
{
    auto out = std::pmr::string{alloc};

    try {
        out.append("    value: ");
        out.append(blockchain::GetDefinition(chain_).Format(value_));
        out.append("\n    script: \n");
        out.append(script_.Print());
        out.append("    associated keys: \n");
        auto lock = std::shared_lock{lock_};

        for (const auto& key : metadata_.keys_) {
            out.append("        * ");
            out.append(key.Print(crypto));
            out.append("\n");
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    return out;
}

auto OutputPrivate::payload_size() const noexcept -> std::size_t
{
    const auto prefix = cashtoken_.has_value() ? cashtoken_->Bytes() : 0u;

    return prefix + script_.CalculateSize();
}

auto OutputPrivate::RefreshContacts(const CryptoAPI& crypto) noexcept -> void
{
    const auto keys = Keys(get_allocator());
    auto data = KeyData{};

    for (const auto& key : keys) {
        data.try_emplace(
            key, crypto.SenderContact(key), crypto.RecipientContact(key));
    }

    SetKeyData(data);
}

auto OutputPrivate::script_hash(const api::Session& api) const noexcept(false)
    -> std::optional<std::uint64_t>
{
    auto lock = std::unique_lock{lock_};
    const auto instance = api.Instance();
    auto& entry = metadata_.cache_[instance];

    if (false == metadata_.script_hash_cached_.contains(instance)) {
        if (const auto hash = script_.ScriptHash(); hash.has_value()) {
            entry.second =
                api.Crypto().Blockchain().Internal()->IndexItem(*hash);
        }

        metadata_.script_hash_cached_.emplace(instance);
    }

    return entry.second;
}

auto OutputPrivate::Serialize(Writer&& destination) const noexcept
    -> std::optional<std::size_t>
{
    try {
        const auto size = CalculateSize();
        auto buf = util::reserve(std::move(destination), size, "output");

        if (false ==
            value_.Internal().SerializeBitcoin(buf.Write(amount_size_))) {
            throw std::runtime_error{"failed to serialize amount"};
        }

        util::serialize_compact_size(payload_size(), buf, "script size");

        if (cashtoken_.has_value()) {
            cashtoken_->Serialize(buf.Write(cashtoken_->Bytes()));
        }

        if (false == script_.Serialize(buf.Write(script_.CalculateSize()))) {
            throw std::runtime_error{"failed to serialize script"};
        }

        util::check_finished(buf);

        return size;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return std::nullopt;
    }
}

auto OutputPrivate::Serialize(
    const api::Session& api,
    protobuf::BlockchainTransactionOutput& out) const noexcept -> bool
{
    try {
        out.set_version(std::max(serialize_version_, default_version_));
        out.set_index(index_);
        auto value = std::string{};

        if (false == value_.Serialize(util::writer(value))) { return false; }

        out.set_value(value);
        auto script = std::string{};

        if (false == script_.Serialize(util::writer(script))) { return false; }

        out.set_script(script);
        const auto& crypto = api.Crypto().Blockchain();
        const auto claim = contract::UnitToClaim(blockchain_to_unit(chain_));
        const auto pubkeyHashes = key_hashes(api);
        const auto scriptHash = script_hash(api);
        auto lock = std::shared_lock{lock_};

        for (const auto& key : metadata_.keys_) {
            auto& record = *out.add_key();
            record.set_version(1);
            record.set_chain(static_cast<protobuf::ContactItemType>(claim));
            record.set_nym(crypto.Owner(key).AsBase58(api.Crypto()));
            record.set_subaccount(key.Account().AsBase58(api.Crypto()));
            record.set_subchain(static_cast<std::uint32_t>(key.Subchain()));
            record.set_index(key.Index());
        }

        for (const auto hash : pubkeyHashes) { out.add_pubkey_hash(hash); }

        if (scriptHash.has_value()) { out.set_script_hash(*scriptHash); }

        out.set_indexed(true);

        if (false == metadata_.payer_.empty()) {
            out.add_payer(std::string{metadata_.payer_.Bytes()});
        }

        if (false == metadata_.payee_.empty()) {
            out.add_payee(std::string{metadata_.payee_.Bytes()});
        }

        if (0 <= metadata_.position_.height_) {
            out.set_mined_height(metadata_.position_.height_);
            out.set_mined_block(std::string{metadata_.position_.hash_.Bytes()});
        }

        if (node::TxoState::Error != metadata_.state_) {
            out.set_state(static_cast<std::uint32_t>(metadata_.state_));
        }

        for (const auto tag : metadata_.tags_) {
            out.add_tag(static_cast<std::uint32_t>(tag));
        }

        if (cashtoken_.has_value()) { cashtoken_->Serialize(out); }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto OutputPrivate::set_channel_contacts(
    const CryptoAPI& crypto,
    const crypto::Key& key) const noexcept -> void
{
    const auto sender = crypto.SenderContact(key);
    const auto recipient = crypto.RecipientContact(key);

    if (sender.empty() || recipient.empty()) {
        util::LogError()(LVX_LOC)("outgoing key without its channel's contacts")
            .Flush();

        return;
    }

    auto lock = std::unique_lock{lock_};
    metadata_.payer_ = sender;
    metadata_.payee_ = recipient;
}

auto OutputPrivate::SetKeyData(const KeyData& data) noexcept -> void
{
    auto lock = std::unique_lock{lock_};
    auto& meta = metadata_;

    for (const auto& key : meta.keys_) {
        if ((false == meta.payer_.empty()) && (false == meta.payee_.empty())) {
            break;
        }

        if (const auto i = data.find(key); data.end() != i) {
            const auto& [sender, recipient] = i->second;

            if (meta.payer_.empty() && (false == sender.empty())) {
                meta.payer_ = sender;
            }

            if (meta.payee_.empty() && (false == recipient.empty())) {
                meta.payee_ = recipient;
            }
        }
    }
}

auto OutputPrivate::SetMinedPosition(const block::Position& pos) noexcept
    -> void
{
    auto lock = std::unique_lock{lock_};
    metadata_.position_ = pos;
}

auto OutputPrivate::SetPayee(const base::Identifier& contact) noexcept -> void
{
    auto lock = std::unique_lock{lock_};
    metadata_.payee_ = contact;
}

auto OutputPrivate::SetPayer(const base::Identifier& contact) noexcept -> void
{
    auto lock = std::unique_lock{lock_};
    metadata_.payer_ = contact;
}

auto OutputPrivate::SetState(node::TxoState state) noexcept -> void
{
    auto lock = std::unique_lock{lock_};
    metadata_.state_ = state;
}

auto OutputPrivate::SigningSubscript(allocator_type alloc) const noexcept
    -> txo::Script
{
    try {
        return script_.Internal().SigningSubscript(chain_, alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return txo::Script{alloc};
    }
}

auto OutputPrivate::State() const noexcept -> node::TxoState
{
    auto lock = std::shared_lock{lock_};

    return metadata_.state_;
}

auto OutputPrivate::Tags() const noexcept -> internal::Output::TagSet
{
    auto lock = std::shared_lock{lock_};

    return metadata_.tags_;
}

OutputPrivate::~OutputPrivate() = default;
}  // namespace lumvex::blockchain::style::txo::transaction
