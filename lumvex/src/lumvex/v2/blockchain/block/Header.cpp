#include "lumvex/blockchain/block/Header.hpp"

#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

#include "lumvex/base/Amount.hpp"
#include "lumvex/blockchain/Work.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/merkle/Hash.hpp"
#include "lumvex/blockchain/style/txo/Auxpow.hpp"
#include "lumvex/blockchain/style/txo/block/Header.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/block/Handle.hpp"
#include "lumvex/v2/blockchain/block/Header.internal.hpp"

namespace lumvex::blockchain::block::internal
{
Header::Header(allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
{
}

Header::Header(const Header&, allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
{
}

auto Header::AsTXO() const noexcept
    -> const style::txo::block::internal::Header&
{
    return style::txo::block::internal::Header::Blank();
}

auto Header::AsTXO() noexcept -> style::txo::block::internal::Header&
{
    // The blank is immutable: every change it offers does nothing.
    return const_cast<style::txo::block::internal::Header&>(
        style::txo::block::internal::Header::Blank());
}

auto Header::AsTXOPublic() const noexcept -> const style::txo::block::Header&
{
    return style::txo::block::Header::Blank();
}

auto Header::AsTXOPublic() noexcept -> style::txo::block::Header&
{
    return const_cast<style::txo::block::Header&>(
        style::txo::block::Header::Blank());
}

auto Header::clone(allocator_type alloc) const noexcept -> Header*
{
    return util::pmr::construct<Header>(alloc, *this, alloc);
}

auto Header::CompareToCheckpoint(const block::Position&) noexcept -> void {}

auto Header::Difficulty() const noexcept -> blockchain::Work
{
    return blockchain::Work::Null();
}

auto Header::EffectiveState() const noexcept -> Status
{
    return Status::Unknown;
}

auto Header::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Header::Hash() const noexcept -> const block::Hash&
{
    return block::Hash::Null();
}

auto Header::Height() const noexcept -> block::Height
{
    return 0;
}

auto Header::IncrementalWork() const noexcept -> blockchain::Work
{
    return blockchain::Work::Null();
}

auto Header::InheritedState() const noexcept -> Status
{
    return Status::Unknown;
}

auto Header::IsBlacklisted() const noexcept -> bool
{
    return false;
}

auto Header::IsDisconnected() const noexcept -> bool
{
    return false;
}

auto Header::IsValid() const noexcept -> bool
{
    return false;
}

auto Header::LocalState() const noexcept -> Status
{
    return Status::Unknown;
}

auto Header::ParentHash() const noexcept -> const block::Hash&
{
    return Hash();
}

auto Header::ParentWork() const noexcept -> blockchain::Work
{
    return blockchain::Work::Null();
}

auto Header::Position() const noexcept -> block::Position
{
    return {};
}

auto Header::Print() const noexcept -> std::string
{
    return {};
}

auto Header::Print(allocator_type alloc) const noexcept -> std::pmr::string
{
    return std::pmr::string{alloc};
}

auto Header::RemoveLocalState() noexcept -> void {}

auto Header::Reset(block::Header& header) noexcept -> void
{
    header.imp_ = nullptr;
}

auto Header::Serialize(const api::Session&, protobuf::BlockchainBlockHeader&)
    const noexcept -> bool
{
    return false;
}

auto Header::Serialize(const api::Session&, Serialization, Writer&&)
    const noexcept -> bool
{
    return false;
}

auto Header::SerializedSize(Serialization) const noexcept -> std::size_t
{
    return 0;
}

auto Header::SerializeNative(const api::Crypto&, Writer&&) const noexcept
    -> bool
{
    return false;
}

auto Header::SetDisconnectedState() noexcept -> void {}

auto Header::SetHeight(block::Height) noexcept -> void {}

auto Header::SetMetadata(const block::Header&, const block::Position&) noexcept(
    false) -> void
{
}

auto Header::SetMetadataAssumeValid(const block::Header&) noexcept(false)
    -> void
{
}

auto Header::Target() const noexcept -> base::Amount
{
    return base::Amount::Null();
}

auto Header::Timestamp() const noexcept -> Time
{
    return {};
}

auto Header::Type() const noexcept -> type::Type
{
    return type::Type::UnknownBlockchain;
}

auto Header::Valid(const api::Crypto& crypto) const noexcept -> bool
{
    return ValidHash(crypto) && ValidProofOfWork(crypto);
}

auto Header::ValidHash(const api::Crypto&) const noexcept -> bool
{
    return false;
}

auto Header::ValidProofOfWork(const api::Crypto&) const noexcept -> bool
{
    return false;
}

auto Header::Value(const api::Crypto&) const noexcept -> base::Amount
{
    return base::Amount::Null();
}

auto Header::Work() const noexcept -> blockchain::Work
{
    return blockchain::Work::Null();
}

Header::~Header() = default;
}  // namespace lumvex::blockchain::block::internal

namespace lumvex::blockchain::style::txo::block::internal
{
Header::Header(allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , blockchain::block::internal::Header(alloc)
    , self_(this, alloc)
{
}

Header::Header(const Header& rhs, allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , blockchain::block::internal::Header(rhs, alloc)
    , self_(this, alloc)
{
}

auto Header::AddAuxpow(
    const style::txo::Auxpow&,
    std::size_t,
    util::alloc::Strategy alloc) const noexcept -> block::Header
{
    return block::Header{clone(alloc.result), alloc.result};
}

auto Header::Auxpow() const noexcept -> const style::txo::Auxpow&
{
    return style::txo::Auxpow::Blank();
}

auto Header::Blank() noexcept -> const Header&
{
    static const auto* const blank =
        util::pmr::construct<Header>(allocator_type{}, allocator_type{});

    return *blank;
}

auto Header::CheckWork(const api::Crypto&, const style::txo::Auxpow&)
    const noexcept -> bool
{
    return false;
}

auto Header::clone(allocator_type alloc) const noexcept
    -> blockchain::block::internal::Header*
{
    return util::pmr::construct<Header>(alloc, *this, alloc);
}

auto Header::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Header::MerkleRoot() const noexcept -> const merkle::Hash&
{
    static const auto null = merkle::Hash{};

    return null;
}

auto Header::NBits() const noexcept -> std::uint32_t
{
    return 0;
}

auto Header::Nonce() const noexcept -> std::uint32_t
{
    return 0;
}

auto Header::Version() const noexcept -> std::int32_t
{
    return 0;
}

Header::~Header()
{
    Reset(self_);
}
}  // namespace lumvex::blockchain::style::txo::block::internal

namespace lumvex::blockchain::block
{
Header::Header(internal::Header* imp, allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , imp_(blockchain::internal::accept(imp, alloc))
{
}

Header::Header(allocator_type alloc) noexcept
    : Header(util::pmr::construct<internal::Header>(alloc, alloc), alloc)
{
}

Header::Header(const Header& rhs, allocator_type alloc) noexcept
    : Header(rhs.imp_->clone(alloc), alloc)
{
}

Header::Header(Header&& rhs) noexcept
    : util::pmr::Allocated(rhs.allocator_)
    , imp_(std::exchange(
          rhs.imp_,
          util::pmr::construct<internal::Header>(
              rhs.allocator_,
              rhs.allocator_)))
{
}

Header::Header(Header&& rhs, allocator_type alloc) noexcept
    : Header(alloc)
{
    swap(rhs);
}

auto Header::operator=(const Header& rhs) noexcept -> Header&
{
    if (this != &rhs) {
        blockchain::internal::assign(
            imp_, allocator_, static_cast<const internal::Header*>(rhs.imp_));
    }

    return *this;
}

auto Header::operator=(Header&& rhs) noexcept -> Header&
{
    if (this != &rhs) {
        blockchain::internal::move_assign(
            imp_, allocator_, rhs.imp_, rhs.allocator_);
    }

    return *this;
}

auto Header::AsTXO() const& noexcept -> const style::txo::block::Header&
{
    return imp_->AsTXOPublic();
}

auto Header::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Header::Hash() const noexcept -> const block::Hash&
{
    return imp_->Hash();
}

auto Header::Height() const noexcept -> block::Height
{
    return imp_->Height();
}

auto Header::Internal() const noexcept -> const internal::Header&
{
    return *imp_;
}

auto Header::Internal() noexcept -> internal::Header&
{
    return *imp_;
}

auto Header::IsValid() const noexcept -> bool
{
    return imp_->IsValid();
}

auto Header::ParentHash() const noexcept -> const block::Hash&
{
    return imp_->ParentHash();
}

auto Header::Position() const noexcept -> block::Position
{
    return imp_->Position();
}

auto Header::Print() const noexcept -> std::string
{
    return imp_->Print();
}

auto Header::Serialize(
    const api::Session& api,
    Serialization form,
    Writer&& out) const noexcept -> bool
{
    return imp_->Serialize(api, form, std::move(out));
}

auto Header::swap(Header& rhs) noexcept -> void
{
    blockchain::internal::exchange(imp_, allocator_, rhs.imp_, rhs.allocator_);
}

auto Header::Timestamp() const noexcept -> blockchain::Time
{
    return imp_->Timestamp();
}

auto Header::Type() const noexcept -> type::Type
{
    return imp_->Type();
}

auto Header::Valid(const api::Crypto& crypto) const noexcept -> bool
{
    return imp_->Valid(crypto);
}

auto Header::Value(const api::Crypto& crypto) const noexcept -> base::Amount
{
    return imp_->Value(crypto);
}

auto Header::Work() const noexcept -> blockchain::Work
{
    return imp_->Work();
}

Header::~Header()
{
    blockchain::internal::release(imp_);
}

auto decode_difficulty(std::uint32_t nBits) noexcept -> base::Amount
{
    namespace mp = boost::multiprecision;
    // Checked, so that a shift past 320 bits throws instead of wrapping.
    using Target = mp::number<
        mp::cpp_int_backend<0, 320, mp::signed_magnitude, mp::checked, void>>;

    try {
        const auto mantissa = nBits & 0x007fffffu;
        const auto exponent = nBits >> 24u;
        auto target = Target{mantissa};

        if (exponent >= 3u) {
            target <<= 8u * (exponent - 3u);
        } else {
            target >>= 8u * (3u - exponent);
        }

        auto bytes = std::string{};
        export_bits(target, std::back_inserter(bytes), 8, true);

        return base::Amount::FromBytes(bytes, false);
    } catch (...) {
        util::LogError()(LVX_LOC)("failed to calculate target").Flush();

        return base::Amount::Null();
    }
}

auto ancestor(
    const util::Logger& log,
    std::span<const Position> positions,
    std::span<const Header> headers) noexcept -> std::optional<Position>
{
    if (positions.empty()) {
        log(LVX_LOC)("no ancestor headers to check").Flush();

        return std::nullopt;
    }

    if (headers.empty()) {
        log(LVX_LOC)("no target headers to check").Flush();

        return std::nullopt;
    }

    const auto& parent = headers.front().ParentHash();
    const auto hex = parent.AsHex();
    log(LVX_LOC)("searching for parent block ")(hex)(" in ")(positions.size())(
        " ancestors ")
        .Flush();

    for (auto i = positions.rbegin(); i != positions.rend(); ++i) {
        if (i->hash_ == parent) {
            log(LVX_LOC)("parent block ")(hex)(" found").Flush();

            return *i;
        }
    }

    log(LVX_LOC)("parent block ")(hex)(" not found").Flush();

    return std::nullopt;
}

auto is_contiguous(
    const util::Logger& log,
    const Position& ancestor,
    std::span<const Header> headers) noexcept -> std::optional<Position>
{
    log(LVX_LOC)("checking ")(headers.size())(
        " headers for continuity starting from ancestor ")(
        ancestor.hash_.AsHex())
        .Flush();
    const auto* previous = &ancestor.hash_;

    for (const auto& header : headers) {
        const auto& hash = header.Hash();
        const auto& parent = header.ParentHash();

        if (parent != *previous) {
            log(LVX_LOC)("block ")(hash.AsHex())(" has parent block ")(
                parent.AsHex())(" but previous block is ")(previous->AsHex())
                .Flush();

            return std::nullopt;
        }

        log(LVX_LOC)("block ")(hash.AsHex())(" has parent block ")(
            parent.AsHex())(" which matches previous block ")(previous->AsHex())
            .Flush();
        previous = &hash;
    }

    if (headers.empty()) { return std::nullopt; }

    return Position{
        ancestor.height_ + static_cast<Height>(headers.size()),
        headers.back().Hash()};
}
}  // namespace lumvex::blockchain::block

namespace lumvex::blockchain::style::txo::block
{
Header::Header(
    blockchain::block::internal::Header* imp,
    allocator_type alloc) noexcept
    : blockchain::block::Header(imp, alloc)
{
}

Header::Header(allocator_type alloc) noexcept
    : blockchain::block::Header(alloc)
{
}

Header::Header(const Header& rhs, allocator_type alloc) noexcept
    : blockchain::block::Header(rhs, alloc)
{
}

Header::Header(Header&& rhs) noexcept
    : blockchain::block::Header(std::move(rhs))
{
}

Header::Header(Header&& rhs, allocator_type alloc) noexcept
    : blockchain::block::Header(std::move(rhs), alloc)
{
}

auto Header::operator=(const Header& rhs) noexcept -> Header&
{
    blockchain::block::Header::operator=(rhs);

    return *this;
}

auto Header::operator=(Header&& rhs) noexcept -> Header&
{
    blockchain::block::Header::operator=(std::move(rhs));

    return *this;
}

auto Header::Blank() noexcept -> const Header&
{
    static const auto blank = Header{};

    return blank;
}

auto Header::CheckWork(const api::Crypto& crypto, const Auxpow& proof)
    const noexcept -> bool
{
    return imp_->AsTXO().CheckWork(crypto, proof);
}

auto Header::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Header::MerkleRoot() const noexcept -> const merkle::Hash&
{
    return imp_->AsTXO().MerkleRoot();
}

auto Header::NBits() const noexcept -> std::uint32_t
{
    return imp_->AsTXO().NBits();
}

auto Header::Version() const noexcept -> std::int32_t
{
    return imp_->AsTXO().Version();
}

Header::~Header() = default;
}  // namespace lumvex::blockchain::style::txo::block
