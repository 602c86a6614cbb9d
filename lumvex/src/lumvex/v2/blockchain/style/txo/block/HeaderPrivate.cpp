#include "lumvex/v2/blockchain/style/txo/block/HeaderPrivate.hpp"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <exception>
#include <iomanip>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/style/txo/block/Header.hpp"
#include "lumvex/protobuf/BlockchainBlockHeader.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "lumvex/v2/blockchain/block/Auxpow.internal.hpp"
#include "lumvex/v2/blockchain/block/Work.internal.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/style/txo/block/AuxpowPrivate.hpp"
#include "lumvex/v2/blockchain/params/checkpoint/Checkpoint.hpp"

namespace lumvex::blockchain::style::txo::block
{
namespace
{
using Status = blockchain::block::internal::Header::Status;

auto copy_field(ReadView in, std::array<std::byte, 32>& out, const char* error)
    -> void
{
    if (in.size() > out.size()) { throw std::invalid_argument{error}; }

    out.fill(std::byte{0});
    std::memcpy(out.data(), in.data(), in.size());
}

auto to_seconds(Time time) noexcept(false) -> std::uint32_t
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             time.time_since_epoch())
                             .count();

    if ((0 > seconds) ||
        (std::numeric_limits<std::uint32_t>::max() < seconds)) {
        throw std::out_of_range{"time does not fit 32 bits"};
    }

    return static_cast<std::uint32_t>(seconds);
}

auto from_seconds(std::uint32_t seconds) noexcept -> Time
{
    return Time{std::chrono::seconds{seconds}};
}

auto now() noexcept -> Time
{
    return std::chrono::time_point_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now());
}

// What every header of a chain asks of the chain data, kept for the last
// chain this thread parsed a header of: batches of headers share one chain.
// The work of the chain's limit is the same for every header, and that of
// the last target seen is reused while a batch keeps its target (it changes
// once per retarget), so most headers need no floating-point work.
struct ChainFacts
{
    Type chain_{Type::UnknownBlockchain};
    bool known_{false};
    std::uint32_t limit_{0};
    blockchain::block::Hash genesis_{};
    blockchain::Work limit_work_{};
    std::optional<std::uint32_t> last_nbits_{};
    blockchain::Work last_work_{};
};

auto facts(Type chain) noexcept -> ChainFacts&
{
    thread_local auto cache = ChainFacts{};

    if (cache.known_ && (cache.chain_ == chain)) { return cache; }

    cache = ChainFacts{};
    cache.chain_ = chain;

    try {
        const auto& data = params::get(chain);
        cache.limit_ = data.Difficulty();
        cache.genesis_ = data.Genesis().position_.hash_;
        cache.known_ = true;
    } catch (...) {
    }

    cache.limit_work_ = blockchain::internal::work_of_compact(
        cache.limit_, cache.limit_, chain, {});

    return cache;
}

// The chain's facts with the work of a header whose target is nbits as
// last_work_.
auto works(Type chain, std::uint32_t nbits) noexcept -> const ChainFacts&
{
    auto& chain_facts = facts(chain);

    if (chain_facts.last_nbits_ != nbits) {
        chain_facts.last_work_ = blockchain::internal::work_of_compact(
            nbits, chain_facts.limit_, chain, {});
        chain_facts.last_nbits_ = nbits;
    }

    return chain_facts;
}

// Whether the header is the chain's first block: its hash is that of the
// chain's genesis checkpoint.
auto is_genesis(Type chain, const blockchain::block::Hash& hash) noexcept
    -> bool
{
    const auto& chain_facts = facts(chain);

    return chain_facts.known_ && (chain_facts.genesis_ == hash);
}

// Whether the chain's proof-of-work hash is its block hash, so that one
// digest answers both checks. Litecoin proves work with scrypt.
auto pow_is_block_hash(Type chain) noexcept -> bool
{
    return (Type::Litecoin != chain) && (Type::Litecoin_testnet4 != chain);
}

