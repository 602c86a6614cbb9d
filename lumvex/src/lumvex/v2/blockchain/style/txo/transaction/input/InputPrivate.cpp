#include "lumvex/v2/blockchain/style/txo/transaction/input/InputPrivate.hpp"

#include <lumvex/protobuf/BlockchainTransactionInput.pb.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <optional>
#include <utility>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/display/Definition.hpp"
#include "lumvex/display/Maps.hpp"
#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/session/crypto/Blockchain.internal.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "lumvex/v2/blockchain/style/txo/Match.hpp"
#include "lumvex/v2/blockchain/style/txo/Script.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/Output.internal.hpp"
// Last: its namespace style::txo::block would hide blockchain::block
// in the declarations above.
#include "lumvex/v2/blockchain/style/txo/block/Functions.hpp"

namespace lumvex::blockchain::style::txo::transaction
{
namespace
{
using network::blockchain::txo::CompactSize;

constexpr auto outpoint_size_ = Outpoint::size_;
constexpr auto sequence_size_ = std::size_t{4};
constexpr auto normalized_size_ = outpoint_size_ + 1u + sequence_size_;

auto check(const txo::Script& script, const base::ByteArray& coinbase) noexcept(
    false) -> void
{
    if (false == script.IsValid()) {
        throw std::runtime_error{"Invalid input script"};
    }

    if ((false == coinbase.empty()) && (false == script.get().empty())) {
        throw std::runtime_error{"Input has both script and coinbase"};
    }
}

auto coinbase_script(
    blockchain::Type chain,
    util::alloc::Default alloc) noexcept(false) -> txo::Script
{
    return factory::BitcoinScript(
        chain, std::span<script::Element>{}, script::Position::Coinbase,
        {alloc, alloc});
}

auto to_hex(std::string_view bytes) noexcept(false) -> std::string
{
    static constexpr auto digits = std::string_view{"0123456789abcdef"};
    auto out = std::string{};
    out.reserve(bytes.size() * 2u);

    for (const auto c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        out.push_back(digits[byte >> 4u]);
        out.push_back(digits[byte & 0x0fu]);
    }

    return out;
}

// The coinbase data as text: a leading height push of 1 to 4 bytes is
// read as a number, anything else is shown in hex.
auto coinbase_text(std::string_view data) noexcept(false) -> std::string
{
    if (data.empty()) { return {}; }

    const auto n = static_cast<std::size_t>(static_cast<std::uint8_t>(data[0]));

    if ((n >= 1u) && (n <= 4u) && (data.size() > n)) {
        auto value = std::uint32_t{0};

        for (auto i = std::size_t{0}; i < n; ++i) {
            value |= std::uint32_t{static_cast<std::uint8_t>(data[1u + i])}
                     << (8u * i);
        }

        auto height = std::int64_t{value};
        const auto bits = 8u * n;

        if ((bits < 32u) &&
            (0u != (value & (std::uint32_t{1} << (bits - 1u))))) {
            height -= std::int64_t{1} << bits;
        } else if ((32u == bits) && (0u != (value & 0x80000000u))) {
            height = static_cast<std::int32_t>(value);
        }

        return "      height: " + std::to_string(height) + " " +
               std::string{data.substr(1u + n)};
    }

    return "      hex: " + to_hex(data);
}

// The bytes of a length prefix and of what it counts.
auto total(std::size_t length) noexcept -> std::size_t
{
    return CompactSize{length}.Size() + length;
}

auto to_key(const blockchain::block::Match& match) noexcept -> crypto::Key
{
    const auto& index = match.index_;

    return crypto::Key{
        index.subchain_.account_, index.subchain_.subchain_, index.index_};
}
}  // namespace

InputPrivate::InputPrivate(
    blockchain::Type chain,
    std::uint32_t sequence,
    const Outpoint& previous,
    Witnesses witness,
    const txo::Script& script,
    base::ByteArray coinbase,
    std::uint32_t version,
    std::optional<std::size_t> size,
    std::set<crypto::Key> keys,
    const transaction::Output& spends,
    allocator_type alloc) noexcept(false)
    : internal::Input(alloc)
    , chain_(chain)
    , serialize_version_(version)
    , previous_(previous)
    , witness_(std::move(witness))
    , script_(script, alloc)
    , coinbase_(std::move(coinbase))
    , sequence_(sequence)
    , lock_()
    , metadata_()
{
    check(script_, coinbase_);
    metadata_.previous_ = spends;
    metadata_.size_ = size;
    metadata_.keys_ = std::move(keys);
}

InputPrivate::InputPrivate(
    blockchain::Type chain,
    std::uint32_t sequence,
    const Outpoint& previous,
    Witnesses witness,
    base::ByteArray coinbase,
    std::uint32_t version,
    const transaction::Output& spends,
    std::optional<std::size_t> size,
    allocator_type alloc) noexcept(false)
    : InputPrivate(
          chain,
          sequence,
          previous,
          std::move(witness),
          coinbase_script(chain, alloc),
          std::move(coinbase),
          version,
          size,
          {},
          spends,
          alloc)
{
}

InputPrivate::InputPrivate(
    const InputPrivate& rhs,
    const txo::Script& script,
    allocator_type alloc) noexcept(false)
    : internal::Input(rhs, alloc)
    , chain_(rhs.chain_)
    , serialize_version_(rhs.serialize_version_)
    , previous_(rhs.previous_)
    , witness_(rhs.witness_)
    , script_(script, alloc)
    , coinbase_(rhs.coinbase_)
    , sequence_(rhs.sequence_)
    , lock_()
    , metadata_([&] {
        auto lock = std::lock_guard{rhs.lock_};

        return rhs.metadata_;
    }())
{
}

auto InputPrivate::AddMultisigSignatures(Signatures signatures) noexcept -> bool
{
    try {
        auto elements = std::vector<script::Element>{};
        elements.emplace_back(txo::block::Opcode(script::OP::ZERO));

        for (const auto& [signature, pubkey] : signatures) {
            if (signature.empty()) { return false; }

            elements.emplace_back(txo::block::PushData(signature));
        }

        return set_script(elements);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto InputPrivate::AddSignatures(Signatures signatures) noexcept -> bool
{
    try {
        if (witness_.empty()) {
            auto elements = std::vector<script::Element>{};

            for (const auto& [signature, pubkey] : signatures) {
                if (signature.empty()) { return false; }

                elements.emplace_back(txo::block::PushData(signature));

                if (false == pubkey.empty()) {
                    elements.emplace_back(txo::block::PushData(pubkey));
                }
            }

            return set_script(elements);
        }

        witness_.clear();

        for (const auto& [signature, pubkey] : signatures) {
            if (signature.empty() || pubkey.empty()) { return false; }

            witness_.emplace_back(signature);
            witness_.emplace_back(pubkey);
        }

        auto lock = std::lock_guard{lock_};
        metadata_.ResetSize();

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto InputPrivate::set_script(std::vector<script::Element>& elements) noexcept(
    false) -> bool
{
    script_ = factory::BitcoinScript(
        chain_, elements, script::Position::Input,
        {get_allocator(), get_allocator()});
    auto lock = std::lock_guard{lock_};
    metadata_.ResetSize();

    return script_.IsValid();
}

auto InputPrivate::AssociatedLocalNyms(const CryptoAPI& crypto, Nyms& out)
    const noexcept -> void
{
    auto lock = std::lock_guard{lock_};

    for (const auto& key : metadata_.keys_) {
        if (auto owner = crypto.Owner(key); false == owner.empty()) {
            out.emplace(std::move(owner));
        }
    }
}

auto InputPrivate::AssociatedRemoteContacts(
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

        auto lock = std::lock_guard{lock_};

        if (false == metadata_.payer_.empty()) {
            out.emplace(metadata_.payer_);
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }
}

auto InputPrivate::AssociatePreviousOutput(
    const transaction::Output& output) noexcept -> bool
{
    auto lock = std::lock_guard{lock_};
    const auto keys = output.Keys(get_allocator());

    if (keys.empty()) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    metadata_.previous_ = output;
    metadata_.keys_.insert(keys.begin(), keys.end());

    return metadata_.previous_.IsValid();
}

auto InputPrivate::AuxWork() const noexcept -> std::string_view
{
    // Namecoin's merged-mining header: the root follows fa be 6d 6d, and a
    // coinbase with two such headers is refused. Without a header the root
    // is taken from 40 bytes before the end.
    static constexpr auto marker = std::string_view{"\xfa\xbe\x6d\x6d"};
    static constexpr auto commitment = std::size_t{32};
    static constexpr auto tail = std::size_t{40};
    const auto data = Coinbase();
    util::LogInsane()(LVX_LOC)("parsing coinbase: ")(to_hex(data)).Flush();
    const auto found = data.find(marker);
    auto out = std::string_view{};

    if (std::string_view::npos == found) {
        if (data.size() >= tail) {
            out = data.substr(data.size() - tail, commitment);
        }
    } else if (const auto start = found + marker.size();
               std::string_view::npos != data.find(marker, start)) {
        util::LogInsane()(LVX_LOC)("multiple merged mining headers in coinbase")
            .Flush();

        return {};
    } else if (data.size() - start >= tail) {
        out = data.substr(start, commitment);
    }

    if (out.empty()) {
        util::LogInsane()(LVX_LOC)("unable to locate auxpow commitment")
            .Flush();

        return {};
    }

    util::LogInsane()(LVX_LOC)("found auxpow commitment: ")(to_hex(out))
        .Flush();

    return out;
}

auto InputPrivate::CalculateSize(bool normalized) const noexcept -> std::size_t
{
    auto lock = std::lock_guard{lock_};

    return size(normalized);
}

auto InputPrivate::clone(allocator_type alloc) const noexcept(false)
    -> internal::Input*
{
    return util::pmr::construct<InputPrivate>(alloc, *this, script_, alloc);
}

auto InputPrivate::Coinbase() const noexcept -> std::string_view
{
    return coinbase_.Bytes();
}

auto InputPrivate::ConfirmMatches(
    const util::Logger& log,
    const CryptoAPI&,
    const blockchain::block::Matches& candidates) noexcept -> bool
{
    auto lock = std::lock_guard{lock_};

    for (const auto& match : candidates.inputs_) {
        const auto key = to_key(match);

        if (crypto::Subchain::Outgoing == key.Subchain()) {
            // A spend of an output owed to a payment-code recipient can only
            // come from a damaged store; it never belongs to this wallet.
            util::LogError()(LVX_LOC)(
                "critical database error: outputs owed by a payment code "
                "recipient were recorded as spendable by the sender")
                .Flush();

            continue;
        }

        if (match.outpoint_ == previous_) {
            log(LVX_LOC)("found spend of previous output ")(previous_.Str())
                .Flush();
            metadata_.keys_.emplace(key);

            return true;
        }
    }

    return false;
}

auto InputPrivate::ExtractElements(
    filter::gcs::Type type,
    blockchain::block::IndexedElements& out) const noexcept -> void
{
    using enum filter::gcs::Type;

    try {
        if (script::Position::Coinbase == script_.Role()) { return; }

        if (ES == type) {
            util::LogTrace()(LVX_LOC)("processing input script").Flush();
            script_.Internal().ExtractElements(type, false, previous_, out);

            for (const auto& item : witness_) {
                switch (item.size()) {
                case 20u:
                case 32u:
                case 33u: {
                    out.Add(item.Bytes(), false, previous_);
                } break;
                default: {
                }
                }
            }

            if (false == witness_.empty()) {
                const auto elements = script_.get();
                const auto empty = elements.empty();
                const auto program = (2u == elements.size()) &&
                                     (script::OP::ZERO == elements[0].opcode) &&
                                     elements[1].data.has_value() &&
                                     ((20u == elements[1].data->size()) ||
                                      (32u == elements[1].data->size()));

                if (empty || program) {
                    const auto redeem = factory::BitcoinScript(
                        chain_, witness_.back().Bytes(),
                        script::Position::Redeem, true, true,
                        {get_allocator(), get_allocator()});

                    if (redeem.IsValid()) {
                        redeem.Internal().ExtractElements(
                            type, false, previous_, out);
                    } else if (program) {
                        util::LogError()(LVX_LOC)("Invalid redeem script")
                            .Flush();
                    }
                }
            }
        } else if (Basic_BCHVariant != type) {
            util::LogTrace()(LVX_LOC)("skipping input").Flush();

            return;
        }

        util::LogTrace()(LVX_LOC)("processing consumed outpoint").Flush();
        out.Add(previous_.Bytes(), false, previous_);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }
}

auto InputPrivate::FindMatches(
    const api::Session&,
    const blockchain::transaction::Hash& txid,
    filter::gcs::Type,
    const blockchain::block::Patterns& txos,
    std::size_t index,
    const util::Logger& log,
    blockchain::block::Matches& out,
    util::alloc::Strategy) const noexcept -> void
{
    try {
        const auto outpoint = previous_.Bytes();

        for (const auto& pattern : txos) {
            const auto& data = pattern.data_;
            const auto bytes = std::string_view{
                reinterpret_cast<const char*>(data.data()), data.size()};

            if (bytes != outpoint) { continue; }

            out.inputs_.emplace_back(txid, previous_, pattern.index_);
            {
                auto lock = std::lock_guard{lock_};
                const auto& sub = pattern.index_.subchain_;
                metadata_.keys_.emplace(
                    sub.account_, sub.subchain_, pattern.index_.index_);
            }
            log(LVX_LOC)("input ")(std::to_string(index))(" of transaction ")(
                txid.AsHex())(" spends ")(previous_.Str())
                .Flush();
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }
}

auto InputPrivate::GetBytes(std::size_t& base, std::size_t& witness)
    const noexcept -> void
{
    base += outpoint_size_ + total(payload_size()) + sequence_size_;
    witness += CompactSize{witness_.size()}.Size();

    for (const auto& item : witness_) { witness += total(item.size()); }
}

auto InputPrivate::IndexElements(
    const api::Session& api,
    blockchain::block::ElementHashes& out) const noexcept -> void
{
    try {
        auto copy = std::set<std::uint64_t>{};
        {
            auto lock = std::lock_guard{lock_};

            if (false == metadata_.pubkey_hashes_.has_value()) {
                auto hashes = blockchain::block::ElementHashes{};
                script_.Internal().IndexElements(api, hashes);
                metadata_.pubkey_hashes_.emplace(hashes.begin(), hashes.end());
            }

            copy = *metadata_.pubkey_hashes_;
        }
        out.insert(copy.begin(), copy.end());
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }
}

auto InputPrivate::Keys(KeySet& out) const noexcept -> void
{
    auto lock = std::lock_guard{lock_};
    out.insert(metadata_.keys_.begin(), metadata_.keys_.end());
}

auto InputPrivate::Keys(allocator_type alloc) const noexcept -> KeySet
{
    auto out = KeySet{alloc};
    Keys(out);

    return out;
}

auto InputPrivate::MergeMetadata(
    const api::Crypto& crypto,
    const internal::Input& rhs,
    std::size_t index,
    const util::Logger& log) noexcept -> void
{
    const auto number = std::to_string(index);
    // What the other copy knows is read before this input's lock is taken,
    // so that two copies merging each other at once never wait for each
    // other.
    auto other = std::optional<transaction::Output>{};

    try {
        other.emplace(rhs.Spends());
        log(LVX_LOC)("previous output for input ")(number)(" instantiated")
            .Flush();
    } catch (...) {
        log(LVX_LOC)("failed to instantiate previous output for input ")(number)
            .Flush();
    }

    const auto theirs = rhs.Keys(get_allocator());
    auto lock = std::lock_guard{lock_};

    if (other.has_value()) {
        if (metadata_.previous_.IsValid()) {
            metadata_.previous_.Internal().MergeMetadata(
                crypto, other->Internal(), log);
        } else {
            metadata_.previous_ = std::move(*other);
        }
    }

    if (metadata_.previous_.IsValid()) {
        const auto keys = metadata_.previous_.Keys(get_allocator());
        metadata_.keys_.insert(keys.begin(), keys.end());
    }

    for (const auto& key : theirs) {
        if (metadata_.keys_.contains(key)) {
            log(LVX_LOC)("input ")(number)(" is already associated with ")(
                key.Print(crypto))
                .Flush();
        } else {
            log(LVX_LOC)("adding key ")(key.Print(crypto))(" to input ")(number)
                .Flush();
            metadata_.keys_.emplace(key);
        }
    }
}

auto InputPrivate::NetBalanceChange(
    const CryptoAPI& crypto,
    const base::identifier::Nym& nym,
    std::size_t index,
    const util::Logger& log) const noexcept -> base::Amount
{
    const auto number = std::to_string(index);
    auto lock = std::lock_guard{lock_};

    if (false == metadata_.previous_.IsValid()) {
        log(LVX_LOC)("previous output data for input ")(
            number)(" is missing, possibly because the input is not known to "
                    "belong "
                    "to any nym in this wallet")
            .Flush();

        return {};
    }

    for (const auto& key : metadata_.keys_) {
        if (crypto.Owner(key) == nym) {
            const auto amount = -metadata_.previous_.Value();
            log(LVX_LOC)("input ")(number)(" contributes ")(amount).Flush();

            return amount;
        }

        log(LVX_LOC)("input ")(number)(" belongs to a different nym").Flush();
    }

    if (metadata_.keys_.empty()) {
        log(LVX_LOC)("no keys are associated with input ")(
            number)(" even though the previous output data is present")
            .Flush();
    }

    return {};
}

auto InputPrivate::payload_size() const noexcept -> std::size_t
{
    return coinbase_.empty() ? script_.CalculateSize() : coinbase_.size();
}

auto InputPrivate::PreviousOutput() const noexcept -> const Outpoint&
{
    return previous_;
}

auto InputPrivate::Print(const api::Crypto& crypto) const noexcept
    -> std::string
{
    const auto out = Print(crypto, {});

    return std::string{out};
}

auto InputPrivate::Print(const api::Crypto& crypto, allocator_type alloc)
    const noexcept -> std::pmr::string
{
    auto out = std::pmr::string{alloc};

    try {
        out.append("    outpoint: ").append(previous_.Str()).append("\n");
        const auto count = std::to_string(witness_.size());
        auto n = std::size_t{0};

        for (const auto& item : witness_) {
            out.append("    witness ")
                .append(std::to_string(++n))
                .append(" of ")
                .append(count)
                .append("\n      ")
                .append(item.AsHex())
                .append("\n");
        }

        if (script::Position::Coinbase == script_.Role()) {
            out.append("    coinbase: \n")
                .append(coinbase_text(Coinbase()))
                .append("\n");
        } else {
            out.append("    script: \n").append(script_.Print());
        }

        out.append("    sequence: ")
            .append(std::to_string(sequence_))
            .append("\n    value of consumed output: ");
        auto lock = std::lock_guard{lock_};

        if (metadata_.previous_.IsValid()) {
            out.append(blockchain::GetDefinition(chain_).Format(
                metadata_.previous_.Value()));
        } else {
            out.append("unknown");
        }

        out.append("\n    associated keys: \n");

        for (const auto& key : metadata_.keys_) {
            out.append("        * ").append(key.Print(crypto)).append("\n");
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    return out;
}

auto InputPrivate::RefreshContacts(const CryptoAPI& crypto) noexcept -> void
{
    auto data = KeyData{};

    for (const auto& key : Keys(get_allocator())) {
        data.emplace(
            key, std::make_pair(
                     crypto.SenderContact(key), crypto.RecipientContact(key)));
    }

    SetKeyData(data);
}

auto InputPrivate::ReplaceScript() noexcept -> bool
{
    try {
        auto subscript = [&] {
            auto lock = std::lock_guard{lock_};

            if (false == metadata_.previous_.IsValid()) {
                throw std::runtime_error{"previous output missing"};
            }

            return metadata_.previous_.Internal().SigningSubscript(
                get_allocator());
        }();

        if (false == subscript.IsValid()) {
            throw std::runtime_error{"Failed to obtain signing subscript"};
        }

        script_ = std::move(subscript);
        auto lock = std::lock_guard{lock_};
        metadata_.ResetSize();

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto InputPrivate::Script() const noexcept -> const txo::Script&
{
    return script_;
}

auto InputPrivate::Sequence() const noexcept -> std::uint32_t
{
    return sequence_;
}

auto InputPrivate::serialize(Writer&& destination, bool normalized)
    const noexcept -> std::optional<std::size_t>
{
    try {
        const auto total = CalculateSize(normalized);
        auto buf = util::reserve(std::move(destination), total, "input");
        util::copy(previous_.Bytes(), buf, "previous output");
        const auto payload = normalized ? std::size_t{0} : payload_size();
        util::serialize_compact_size(payload, buf, "script size");

        if (false == normalized) {
            if (coinbase_.empty()) {
                if (false == script_.Serialize(buf.Write(payload))) {
                    throw std::runtime_error{"failed to serialize script"};
                }
            } else {
                util::copy(coinbase_.Bytes(), buf, "coinbase");
            }
        }

        const auto sequence = std::array<char, sequence_size_>{
            static_cast<char>(sequence_ & 0xffu),
            static_cast<char>((sequence_ >> 8u) & 0xffu),
            static_cast<char>((sequence_ >> 16u) & 0xffu),
            static_cast<char>((sequence_ >> 24u) & 0xffu)};
        util::copy(
            std::string_view{sequence.data(), sequence.size()}, buf,
            "sequence");
        util::check_finished(buf);

        return total;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return std::nullopt;
    }
}

auto InputPrivate::Serialize(Writer&& out) const noexcept
    -> std::optional<std::size_t>
{
    return serialize(std::move(out), false);
}

auto InputPrivate::Serialize(
    const api::Session& api,
    std::uint32_t index,
    protobuf::BlockchainTransactionInput& out) const noexcept -> bool
{
    try {
        out.set_version(std::max(serialize_version_, default_version_));
        out.set_index(index);

        if (coinbase_.empty()) {
            auto script = std::string{};

            if (false == script_.Serialize(util::writer(script))) {
                return false;
            }

            out.set_script(script);
        } else {
            out.set_script(std::string{coinbase_.Bytes()});
        }

        out.set_sequence(sequence_);
        auto& previous = *out.mutable_previous();
        previous.set_version(1);
        previous.set_txid(std::string{previous_.Txid()});
        previous.set_index(previous_.Index());

        if (false == witness_.empty()) {
            auto& witness = *out.mutable_witness();
            witness.set_version(1);

            for (const auto& item : witness_) {
                witness.add_item(std::string{item.Bytes()});
            }
        }

        const auto& crypto = api.Crypto().Blockchain();
        const auto claim = contract::UnitToClaim(blockchain_to_unit(chain_));
        auto lock = std::lock_guard{lock_};

        for (const auto& key : metadata_.keys_) {
            auto& record = *out.add_key();
            record.set_version(1);
            record.set_chain(static_cast<protobuf::ContactItemType>(claim));
            record.set_nym(crypto.Owner(key).AsBase58(api.Crypto()));
            record.set_subaccount(key.Account().AsBase58(api.Crypto()));
            record.set_subchain(static_cast<std::uint32_t>(key.Subchain()));
            record.set_index(key.Index());
        }

        if (false == metadata_.pubkey_hashes_.has_value()) {
            auto hashes = blockchain::block::ElementHashes{};
            script_.Internal().IndexElements(api, hashes);
            metadata_.pubkey_hashes_.emplace(hashes.begin(), hashes.end());
        }

        for (const auto value : *metadata_.pubkey_hashes_) {
            out.add_pubkey_hash(value);
        }

        if (false == metadata_.script_hash_computed_) {
            const auto redeem = script_.RedeemScript(get_allocator());

            if (redeem.IsValid()) {
                auto hash = base::ByteArray{};

                if (redeem.CalculateHash160(api.Crypto(), hash.WriteInto())) {
                    metadata_.script_hash_ =
                        crypto.Internal()->IndexItem(hash.Bytes());
                }
            }

            metadata_.script_hash_computed_ = true;
        }

        if (metadata_.script_hash_.has_value()) {
            out.set_script_hash(*metadata_.script_hash_);
        }

        out.set_indexed(true);

        if (metadata_.previous_.IsValid()) {
            if (false == metadata_.previous_.Internal().Serialize(
                             api, *out.mutable_spends())) {
                out.clear_spends();
            }
        } else {
            out.clear_spends();
        }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto InputPrivate::SerializeNormalized(Writer&& out) const noexcept
    -> std::optional<std::size_t>
{
    return serialize(std::move(out), true);
}

auto InputPrivate::SetKeyData(const KeyData& data) noexcept -> void
{
    auto lock = std::lock_guard{lock_};

    if (false == metadata_.payer_.empty()) { return; }

    for (const auto& key : metadata_.keys_) {
        const auto i = data.find(key);

        if (data.end() == i) { continue; }

        if (const auto& recipient = i->second.second;
            false == recipient.empty()) {
            metadata_.payer_ = recipient;

            return;
        }
    }
}

auto InputPrivate::SignatureVersion(allocator_type alloc) const noexcept
    -> transaction::Input
{
    try {
        const auto empty = factory::BitcoinScript(
            chain_, std::span<script::Element>{}, script::Position::Input,
            {alloc, alloc});

        return SignatureVersion(empty, alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return transaction::Input{alloc};
    }
}

auto InputPrivate::SignatureVersion(
    const txo::Script& subscript,
    allocator_type alloc) const noexcept -> transaction::Input
{
    try {
        auto* imp =
            util::pmr::construct<InputPrivate>(alloc, *this, subscript, alloc);
        imp->metadata_.ResetSize();

        return transaction::Input{
            util::pmr::unique_ptr<internal::Input>{imp}, alloc};
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return transaction::Input{alloc};
    }
}

auto InputPrivate::size(bool normalized) const noexcept -> std::size_t
{
    auto& cache = normalized ? metadata_.normalized_size_ : metadata_.size_;

    if (false == cache.has_value()) {
        cache = normalized
                    ? normalized_size_
                    : outpoint_size_ + total(payload_size()) + sequence_size_;
    }

    return *cache;
}

auto InputPrivate::Spends() const noexcept(false) -> transaction::Output
{
    auto lock = std::lock_guard{lock_};

    if (false == metadata_.previous_.IsValid()) {
        throw std::runtime_error{"previous output missing"};
    }

    return metadata_.previous_;
}

auto InputPrivate::Witness() const noexcept -> std::span<const base::ByteArray>
{
    return witness_;
}

InputPrivate::~InputPrivate() = default;
}  // namespace lumvex::blockchain::style::txo::transaction
