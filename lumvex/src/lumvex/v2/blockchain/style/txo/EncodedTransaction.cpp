#include "lumvex/v2/blockchain/style/txo/EncodedTransaction.hpp"

#include <algorithm>
#include <boost/endian/conversion.hpp>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"

namespace lumvex::blockchain::style::txo
{
namespace
{
// Moves a vector of records onto alloc: whole when the resources match,
// element by element otherwise.
template <typename T>
auto move_vector(std::pmr::vector<T>& from, util::alloc::Default alloc)
    -> std::pmr::vector<T>
{
    if (util::pmr::same_resource(from.get_allocator(), alloc)) {
        return std::pmr::vector<T>{std::move(from), alloc};
    }

    auto out = std::pmr::vector<T>{alloc};
    out.reserve(from.size());

    for (auto& item : from) { out.emplace_back(std::move(item)); }

    from.clear();

    return out;
}

auto write_bytes(ReadView in, WriteBuffer& out, std::string_view name) noexcept(
    false) -> void
{
    if (in.empty()) { return; }

    util::copy(in, out, name);
}

template <std::size_t N>
auto write_array(
    const std::array<std::byte, N>& in,
    WriteBuffer& out,
    std::string_view name) noexcept(false) -> void
{
    write_bytes(
        ReadView{reinterpret_cast<const char*>(in.data()), in.size()},
        out,
        name);
}

auto write_token(const token::cashtoken::Value& token, WriteBuffer& out)
    noexcept(false) -> void
{
    const auto size = token.Bytes();
    util::check_at_least(out.size(), size, "token prefix");
    token.Serialize(Writer{WriteBuffer{out.data(), size}});

    if (false == out.RemovePrefix(size)) {
        throw std::runtime_error{"range update error"};
    }
}
// The chain's transaction hash of one whole preimage.
auto transaction_hash(
    const api::Crypto& crypto,
    blockchain::Type chain,
    ReadView preimage,
    Writer&& out) noexcept -> bool
{
    auto hasher = transaction_hasher(crypto, chain);

    return hasher(preimage) && hasher(std::move(out));
}
}  // namespace

auto read_le(const Int32LE& in) noexcept -> std::uint32_t
{
    auto out = std::uint32_t{};
    std::memcpy(&out, in.data(), sizeof(out));

    return boost::endian::little_to_native(out);
}

auto read_le(const Int64LE& in) noexcept -> std::int64_t
{
    auto out = std::int64_t{};
    std::memcpy(&out, in.data(), sizeof(out));

    return boost::endian::little_to_native(out);
}

auto write_le(std::uint32_t value) noexcept -> UInt32LE
{
    auto out = UInt32LE{};
    const auto le = boost::endian::native_to_little(value);
    std::memcpy(out.data(), &le, sizeof(le));

    return out;
}

auto write_le64(std::int64_t value) noexcept -> Int64LE
{
    auto out = Int64LE{};
    const auto le = boost::endian::native_to_little(value);
    std::memcpy(out.data(), &le, sizeof(le));

    return out;
}

EncodedWitnessItem::EncodedWitnessItem(allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , cs_()
    , item_(alloc)
{
}

EncodedWitnessItem::EncodedWitnessItem(EncodedWitnessItem&& rhs) noexcept
    : EncodedWitnessItem(std::move(rhs), rhs.get_allocator())
{
}

EncodedWitnessItem::EncodedWitnessItem(
    EncodedWitnessItem&& rhs,
    allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , cs_(rhs.cs_)
    , item_(std::move(rhs.item_), alloc)
{
}

auto EncodedWitnessItem::operator=(EncodedWitnessItem&& rhs) noexcept
    -> EncodedWitnessItem&
{
    cs_ = rhs.cs_;
    item_ = base::ByteArray{rhs.item_, allocator_};

    return *this;
}

auto EncodedWitnessItem::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

EncodedWitnessItem::~EncodedWitnessItem() = default;

EncodedInputWitness::EncodedInputWitness(allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , cs_()
    , items_(alloc)
{
}

EncodedInputWitness::EncodedInputWitness(EncodedInputWitness&& rhs) noexcept
    : EncodedInputWitness(std::move(rhs), rhs.get_allocator())
{
}

EncodedInputWitness::EncodedInputWitness(
    EncodedInputWitness&& rhs,
    allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , cs_(rhs.cs_)
    , items_(move_vector(rhs.items_, alloc))
{
}

auto EncodedInputWitness::operator=(EncodedInputWitness&& rhs) noexcept
    -> EncodedInputWitness&
{
    cs_ = rhs.cs_;
    items_ = move_vector(rhs.items_, allocator_);

    return *this;
}

auto EncodedInputWitness::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

EncodedInputWitness::~EncodedInputWitness() = default;

EncodedInput::EncodedInput(allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , outpoint_()
    , cs_()
    , script_(alloc)
    , sequence_()
{
}

EncodedInput::EncodedInput(EncodedInput&& rhs) noexcept
    : EncodedInput(std::move(rhs), rhs.get_allocator())
{
}

EncodedInput::EncodedInput(EncodedInput&& rhs, allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , outpoint_(rhs.outpoint_)
    , cs_(rhs.cs_)
    , script_(std::move(rhs.script_), alloc)
    , sequence_(rhs.sequence_)
{
}

auto EncodedInput::operator=(EncodedInput&& rhs) noexcept -> EncodedInput&
{
    outpoint_ = rhs.outpoint_;
    cs_ = rhs.cs_;
    script_ = base::ByteArray{rhs.script_, allocator_};
    sequence_ = rhs.sequence_;

    return *this;
}

auto EncodedInput::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

EncodedInput::~EncodedInput() = default;

EncodedOutput::EncodedOutput(allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , value_()
    , cs_()
    , token_()
    , script_(alloc)
{
}

EncodedOutput::EncodedOutput(EncodedOutput&& rhs) noexcept
    : EncodedOutput(std::move(rhs), rhs.get_allocator())
{
}

EncodedOutput::EncodedOutput(EncodedOutput&& rhs, allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , value_(rhs.value_)
    , cs_(rhs.cs_)
    , token_(std::move(rhs.token_))
    , script_(std::move(rhs.script_), alloc)
{
}

auto EncodedOutput::operator=(EncodedOutput&& rhs) noexcept -> EncodedOutput&
{
    value_ = rhs.value_;
    cs_ = rhs.cs_;
    token_ = std::move(rhs.token_);
    script_ = base::ByteArray{rhs.script_, allocator_};

    return *this;
}

auto EncodedOutput::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

EncodedOutput::~EncodedOutput() = default;

EncodedTransaction::EncodedTransaction(allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , version_()
    , segwit_flag_()
    , input_count_()
    , inputs_(alloc)
    , output_count_()
    , outputs_(alloc)
    , witnesses_(alloc)
    , lock_time_()
    , dip_2_bytes_()
    , dip_2_()
    , wtxid_()
    , txid_()
{
}

EncodedTransaction::EncodedTransaction(EncodedTransaction&& rhs) noexcept
    : EncodedTransaction(std::move(rhs), rhs.get_allocator())
{
}

EncodedTransaction::EncodedTransaction(
    EncodedTransaction&& rhs,
    allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , version_(rhs.version_)
    , segwit_flag_(rhs.segwit_flag_)
    , input_count_(rhs.input_count_)
    , inputs_(move_vector(rhs.inputs_, alloc))
    , output_count_(rhs.output_count_)
    , outputs_(move_vector(rhs.outputs_, alloc))
    , witnesses_(move_vector(rhs.witnesses_, alloc))
    , lock_time_(rhs.lock_time_)
    , dip_2_bytes_(rhs.dip_2_bytes_)
    , dip_2_()
    , wtxid_(rhs.wtxid_)
    , txid_(rhs.txid_)
{
    if (rhs.dip_2_.has_value()) {
        dip_2_.emplace(std::move(*rhs.dip_2_), alloc);
    }
}

auto EncodedTransaction::operator=(EncodedTransaction&& rhs) noexcept
    -> EncodedTransaction&
{
    if (this == &rhs) { return *this; }

    version_ = rhs.version_;
    segwit_flag_ = rhs.segwit_flag_;
    input_count_ = rhs.input_count_;
    inputs_ = move_vector(rhs.inputs_, allocator_);
    output_count_ = rhs.output_count_;
    outputs_ = move_vector(rhs.outputs_, allocator_);
    witnesses_ = move_vector(rhs.witnesses_, allocator_);
    lock_time_ = rhs.lock_time_;
    dip_2_bytes_ = rhs.dip_2_bytes_;
    dip_2_.reset();

    if (rhs.dip_2_.has_value()) { dip_2_.emplace(*rhs.dip_2_, allocator_); }

    wtxid_ = rhs.wtxid_;
    txid_ = rhs.txid_;

    return *this;
}

auto EncodedTransaction::Bytes(allocator_type alloc) const noexcept(false)
    -> base::ByteArray
{
    auto [legacy, witness] = preimages(alloc);

    if (witness.empty()) { return std::move(legacy); }

    return std::move(witness);
}

auto EncodedTransaction::CalculateIDs(
    const api::Crypto& crypto,
    blockchain::Type chain,
    bool isGeneration) noexcept -> bool
{
    try {
        const auto [legacy, witness] = preimages(get_allocator());

        if (legacy.empty()) {
            throw std::runtime_error{"empty transaction preimage"};
        }

        auto txid = blockchain::transaction::Hash{};

        if (false == transaction_hash(
                         crypto, chain, legacy.Bytes(), txid.WriteInto())) {
            throw std::runtime_error{"failed to calculate txid"};
        }

        auto wtxid = blockchain::transaction::Hash{};

        if (isGeneration) {
            // 32 zero bytes
        } else if (witness.empty()) {
            wtxid = txid;
        } else if (false == transaction_hash(
                                crypto,
                                chain,
                                witness.Bytes(),
                                wtxid.WriteInto())) {
            throw std::runtime_error{"failed to calculate wtxid"};
        }

        txid_ = std::move(txid);
        wtxid_ = std::move(wtxid);

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto EncodedTransaction::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto EncodedTransaction::HasWitnessData() const noexcept -> bool
{
    return std::any_of(
        witnesses_.begin(), witnesses_.end(), [](const auto& witness) {
            return false == witness.items_.empty();
        });
}

auto EncodedTransaction::LegacyBytes(allocator_type alloc) const
    noexcept(false) -> base::ByteArray
{
    return std::move(preimages(alloc).first);
}

auto EncodedTransaction::legacy_size() const noexcept -> std::size_t
{
    auto out = input_count_.Size();

    for (const auto& input : inputs_) {
        out += 40u + input.cs_.Size() + input.cs_.Value();
    }

    out += output_count_.Size();

    for (const auto& output : outputs_) {
        out += 8u + output.cs_.Size() + output.cs_.Value();
    }

    if (dip_2_.has_value()) {
        out += CompactSize{dip_2_->size()}.Size() + dip_2_->size();
    }

    return out + 8u;
}

auto EncodedTransaction::preimages(allocator_type alloc) const noexcept(false)
    -> std::pair<base::ByteArray, base::ByteArray>
{
    const auto witnessData = HasWitnessData();

    if (witnessData && (false == segwit_flag_.has_value())) {
        throw std::runtime_error{"missing segwit flag"};
    }

    auto out = std::make_pair(base::ByteArray{alloc}, base::ByteArray{alloc});
    const auto fill = [this](bool witnessForm, std::size_t size, auto& bytes) {
        auto buffer = util::reserve(bytes.WriteInto(), size, "preimage");
        write(witnessForm, buffer);
        util::check_finished(buffer);
    };
    fill(false, legacy_size(), out.first);

    if (witnessData) { fill(true, witness_size(), out.second); }

    return out;
}

auto EncodedTransaction::witness_size() const noexcept -> std::size_t
{
    auto out = legacy_size() + 2u;

    for (const auto& witness : witnesses_) {
        out += witness.cs_.Size();

        for (const auto& item : witness.items_) {
            out += item.cs_.Size() + item.cs_.Value();
        }
    }

    return out;
}

auto EncodedTransaction::write(bool witnessForm, WriteBuffer& out) const
    noexcept(false) -> void
{
    write_array(version_, out, "version");

    if (witnessForm) {
        write_array(std::array<std::byte, 1>{std::byte{0}}, out, "segwit marker");
        write_array(
            std::array<std::byte, 1>{segwit_flag_.value_or(std::byte{1})},
            out,
            "segwit flag");
    }

    util::serialize_compact_size(input_count_, out, "input count");

    for (const auto& input : inputs_) {
        write_array(input.outpoint_, out, "outpoint");
        util::serialize_compact_size(input.cs_, out, "script bytes");
        write_bytes(input.script_.Bytes(), out, "script");
        write_array(input.sequence_, out, "sequence");
    }

    util::serialize_compact_size(output_count_, out, "output count");

    for (const auto& output : outputs_) {
        write_array(output.value_, out, "value");
        util::serialize_compact_size(output.cs_, out, "script bytes");

        if (output.token_.has_value()) { write_token(*output.token_, out); }

        write_bytes(output.script_.Bytes(), out, "script");
    }

    if (witnessForm) {
        for (const auto& witness : witnesses_) {
            util::serialize_compact_size(witness.cs_, out, "witness count");

            for (const auto& item : witness.items_) {
                util::serialize_compact_size(item.cs_, out, "witness bytes");
                write_bytes(item.item_.Bytes(), out, "witness");
            }
        }
    }

    write_array(lock_time_, out, "locktime");

    if (dip_2_.has_value()) {
        util::serialize_compact_size(
            dip_2_->size(), out, "extra payload size");
        write_bytes(dip_2_->Bytes(), out, "extra payload");
    }
}

EncodedTransaction::~EncodedTransaction() = default;
}  // namespace lumvex::blockchain::style::txo