// hash, read as a number with its first byte least significant, against
// the target nBits encodes, without expanding either into an integer. A
// target with the sign bit set, zero, or beyond 256 bits (which the target
// amount cannot hold) admits nothing.
auto below_target(const blockchain::Hash& hash, std::uint32_t nBits) noexcept
    -> bool
{
    if (0u != (nBits & 0x00800000u)) { return false; }

    auto mantissa = nBits & 0x007fffffu;
    const auto exponent = nBits >> 24u;

    if (3u > exponent) { mantissa >>= 8u * (3u - exponent); }

    if (0u == mantissa) { return false; }

    // The target's bytes, least significant first: the mantissa's three
    // bytes start at byte exponent - 3.
    constexpr auto width = std::size_t{32};
    const auto offset = (3u > exponent) ? std::size_t{0} : exponent - 3u;

    if (offset >= width) { return false; }

    auto target = std::array<std::uint8_t, width + 3u>{};

    for (auto i = 0u; i < 3u; ++i) {
        target[offset + i] = static_cast<std::uint8_t>(mantissa >> (8u * i));
    }

    for (auto i = width; i < target.size(); ++i) {
        if (0u != target[i]) { return false; }
    }

    const auto* value = reinterpret_cast<const std::uint8_t*>(hash.data());

    for (auto i = width; i > 0u; --i) {
        const auto lhs = value[i - 1u];
        const auto rhs = target[i - 1u];

        if (lhs != rhs) { return lhs < rhs; }
    }

    return false;
}

auto blank(util::alloc::Strategy alloc) noexcept
    -> blockchain::block::internal::Header*
{
    return util::pmr::construct<internal::Header>(alloc.result, alloc.result);
}
}  // namespace

BitcoinFormat::BitcoinFormat() noexcept
    : version_(0)
    , previous_()
    , merkle_()
    , time_(0)
    , nbits_(0)
    , nonce_(0)
{
    previous_.fill(std::byte{0});
    merkle_.fill(std::byte{0});
}

BitcoinFormat::BitcoinFormat(
    std::int32_t version,
    ReadView previous,
    ReadView merkle,
    std::uint32_t time,
    std::uint32_t nbits,
    std::uint32_t nonce) noexcept(false)
    : BitcoinFormat()
{
    version_ = version;
    copy_field(previous, previous_, "Invalid previous hash size");
    copy_field(merkle, merkle_, "Invalid merkle hash size");
    time_ = time;
    nbits_ = nbits;
    nonce_ = nonce;
}

auto checks_proof_of_work(blockchain::Type chain) noexcept -> bool
{
    return blockchain::Type::PKT != blockchain::associated_mainnet(chain);
}

auto BitcoinFormat::Bytes() const noexcept -> ReadView
{
    return {reinterpret_cast<const char*>(this), sizeof(*this)};
}

auto BitcoinFormat::Target() const noexcept -> base::Amount
{
    return blockchain::block::decode_difficulty(nbits_.value());
}

auto calculate_size(const Trailing& trailing) noexcept -> std::size_t
{
    struct Visitor
    {
        auto operator()(const std::monostate&) const noexcept -> std::size_t
        {
            return 0u;
        }
        auto operator()(const style::txo::Auxpow& proof) const noexcept
            -> std::size_t
        {
            return proof.Internal().CalculateSize();
        }
        auto operator()(const base::ByteArray& bytes) const noexcept
            -> std::size_t
        {
            return bytes.size();
        }
    };

    return std::visit(Visitor{}, trailing);
}

auto serialize(
    const api::Crypto& crypto,
    const Trailing& trailing,
    WriteBuffer& out) noexcept -> bool
{
    struct Visitor
    {
        const api::Crypto& crypto_;
        WriteBuffer& out_;

        auto operator()(const std::monostate&) const noexcept -> bool
        {
            return true;
        }
        auto operator()(const style::txo::Auxpow& proof) const noexcept -> bool
        {
            return proof.Internal().Serialize(crypto_, out_);
        }
        auto operator()(const base::ByteArray& bytes) const noexcept -> bool
        {
            const auto size = bytes.size();

            if (out_.size() < size) { return false; }

            std::memcpy(out_.data(), bytes.data(), size);

            return out_.RemovePrefix(size);
        }
    };

    return std::visit(Visitor{crypto, out}, trailing);
}

