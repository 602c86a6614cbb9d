#include "lumvex/v2/blockchain/style/txo/transaction/tx/TransactionPrivate.hpp"

#include <lumvex/protobuf/BlockchainTransaction.pb.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <utility>

#include "lumvex/api/Factory.hpp"
#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/display/Maps.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/v2/base/Amount.internal.hpp"
#include "lumvex/blockchain/style/txo/Outpoint.hpp"
#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/session/crypto/Blockchain.internal.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/style/txo/Match.hpp"
#include "lumvex/v2/blockchain/style/txo/EncodedTransaction.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/Input.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/Output.internal.hpp"

namespace lumvex::blockchain::style::txo
{
namespace
{
using network::blockchain::txo::CompactSize;

auto le32(std::uint32_t value) noexcept -> std::array<std::byte, 4>
{
    return {
        std::byte(value & 0xffu),
        std::byte((value >> 8u) & 0xffu),
        std::byte((value >> 16u) & 0xffu),
        std::byte((value >> 24u) & 0xffu)};
}

auto to_value(const token::cashtoken::View& in) noexcept(false)
    -> token::cashtoken::Value
{
    auto out = token::cashtoken::Value{};

    if (out.category_.size() != in.category_.size()) {
        throw std::runtime_error{"invalid category"};
    }

    std::memcpy(out.category_.data(), in.category_.data(), in.category_.size());
    out.nft_ = in.nft_;
    out.capability_ = in.capability_;

    if (false == in.commitment_.empty()) {
        out.commitment_.emplace(in.commitment_);
    }

    if (nullptr != in.amount_) { out.amount_.emplace(*in.amount_); }

    return out;
}

auto view(const std::array<std::byte, 4>& bytes) noexcept -> ReadView
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

auto move_inputs(
    TransactionPrivate::InputList&& in,
    util::alloc::Default alloc) noexcept(false) -> TransactionPrivate::InputList
{
    if (util::pmr::same_resource(in.get_allocator(), alloc)) {
        return std::move(in);
    }

    auto out = TransactionPrivate::InputList{alloc};
    out.reserve(in.size());

    for (auto& input : in) { out.emplace_back(std::move(input)); }

    return out;
}

auto move_outputs(
    TransactionPrivate::OutputList&& in,
    util::alloc::Default alloc) noexcept(false) -> TransactionPrivate::OutputList
{
    if (util::pmr::same_resource(in.get_allocator(), alloc)) {
        return std::move(in);
    }

    auto out = TransactionPrivate::OutputList{alloc};
    out.reserve(in.size());

    for (auto& output : in) { out.emplace_back(std::move(output)); }

    return out;
}
}  // namespace

auto encode(
    std::span<const transaction::Input> inputs,
    std::span<const transaction::Output> outputs,
    bool witness,
    EncodedTransaction& out) noexcept(false) -> void
{
    out.input_count_ = CompactSize{inputs.size()};
    out.inputs_.clear();
    out.inputs_.reserve(inputs.size());
    out.witnesses_.clear();
    out.witnesses_.reserve(inputs.size());
    auto hasWitness = false;

    for (const auto& input : inputs) {
        auto& next = out.inputs_.emplace_back();
        const auto outpoint = input.PreviousOutput().Bytes();
        std::memcpy(next.outpoint_.data(), outpoint.data(), outpoint.size());
        const auto coinbase = input.Coinbase();

        if (false == coinbase.empty()) {
            next.cs_ = CompactSize{coinbase.size()};
            next.script_.Assign(coinbase);
        } else {
            const auto& script = input.Script();
            next.cs_ = CompactSize{script.CalculateSize()};

            if (0u < script.CalculateSize() &&
                false == script.Serialize(next.script_.WriteInto())) {
                throw std::runtime_error{"failed to serialize script"};
            }
        }

        next.sequence_ = le32(input.Sequence());

        if (false == witness) { continue; }

        auto& items_ = out.witnesses_.emplace_back();
        const auto items = input.Witness();
        items_.cs_ = CompactSize{items.size()};

        for (const auto& item : items) {
            auto& encoded = items_.items_.emplace_back();
            encoded.cs_ = CompactSize{item.size()};
            encoded.item_.Assign(item.Bytes());
            hasWitness = true;
        }
    }

    if (false == hasWitness) { out.witnesses_.clear(); }

    out.output_count_ = CompactSize{outputs.size()};
    out.outputs_.clear();
    out.outputs_.reserve(outputs.size());

    for (const auto& output : outputs) {
        auto& next = out.outputs_.emplace_back();
        const auto& imp = output.Internal();

        if (false == imp.Value().Internal().SerializeBitcoin(
                         util::preallocated(next.value_.size(), next.value_.data()))) {
            throw std::runtime_error{"failed to serialize amount"};
        }

        const auto& script = output.Script();
        auto length = script.CalculateSize();

        if (const auto* token = imp.Cashtoken(); nullptr != token) {
            next.token_ = to_value(*token);
            length += next.token_->Bytes();
        }

        next.cs_ = CompactSize{length};

        if (0u < script.CalculateSize() &&
            false == script.Serialize(next.script_.WriteInto())) {
            throw std::runtime_error{"failed to serialize script"};
        }
    }
}

TransactionPrivate::TransactionPrivate(
    std::uint32_t recordVersion,
    bool isGeneration,
    std::int32_t version,
    std::byte segwitFlag,
    std::uint32_t lockTime,
    const blockchain::transaction::Hash& txid,
    const blockchain::transaction::Hash& wtxid,
    Time time,
    std::string_view memo,
    InputList inputs,
    OutputList outputs,
    std::optional<base::ByteArray> extraPayload,
    std::set<blockchain::Type> chains,
    blockchain::block::Position minedPosition,
    std::optional<std::size_t> position,
    allocator_type alloc) noexcept(false)
    : util::pmr::Allocated(alloc)
    , blockchain::internal::Transaction(alloc)
    , blockchain::TransactionPrivate(txid, wtxid, alloc)
    , internal::Transaction(alloc)
    , position_(position)
    , record_version_(recordVersion)
    , is_generation_(isGeneration)
    , version_(version)
    , segwit_flag_(segwitFlag)
    , lock_time_(lockTime)
    , time_(time)
    , inputs_(move_inputs(std::move(inputs), alloc))
    , outputs_(move_outputs(std::move(outputs), alloc))
    , extra_payload_(std::move(extraPayload))
    , lock_()
    , metadata_(memo, chains, minedPosition, alloc)
{
}

TransactionPrivate::TransactionPrivate(
    const TransactionPrivate& rhs,
    allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , blockchain::internal::Transaction(rhs, alloc)
    , blockchain::TransactionPrivate(rhs, alloc)
    , internal::Transaction(rhs, alloc)
    , position_(rhs.position_)
    , record_version_(rhs.record_version_)
    , is_generation_(rhs.is_generation_)
    , version_(rhs.version_)
    , segwit_flag_(rhs.segwit_flag_)
    , lock_time_(rhs.lock_time_)
    , time_(rhs.time_)
    , inputs_(rhs.inputs_, alloc)
    , outputs_(rhs.outputs_, alloc)
    , extra_payload_(rhs.extra_payload_)
    , lock_()
    , metadata_([&]() -> const transaction::Metadata& {
        rhs.lock_.lock();

        return rhs.metadata_;
    }(), alloc)
{
    rhs.lock_.unlock();
}

auto TransactionPrivate::AssociatePreviousOutput(
    std::size_t index,
    const transaction::Output& output) noexcept -> bool
{
    if (index >= inputs_.size()) {
        util::LogError()(LVX_LOC)("invalid index").Flush();

        return false;
    }

    return inputs_[index].Internal().AssociatePreviousOutput(output);
}

auto TransactionPrivate::CalculateSize() const noexcept -> std::size_t
{
    const auto lock = std::lock_guard{lock_};

    return calculate_size(false, metadata_);
}

auto TransactionPrivate::calculate_size(
    bool normalized,
    transaction::Metadata& data) const noexcept -> std::size_t
{
    auto& cache = normalized ? data.normalized_size_ : data.size_;

    if (cache.has_value()) { return *cache; }

    const auto witness = witness_due(normalized);
    auto size = std::size_t{8};  // version and lock time
    size += CompactSize{inputs_.size()}.Size();

    for (const auto& input : inputs_) {
        size += input.Internal().CalculateSize(normalized);
    }

    size += CompactSize{outputs_.size()}.Size();

    for (const auto& output : outputs_) {
        size += output.Internal().CalculateSize();
    }

    if (witness) {
        size += 2u;  // marker and flag

        for (const auto& input : inputs_) {
            const auto items = input.Witness();
            size += CompactSize{items.size()}.Size();

            for (const auto& item : items) {
                size += CompactSize{item.size()}.Size() + item.size();
            }
        }
    }

    if (extra_payload_.has_value()) {
        size += CompactSize{extra_payload_->size()}.Size() +
                extra_payload_->size();
    }

    cache = size;

    return size;
}

auto TransactionPrivate::Chains(allocator_type alloc) const noexcept
    -> std::pmr::set<blockchain::Type>
{
    const auto lock = std::lock_guard{lock_};

    return metadata_.Chains(alloc);
}

auto TransactionPrivate::clone(allocator_type alloc) const noexcept
    -> blockchain::internal::Transaction*
{
    return util::pmr::construct<TransactionPrivate>(alloc, *this, alloc);
}

auto TransactionPrivate::ConfirmationHeight() const noexcept
    -> blockchain::block::Height
{
    const auto lock = std::lock_guard{lock_};

    return metadata_.Height();
}

auto TransactionPrivate::ExtractElements(
    filter::gcs::Type type,
    block::IndexedElements& out) const noexcept -> void
{
    for (const auto& input : inputs_) {
        input.Internal().ExtractElements(type, out);
    }

    for (const auto& output : outputs_) {
        output.Internal().ExtractElements(type, ID(), out);
    }

    if (filter::gcs::Type::ES == type) {
        try {
            const auto null = Outpoint{};
            out.Add(ID().Bytes(), true, null);
            out.index_.at(out.elements_.back()).inputs_.emplace(null);
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();
        }
    }
}

auto TransactionPrivate::ForTestingOnlyAddKey(
    std::size_t index,
    const crypto::Key& key) noexcept -> bool
{
    if (index >= outputs_.size()) {
        util::LogError()(LVX_LOC)("invalid index").Flush();

        return false;
    }

    outputs_[index].Internal().ForTestingOnlyAddKey(key);

    return true;
}

auto TransactionPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto TransactionPrivate::GetPreimageBTC(
    std::size_t index,
    const SigHash& sigHash,
    util::alloc::Strategy alloc) const noexcept -> base::ByteArray
{
    if (SigOption::All != sigHash.Type()) {
        util::LogError()(LVX_LOC)("Mode not supported").Flush();

        return base::ByteArray{};
    }

    try {
        auto copy = TransactionPrivate{*this, get_allocator()};
        {
            const auto lock = std::lock_guard{copy.lock_};
            copy.metadata_.ResetSize();
        }

        if (index >= copy.inputs_.size()) {
            util::LogError()(LVX_LOC)("invalid index").Flush();

            return base::ByteArray{};
        }

        if (false == copy.inputs_[index].Internal().ReplaceScript()) {
            util::LogError()(LVX_LOC)("Failed to initialize input script")
                .Flush();

            return base::ByteArray{};
        }

        if (sigHash.AnyoneCanPay()) {
            auto only = InputList{copy.get_allocator()};
            only.emplace_back(std::move(copy.inputs_[index]));
            copy.inputs_.swap(only);
        }

        auto out = base::ByteArray{alloc.result};
        const auto lock = std::lock_guard{copy.lock_};
        const auto written =
            copy.serialize(out.WriteInto(), false, copy.metadata_);

        if (false == written.has_value()) { return base::ByteArray{}; }

        return out;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return base::ByteArray{};
    }
}

auto TransactionPrivate::IDNormalized(const api::Factory& factory)
    const noexcept -> const base::Identifier&
{
    const auto lock = std::lock_guard{lock_};

    if (false == metadata_.normalized_id_.has_value()) {
        auto bytes = base::ByteArray{};

        if (false == serialize(bytes.WriteInto(), true, metadata_).has_value()) {
            util::LogAbort()(LVX_LOC)("assertion failure").Abort();
        }

        metadata_.normalized_id_ = factory.IdentifierFromPreimage(
            bytes.Bytes(), base::identifier::Algorithm::sha256);
    }

    return *metadata_.normalized_id_;
}

auto TransactionPrivate::Inputs() const noexcept
    -> std::span<const transaction::Input>
{
    return inputs_;
}

auto TransactionPrivate::Keys(allocator_type alloc) const noexcept -> KeySet
{
    auto out = KeySet{alloc};
    auto keys = transaction::internal::Input::KeySet{};

    for (const auto& input : inputs_) { input.Internal().Keys(keys); }

    for (const auto& output : outputs_) { output.Keys(out); }

    out.insert(keys.begin(), keys.end());

    return out;
}

auto TransactionPrivate::Memo(const api::session::crypto::Blockchain& crypto)
    const noexcept -> std::string
{
    {
        const auto lock = std::lock_guard{lock_};
        const auto memo = metadata_.Memo();

        if (false == memo.empty()) { return std::string{memo}; }
    }

    for (const auto& output : outputs_) {
        auto note = output.Note(crypto);

        if (false == note.empty()) { return note; }
    }

    return {};
}

auto TransactionPrivate::Memo(
    const api::session::crypto::Blockchain& crypto,
    allocator_type alloc) const noexcept -> std::pmr::string
{
    const auto memo = Memo(crypto);

    return std::pmr::string{memo, alloc};
}

auto TransactionPrivate::MergeMetadata(
    const api::session::crypto::Blockchain& crypto,
    blockchain::Type,
    const internal::Transaction& rhs,
    const util::Logger& log) noexcept -> void
{
    log("merging transaction ")(ID().AsHex()).Flush();

    if (rhs.ID() != ID()) {
        util::LogError()(LVX_LOC)("Wrong transaction").Flush();

        return;
    }

    const auto otherInputs = rhs.Inputs();
    const auto otherOutputs = rhs.Outputs();

    if (otherInputs.size() != inputs_.size()) {
        util::LogError()(LVX_LOC)("Wrong number of inputs").Flush();

        return;
    }

    if (otherOutputs.size() != outputs_.size()) {
        util::LogError()(LVX_LOC)("Wrong number of outputs").Flush();

        return;
    }

    // Merging a copy into itself changes nothing, and its parts would wait
    // for the locks they hold.
    if (this == std::addressof(rhs)) { return; }

    const auto& api = crypto.Internal()->API();

    for (auto i = std::size_t{0}; i < inputs_.size(); ++i) {
        inputs_[i].Internal().MergeMetadata(
            api, otherInputs[i].Internal(), i, log);
    }

    for (auto i = std::size_t{0}; i < outputs_.size(); ++i) {
        outputs_[i].Internal().MergeMetadata(
            api, otherOutputs[i].Internal(), log);
    }

    // What the other copy knows is read before this copy's lock is taken,
    // so that two copies merging each other at once never wait for each
    // other.
    try {
        const auto memo = rhs.Memo(crypto);
        const auto chains = rhs.Chains(get_allocator());
        const auto position = rhs.MinedPosition();
        const auto lock = std::lock_guard{lock_};
        metadata_.Merge(memo, chains, position, log);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }
}

auto TransactionPrivate::MinedPosition() const noexcept
    -> blockchain::block::Position
{
    const auto lock = std::lock_guard{lock_};

    return metadata_.Position();
}

auto TransactionPrivate::MutableOutputs() noexcept
    -> std::span<transaction::Output>
{
    return outputs_;
}

auto TransactionPrivate::Outputs() const noexcept
    -> std::span<const transaction::Output>
{
    return outputs_;
}

auto TransactionPrivate::Serialize(EncodedTransaction& out) const noexcept
    -> bool
{
    try {
        out.version_ = le32(static_cast<std::uint32_t>(version_));

        if (std::byte{0} != segwit_flag_) { out.segwit_flag_ = segwit_flag_; }

        encode(inputs_, outputs_, true, out);
        out.lock_time_ = le32(lock_time_);

        if (extra_payload_.has_value()) {
            out.dip_2_bytes_ = CompactSize{extra_payload_->size()};
            out.dip_2_ = *extra_payload_;
        }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto TransactionPrivate::Serialize(const api::Session& api) const noexcept
    -> std::optional<protobuf::BlockchainTransaction>
{
    try {
        auto out = protobuf::BlockchainTransaction{};
        out.set_version(std::max(record_version_, default_version_));
        const auto lock = std::lock_guard{lock_};

        for (const auto chain : metadata_.Chains({})) {
            out.add_chain(static_cast<protobuf::ContactItemType>(
                contract::UnitToClaim(blockchain_to_unit(chain))));
        }

        out.set_txid(std::string{ID().Bytes()});
        out.set_txversion(static_cast<std::uint32_t>(version_));
        out.set_locktime(lock_time_);
        auto bytes = std::string(calculate_size(false, metadata_), '\0');

        if (false == serialize(
                         Writer{WriteBuffer{bytes.data(), bytes.size()}},
                         false,
                         metadata_)
                         .has_value()) {
            return std::nullopt;
        }

        out.set_serialized(bytes);
        auto index = std::uint32_t{0};

        for (const auto& input : inputs_) {
            if (false ==
                input.Internal().Serialize(api, index++, *out.add_input())) {
                return std::nullopt;
            }
        }

        for (const auto& output : outputs_) {
            if (false == output.Internal().Serialize(api, *out.add_output())) {
                return std::nullopt;
            }
        }

        out.set_time(std::chrono::duration_cast<std::chrono::seconds>(
                         time_.time_since_epoch())
                         .count());
        out.set_memo(std::string{metadata_.Memo()});
        out.set_segwit_flag(std::to_integer<std::uint32_t>(segwit_flag_));
        out.set_wtxid(std::string{Hash().Bytes()});
        out.set_is_generation(is_generation_);

        if (const auto& mined = metadata_.Position(); mined.IsValid()) {
            out.set_mined_height(mined.height_);
            out.set_mined_block(std::string{mined.hash_.Bytes()});
        }

        out.set_is_dip_2(extra_payload_.has_value());

        if (extra_payload_.has_value()) {
            out.set_dip_2_extra_bytes(std::string{extra_payload_->Bytes()});
        }

        return out;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return std::nullopt;
    }
}

auto TransactionPrivate::Serialize(Writer&& out) const noexcept
    -> std::optional<std::size_t>
{
    const auto lock = std::lock_guard{lock_};

    return serialize(std::move(out), false, metadata_);
}

auto TransactionPrivate::serialize(
    Writer&& out,
    bool normalized,
    transaction::Metadata& data) const noexcept -> std::optional<std::size_t>
{
    try {
        const auto size = calculate_size(normalized, data);
        auto buf = util::reserve(std::move(out), size, "transaction");
        const auto version = le32(static_cast<std::uint32_t>(version_));
        util::copy(view(version), buf, "version");
        const auto witness = witness_due(normalized);

        if (witness) {
            const auto marker = std::array<std::byte, 2>{std::byte{0}, segwit_flag_};
            util::copy(
                ReadView{reinterpret_cast<const char*>(marker.data()), 1u},
                buf,
                "segwit marker");
            util::copy(
                ReadView{reinterpret_cast<const char*>(marker.data()) + 1, 1u},
                buf,
                "segwit flag");
        }

        util::serialize_compact_size(inputs_.size(), buf, "input count");

        for (const auto& input : inputs_) {
            const auto& imp = input.Internal();
            const auto bytes = imp.CalculateSize(normalized);
            const auto wrote = normalized ? imp.SerializeNormalized(buf.Write(bytes))
                                          : imp.Serialize(buf.Write(bytes));

            if ((false == wrote.has_value()) || (*wrote != bytes)) {
                throw std::runtime_error{"failed to serialize input"};
            }
        }

        util::serialize_compact_size(outputs_.size(), buf, "output count");

        for (const auto& output : outputs_) {
            const auto& imp = output.Internal();
            const auto bytes = imp.CalculateSize();
            const auto wrote = imp.Serialize(buf.Write(bytes));

            if ((false == wrote.has_value()) || (*wrote != bytes)) {
                throw std::runtime_error{"failed to serialize output"};
            }
        }

        if (witness) {
            for (const auto& input : inputs_) {
                const auto items = input.Witness();
                util::serialize_compact_size(
                    items.size(), buf, "witness count");

                for (const auto& item : items) {
                    util::serialize_compact_size(
                        item.size(), buf, "witness size");
                    util::copy(item.Bytes(), buf, "witness");
                }
            }
        }

        const auto locktime = le32(lock_time_);
        util::copy(view(locktime), buf, "locktime");

        if (extra_payload_.has_value()) {
            util::serialize_compact_size(
                extra_payload_->size(), buf, "extra payload size");
            util::copy(extra_payload_->Bytes(), buf, "extra payload");
        }

        util::check_finished(buf);

        return size;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return std::nullopt;
    }
}

auto TransactionPrivate::witness_due(bool normalized) const noexcept -> bool
{
    if (normalized || (std::byte{0} == segwit_flag_)) { return false; }

    // BIP-144: without any witness item there is no witness form.
    return std::any_of(inputs_.begin(), inputs_.end(), [](const auto& input) {
        return false == input.Witness().empty();
    });
}

auto TransactionPrivate::SetMemo(std::string_view memo) noexcept -> void
{
    const auto lock = std::lock_guard{lock_};
    metadata_.SetMemo(memo);
}

auto TransactionPrivate::SetMinedPosition(
    const blockchain::block::Position& pos) noexcept -> void
{
    for (auto& output : outputs_) { output.Internal().SetMinedPosition(pos); }

    const auto lock = std::lock_guard{lock_};
    metadata_.SetPosition(pos);
}

auto TransactionPrivate::VBytes(blockchain::Type chain) const noexcept
    -> std::size_t
{
    const auto scale = [&]() -> std::size_t {
        try {

            return params::get(chain).SegwitScaleFactor();
        } catch (...) {

            return 0u;
        }
    }();
    const auto total = CalculateSize();
    const auto segwit = [&] {
        try {

            return params::get(chain).SupportsSegwit();
        } catch (...) {

            return false;
        }
    }();

    if (false == segwit) { return total; }

    if (0u == scale) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }

    // The form without marker, flag, witness and extra payload.
    auto base = std::size_t{8};
    base += CompactSize{inputs_.size()}.Size();

    for (const auto& input : inputs_) {
        base += input.Internal().CalculateSize(false);
    }

    base += CompactSize{outputs_.size()}.Size();

    for (const auto& output : outputs_) {
        base += output.Internal().CalculateSize();
    }

    return (total + (scale - 1u) * base + scale - 1u) / scale;
}

TransactionPrivate::~TransactionPrivate() = default;
}  // namespace lumvex::blockchain::style::txo