auto move_construct(Trailing&& trailing, util::alloc::Strategy alloc) noexcept
    -> Trailing
{
    struct Visitor
    {
        util::alloc::Default alloc_;

        auto operator()(std::monostate&) const noexcept -> Trailing
        {
            return std::monostate{};
        }
        auto operator()(style::txo::Auxpow& proof) const noexcept -> Trailing
        {
            return style::txo::Auxpow{proof, alloc_};
        }
        auto operator()(base::ByteArray& bytes) const noexcept -> Trailing
        {
            return base::ByteArray{bytes, alloc_};
        }
    };

    return std::visit(Visitor{alloc.result}, trailing);
}

HeaderPrivate::HeaderPrivate(
    type::Type chain,
    std::uint32_t fieldsVersion,
    blockchain::block::Hash&& hash,
    std::int32_t version,
    blockchain::block::Height height,
    blockchain::block::Hash&& parent,
    merkle::Hash&& merkle,
    Time time,
    std::uint32_t nbits,
    std::uint32_t nonce,
    bool genesis,
    std::optional<base::Amount> pow,
    Trailing&& trailing,
    std::size_t trailingSize,
    allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , blockchain::block::internal::Header(alloc)
    , internal::Header(alloc)
    , blockchain::block::HeaderPrivate(
          1u,
          chain,
          std::move(hash),
          std::move(parent),
          genesis ? 0 : height,
          genesis ? Status::Checkpoint : Status::Normal,
          Status::Normal,
          works(chain, nbits).last_work_,
          works(chain, nbits).limit_work_,
          std::move(pow),
          alloc)
    , fields_version_(fieldsVersion)
    , block_version_(version)
    , merkle_root_(std::move(merkle))
    , time_(time)
    , nbits_(nbits)
    , nonce_(nonce)
    , trailing_(move_construct(std::move(trailing), {alloc, alloc}))
    , trailing_size_(
          (0u == trailingSize) ? calculate_size(trailing_) : trailingSize)
{
}

HeaderPrivate::HeaderPrivate(
    const api::Crypto& crypto,
    const protobuf::BlockchainBlockHeader& record,
    allocator_type alloc) noexcept(false)
    : util::pmr::Allocated(alloc)
    , blockchain::block::internal::Header(alloc)
    , internal::Header(alloc)
    , blockchain::block::HeaderPrivate(
          [&](const auto& in) {
              return recover_hash_from_protobuf(crypto, in);
          },
          [](const auto& in) {
              return blockchain::block::Hash{in.txo().previous_header()};
          },
          record,
          alloc)
    , fields_version_(record.txo().version())
    , block_version_(record.txo().block_version())
    , merkle_root_(record.txo().merkle_hash())
    , time_(from_seconds(record.txo().timestamp()))
    , nbits_(record.txo().nbits())
    , nonce_(record.txo().nonce())
    , trailing_(std::monostate{})
    , trailing_size_(0u)
{
    // A stored proof that does not build leaves the header without one
    // (the maker logs why).
    if (record.txo().has_auxpow()) {
        if (auto proof = factory::Auxpow(
                crypto, record.txo().auxpow(), {alloc, alloc});
            proof.has_value()) {
            trailing_ = std::move(*proof);
        }
    }

    trailing_size_ = calculate_size(trailing_);
}

HeaderPrivate::HeaderPrivate(
    const api::Crypto& crypto,
    type::Type chain,
    const merkle::Hash& merkle,
    const blockchain::block::Hash& parent,
    blockchain::block::Height height,
    allocator_type alloc) noexcept(false)
    : util::pmr::Allocated(alloc)
    , blockchain::block::internal::Header(alloc)
    , internal::Header(alloc)
    , blockchain::block::HeaderPrivate(
          1u,
          chain,
          blockchain::block::Hash{},
          blockchain::block::Hash{parent},
          height,
          (0 == height) ? Status::Checkpoint : Status::Normal,
          Status::Normal,
          minimum_work(chain),
          minimum_work(chain),
          std::nullopt,
          alloc)
    , fields_version_(1u)
    , block_version_(0)
    , merkle_root_(merkle)
    , time_(from_seconds(0u))
    , nbits_(params::get(chain).Difficulty())
    , nonce_(0u)
    , trailing_(std::monostate{})
    , trailing_size_(0u)
{
    find_nonce(crypto);
}

HeaderPrivate::HeaderPrivate(
    const HeaderPrivate& rhs,
    allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , blockchain::block::internal::Header(rhs, alloc)
    , internal::Header(rhs, alloc)
    , blockchain::block::HeaderPrivate(rhs, alloc)
    , fields_version_(rhs.fields_version_)
    , block_version_(rhs.block_version_)
    , merkle_root_(rhs.merkle_root_)
    , time_(rhs.time_)
    , nbits_(rhs.nbits_)
    , nonce_(rhs.nonce_)
    , trailing_(move_construct(Trailing{rhs.trailing_}, {alloc, alloc}))
    , trailing_size_(rhs.trailing_size_)
{
}

auto HeaderPrivate::AddAuxpow(
    const style::txo::Auxpow& proof,
    std::size_t size,
    util::alloc::Strategy alloc) const noexcept -> block::Header
{
    auto* out =
        util::pmr::construct<HeaderPrivate>(alloc.result, *this, alloc.result);
    out->trailing_ = style::txo::Auxpow{proof, alloc.result};
    out->trailing_size_ = size;

    return block::Header{out, alloc.result};
}

auto HeaderPrivate::Auxpow() const noexcept -> const style::txo::Auxpow&
{
    if (const auto* proof = std::get_if<style::txo::Auxpow>(&trailing_);
        nullptr != proof) {
        return *proof;
    }

    return style::txo::Auxpow::Blank();
}

auto HeaderPrivate::CalculateHash(
    const api::Crypto& crypto,
    type::Type chain,
    ReadView bytes) noexcept(false) -> blockchain::block::Hash
{
    auto out = blockchain::block::Hash{};

    if (false == block_hash(crypto, chain, bytes, out.WriteInto())) {
        throw std::runtime_error{"failed to calculate block hash"};
    }

    return out;
}

auto HeaderPrivate::CalculateHash(
    const api::Crypto& crypto,
    type::Type chain,
    const BitcoinFormat& bytes) noexcept(false) -> blockchain::block::Hash
{
    return CalculateHash(crypto, chain, bytes.Bytes());
}

auto HeaderPrivate::CalculatePow(
    const api::Crypto& crypto,
    type::Type chain,
    const BitcoinFormat& bytes) noexcept -> base::Amount
{
    return CalculatePoW(crypto, chain, bytes.Bytes());
}

auto HeaderPrivate::check_pow(
    const api::Crypto& crypto,
    const base::Amount& value) const noexcept -> bool
{
    return check_pow(crypto, value, Auxpow());
}

auto HeaderPrivate::check_pow(
    const api::Crypto& crypto,
    const base::Amount& value,
    const style::txo::Auxpow& proof) const noexcept -> bool
{
    if (false == blockchain::style::txo::block::checks_proof_of_work(Type())) {
        return false;
    }

    // A negative or zero target admits no proof.
    if (0u != (nbits_ & 0x00800000u)) { return false; }

    const auto target = Target();

    if (target == base::Amount{0}) { return false; }

    // A header followed by a merged-mining proof is judged by the parent's
    // work alone, which meets the target when not above it.
    if (proof.IsValid()) {
        return false == (target < proof.ParentHeader().Value(crypto));
    }

    return value < target;
}

auto HeaderPrivate::CheckWork(
    const api::Crypto& crypto,
    const style::txo::Auxpow& proof) const noexcept -> bool
{
    const auto out = check_pow(crypto, Value(crypto), proof);
    set_pow_verified(out);

    return out;
}

auto HeaderPrivate::clone(allocator_type alloc) const noexcept
    -> blockchain::block::internal::Header*
{
    return util::pmr::construct<HeaderPrivate>(alloc, *this, alloc);
}

auto HeaderPrivate::find_nonce(const api::Crypto& crypto) noexcept(false)
    -> void
{
    if (false == blockchain::style::txo::block::checks_proof_of_work(Type())) {
        throw std::runtime_error{"no proof-of-work rule to mine this chain"};
    }

    auto bytes = BitcoinFormat{};

    while (true) {
        if (false == serialize_native(bytes)) {
            throw std::runtime_error{"failed to serialize header"};
        }

        const auto value = CalculatePow(crypto, Type(), bytes);

        if (check_pow(crypto, value)) {
            set_hash(CalculateHash(crypto, Type(), bytes));
            set_pow(crypto, value);

            return;
        }

        if (std::numeric_limits<std::uint32_t>::max() == nonce_) {
            throw std::runtime_error{"Nonce not found"};
        }

        ++nonce_;
    }
}

auto HeaderPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto HeaderPrivate::MerkleRoot() const noexcept -> const merkle::Hash&
{
    return merkle_root_;
}

auto HeaderPrivate::NBits() const noexcept -> std::uint32_t
{
    return nbits_;
}

auto HeaderPrivate::Nonce() const noexcept -> std::uint32_t
{
    return nonce_;
}

auto HeaderPrivate::Print() const noexcept -> std::string
{
    const auto out = Print(allocator_type{});

    return {out.begin(), out.end()};
}

auto HeaderPrivate::Print(allocator_type alloc) const noexcept
    -> std::pmr::string
{
    try {
        const auto seconds = std::chrono::system_clock::to_time_t(
            std::chrono::time_point_cast<std::chrono::seconds>(time_));
        auto local = std::tm{};
        ::localtime_r(&seconds, &local);
        auto text = std::ostringstream{};
        text << "  version: " << block_version_ << '\n'
             << "  parent: " << ParentHash().AsHex() << '\n'
             << "  merkle: " << merkle_root_.AsHex() << '\n'
             << "  time: " << std::put_time(&local, "%Y-%m-%d %X") << '\n'
             << "  nBits: " << nbits_ << '\n'
             << "  nonce: " << nonce_ << '\n';
        const auto out = text.str();

        return {out.begin(), out.end(), alloc};
    } catch (...) {
        return std::pmr::string{alloc};
    }
}

auto HeaderPrivate::recover_hash_from_protobuf(
    const api::Crypto& crypto,
    const protobuf::BlockchainBlockHeader& record) noexcept(false)
    -> blockchain::block::Hash
{
    const auto& txo = record.txo();
    const auto bytes = BitcoinFormat{txo.block_version(), txo.previous_header(),
                                     txo.merkle_hash(),   txo.timestamp(),
                                     txo.nbits(),         txo.nonce()};

    return CalculateHash(crypto, static_cast<type::Type>(record.type()), bytes);
}

auto HeaderPrivate::Serialize(
    const api::Session& api,
    protobuf::BlockchainBlockHeader& out) const noexcept -> bool
{
    if (false == blockchain::block::HeaderPrivate::Serialize(api, out)) {
        return false;
    }

    try {
        auto& txo = *out.mutable_txo();
        txo.set_version(fields_version_);
        txo.set_block_version(block_version_);
        txo.set_previous_header(std::string{ParentHash().Bytes()});
        txo.set_merkle_hash(std::string{merkle_root_.Bytes()});
        txo.set_timestamp(to_seconds(time_));
        txo.set_nbits(nbits_);
        txo.set_nonce(nonce_);

        if (const auto* proof = std::get_if<style::txo::Auxpow>(&trailing_);
            nullptr != proof) {
            return proof->Internal().Serialize(api, *txo.mutable_auxpow());
        }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        out.clear_txo();

        return false;
    }
}

auto HeaderPrivate::Serialize(
    const api::Session& api,
    Serialization form,
    Writer&& out) const noexcept -> bool
{
    switch (form) {
    case Serialization::Native: {
        return serialize_native(api.Crypto(), std::move(out));
    }
    case Serialization::Protobuf: {
        auto record = protobuf::BlockchainBlockHeader{};

        if (false == Serialize(api, record)) { return false; }

        return protobuf::write(record, std::move(out));
    }
    case Serialization::Network: {
        return serialize_network(api.Crypto(), std::move(out));
    }
    }

    return false;
}

auto HeaderPrivate::serialize_native(BitcoinFormat& out) const noexcept -> bool
{
    try {
        out = BitcoinFormat{
            block_version_,
            ParentHash().Bytes(),
            merkle_root_.Bytes(),
            to_seconds(time_),
            nbits_,
            nonce_};

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto HeaderPrivate::serialize_native(const api::Crypto& crypto, Writer&& out)
    const noexcept -> bool
{
    return SerializeNative(crypto, std::move(out));
}

auto HeaderPrivate::SerializeNative(const api::Crypto& crypto, Writer&& out)
    const noexcept -> bool
{
    try {
        const auto size = trailing_size_ + size_;
        auto buf = out.Reserve(size);

        if (false == buf.IsValid(size)) {
            throw std::runtime_error{
                "failed to reserve " + std::to_string(size) + " bytes"};
        }

        auto bytes = BitcoinFormat{};

        if (false == serialize_native(bytes)) {
            throw std::runtime_error{"failed to serialize header"};
        }

        std::memcpy(buf.data(), bytes.Bytes().data(), size_);

        if (false == buf.RemovePrefix(size_)) {
            throw std::runtime_error{"failed to serialize fields"};
        }

        if (false == serialize(crypto, trailing_, buf)) {
            throw std::runtime_error{"failed to serialize auxpow"};
        }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto HeaderPrivate::serialize_network(const api::Crypto& crypto, Writer&& out)
    const noexcept -> bool
{
    try {
        const auto native = trailing_size_ + size_;
        const auto size = native + 1u;
        auto buf = out.Reserve(size);

        if (false == buf.IsValid(size)) {
            throw std::runtime_error{
                "failed to reserve " + std::to_string(size) + " bytes"};
        }

        if (false == SerializeNative(crypto, buf.Write(native))) {
            throw std::runtime_error{"failed to serialize header"};
        }

        if (1u != buf.size()) {
            throw std::runtime_error{"failed to serialize header"};
        }

        // The empty transaction count of an entry of a headers message.
        *buf.data() = std::byte{0};

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto HeaderPrivate::SerializedSize(Serialization form) const noexcept
    -> std::size_t
{
    switch (form) {
    case Serialization::Native: {
        return trailing_size_ + size_;
    }
    case Serialization::Network: {
        return trailing_size_ + size_ + 1u;
    }
    case Serialization::Protobuf: {
        return 0u;
    }
    }

    return 0u;
}

auto HeaderPrivate::Target() const noexcept -> base::Amount
{
    return blockchain::block::decode_difficulty(nbits_);
}

auto HeaderPrivate::Timestamp() const noexcept -> Time
{
    return time_;
}

auto HeaderPrivate::Version() const noexcept -> std::int32_t
{
    return block_version_;
}

HeaderPrivate::~HeaderPrivate() = default;
}  // namespace lumvex::blockchain::style::txo::block

namespace lumvex::factory
{
using blockchain::style::txo::block::BitcoinFormat;
using blockchain::style::txo::block::HeaderPrivate;
using blockchain::style::txo::block::Trailing;

auto BitcoinBlockHeader(
    const api::Crypto& crypto,
    blockchain::Type chain,
    ReadView bytes,
    util::alloc::Strategy alloc) noexcept
    -> blockchain::block::internal::Header*
{
    try {
        if (bytes.size() < HeaderPrivate::size_) {
            throw std::runtime_error{
                "Invalid serialized block header size. Got: " +
                std::to_string(bytes.size()) + " expected at least " +
                std::to_string(HeaderPrivate::size_)};
        }

        auto format = BitcoinFormat{};
        std::memcpy(
            static_cast<void*>(&format), bytes.data(), HeaderPrivate::size_);
        auto hash = HeaderPrivate::CalculateHash(crypto, chain, format);
        const auto genesis =
            blockchain::style::txo::block::is_genesis(chain, hash);
        // Where both hashes coincide the block hash already answers the
        // proof-of-work check: hash once.
        const auto powChecked =
            (false == blockchain::style::txo::block::checks_proof_of_work(chain))
                ? std::optional<bool>{false}
            : blockchain::style::txo::block::pow_is_block_hash(chain)
                ? std::optional<
                      bool>{blockchain::style::txo::block::below_target(
                      hash, format.nbits_.value())}
                : std::nullopt;

        auto* out = util::pmr::construct<HeaderPrivate>(
            alloc.result, chain, 1u, std::move(hash), format.version_.value(),
            -1,
            blockchain::block::Hash{ReadView{
                reinterpret_cast<const char*>(format.previous_.data()), 32u}},
            blockchain::merkle::Hash{ReadView{
                reinterpret_cast<const char*>(format.merkle_.data()), 32u}},
            blockchain::Time{std::chrono::seconds{format.time_.value()}},
            format.nbits_.value(), format.nonce_.value(), genesis, std::nullopt,
            Trailing{}, 0u, alloc.result);

        if (powChecked.has_value()) { out->set_pow_verified(*powChecked); }

        return out;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return blockchain::style::txo::block::blank(alloc);
    }
}

auto BitcoinBlockHeader(
    const api::Crypto& crypto,
    const protobuf::BlockchainBlockHeader& record,
    util::alloc::Strategy alloc) noexcept
    -> blockchain::block::internal::Header*
{
    try {
        return util::pmr::construct<HeaderPrivate>(
            alloc.result, crypto, record, alloc.result);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return blockchain::style::txo::block::blank(alloc);
    }
}

auto BitcoinBlockHeader(
    const api::Crypto& crypto,
    const blockchain::block::Header& parent,
    std::uint32_t nBits,
    std::int32_t version,
    blockchain::merkle::Hash&& merkle,
    const std::function<bool()>& abort,
    util::alloc::Strategy alloc) noexcept
    -> blockchain::block::internal::Header*
{
    namespace txo = blockchain::style::txo::block;

    try {
        const auto chain = parent.Type();

        if (false == txo::checks_proof_of_work(chain)) {
            throw std::runtime_error{"no proof-of-work rule to mine this chain"};
        }

        auto format = BitcoinFormat{version,        parent.Hash().Bytes(),
                                    merkle.Bytes(), txo::to_seconds(txo::now()),
                                    nBits,          0u};
        // Only the proof-of-work hash is recomputed per attempt, and
        // compared with the target byte by byte; the block hash and the
        // work as a number once, after success.
        auto pow = blockchain::Hash{};
        const auto attempt = [&] {
            if (false == blockchain::proof_of_work_hash(
                             crypto, chain, format.Bytes(), pow.WriteInto())) {
                throw std::runtime_error{"failed to calculate proof of work hash"};
            }

            return txo::below_target(pow, nBits);
        };
        auto met = attempt();

        while (true) {
            if (abort && abort()) { throw std::runtime_error{"aborted"}; }

            if (met) { break; }

            if (std::numeric_limits<std::uint32_t>::max() ==
                format.nonce_.value()) {
                format.time_ = txo::to_seconds(txo::now());
                format.nonce_ = 0u;
            } else {
                format.nonce_ = format.nonce_.value() + 1u;
            }

            met = attempt();
        }

        return util::pmr::construct<HeaderPrivate>(
            alloc.result, chain, 1u,
            HeaderPrivate::CalculateHash(crypto, chain, format), version,
            parent.Height() + 1, blockchain::block::Hash{parent.Hash()},
            std::move(merkle), txo::from_seconds(format.time_.value()), nBits,
            format.nonce_.value(), false, pow.AsAmount(), Trailing{}, 0u,
            alloc.result);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return txo::blank(alloc);
    }
}

auto BitcoinBlockHeader(
    const api::Crypto& crypto,
    blockchain::Type chain,
    const blockchain::merkle::Hash& merkle,
    const blockchain::block::Hash& parent,
    blockchain::block::Height height,
    util::alloc::Strategy alloc) noexcept
    -> blockchain::block::internal::Header*
{
    try {
        return util::pmr::construct<HeaderPrivate>(
            alloc.result, crypto, chain, merkle, parent, height, alloc.result);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return blockchain::style::txo::block::blank(alloc);
    }
}
}  // namespace lumvex::factory
