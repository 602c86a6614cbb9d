#include "lumvex/v2/blockchain/style/txo/block/HeaderPrivate.base.hpp"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/protobuf/BlockchainBlockHeader.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "lumvex/v2/blockchain/block/Work.internal.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"

namespace lumvex::blockchain::block
{
namespace
{
auto pow_from(const protobuf::BlockchainBlockLocalData& local) noexcept(false)
    -> std::optional<base::Amount>
{
    if (false == local.has_pow()) { return std::nullopt; }

    return factory::AmountFromSerialized(local.pow());
}
}  // namespace

HeaderPrivate::HeaderPrivate(
    std::uint32_t serializedVersion,
    type::Type type,
    block::Hash&& hash,
    block::Hash&& parentHash,
    block::Height height,
    Status local,
    Status inherited,
    const blockchain::Work& work,
    const blockchain::Work& inheritedWork,
    std::optional<base::Amount> pow,
    allocator_type alloc) noexcept
    : internal::Header(alloc)
    , hash_(std::move(hash))
    , parent_hash_(std::move(parentHash))
    , work_(work, alloc)
    , type_(type)
    , serialized_version_(serializedVersion)
    , inherit_work_(inheritedWork, alloc)
    , height_(height)
    , local_(local)
    , inherited_(inherited)
    , pow_(std::move(pow))
    , hash_checked_(true)
    , pow_checked_(std::nullopt)
{
}

HeaderPrivate::HeaderPrivate(
    const HashFunction& calculateHash,
    const HashFunction& calculateParent,
    const protobuf::BlockchainBlockHeader& record,
    allocator_type alloc) noexcept(false)
    : internal::Header(alloc)
    , hash_(
          record.has_hash() ? block::Hash{record.hash()}
                            : calculateHash(record))
    , parent_hash_(calculateParent(record))
    , work_(util::is_hex_, record.local().work(), alloc)
    , type_(static_cast<type::Type>(record.type()))
    , serialized_version_(record.version())
    , inherit_work_(util::is_hex_, record.local().inherit_work(), alloc)
    , height_(record.local().height())
    , local_(static_cast<Status>(record.local().status()))
    , inherited_(static_cast<Status>(record.local().inherit_status()))
    , pow_(pow_from(record.local()))
    , hash_checked_(
          record.has_hash() ? std::nullopt : std::optional<bool>{true})
    , pow_checked_(std::nullopt)
{
}

HeaderPrivate::HeaderPrivate(
    const HeaderPrivate& rhs,
    allocator_type alloc) noexcept
    : internal::Header(rhs, alloc)
    , hash_(rhs.hash_)
    , parent_hash_(rhs.parent_hash_)
    , work_(rhs.work_, alloc)
    , type_(rhs.type_)
    , serialized_version_(rhs.serialized_version_)
    , inherit_work_(rhs.inherit_work_, alloc)
    , height_(rhs.height_)
    , local_(rhs.local_)
    , inherited_(rhs.inherited_)
    , pow_(rhs.pow_)
    , hash_checked_(rhs.hash_checked_)
    , pow_checked_(rhs.pow_checked_)
{
}

auto HeaderPrivate::CalculatePoW(
    const api::Crypto& crypto,
    type::Type chain,
    ReadView bytes) noexcept -> base::Amount
{
    try {
        auto hash = blockchain::Hash{};

        if (false ==
            proof_of_work_hash(crypto, chain, bytes, hash.WriteInto())) {
            throw std::runtime_error{"failed to calculate proof of work hash"};
        }

        return hash.AsAmount();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return base::Amount::max();
    }
}

auto HeaderPrivate::check_pow(const api::Crypto&, const base::Amount& value)
    const noexcept -> bool
{
    return value < Target();
}

auto HeaderPrivate::CompareToCheckpoint(
    const block::Position& checkpoint) noexcept -> void
{
    if ((checkpoint == block::Position::Null()) ||
        (checkpoint.height_ != height_)) {
        local_ = Status::Normal;
    } else if (checkpoint.hash_ == hash_) {
        local_ = Status::Checkpoint;
    } else {
        local_ = Status::Blacklisted;
    }
}

auto HeaderPrivate::connect(const block::Header& parent) noexcept(false) -> void
{
    if (parent.Hash() != parent_hash_) {
        throw std::runtime_error{
            "parent hash for block " + hash_.AsHex() + " is " +
            parent_hash_.AsHex() + " vs expected value of " +
            parent.Hash().AsHex()};
    }
}

auto HeaderPrivate::Difficulty() const noexcept -> blockchain::Work
{
    return work_;
}

auto HeaderPrivate::EffectiveState() const noexcept -> Status
{
    switch (inherited_) {
    case Status::Disconnected:
    case Status::Blacklisted: {
        return inherited_;
    }
    case Status::Unknown:
    case Status::Normal:
    case Status::Checkpoint: {
    } break;
    }

    if (Status::Checkpoint == local_) { return Status::Normal; }

    return local_;
}

auto HeaderPrivate::get_pow(const api::Crypto& crypto) const noexcept
    -> base::Amount
{
    if (pow_.has_value()) { return *pow_; }

    auto bytes = std::string{};

    if (false == serialize_native(crypto, util::writer(bytes))) {
        util::LogError()(LVX_LOC)("serialization error").Flush();

        return base::Amount::max();
    }

    pow_.emplace(CalculatePoW(crypto, type_, bytes));

    return *pow_;
}

auto HeaderPrivate::Hash() const noexcept -> const block::Hash&
{
    return hash_;
}

auto HeaderPrivate::Height() const noexcept -> block::Height
{
    return height_;
}

auto HeaderPrivate::IncrementalWork() const noexcept -> blockchain::Work
{
    return work_;
}

auto HeaderPrivate::InheritedState() const noexcept -> Status
{
    return inherited_;
}

auto HeaderPrivate::IsBlacklisted() const noexcept -> bool
{
    return Status::Blacklisted == EffectiveState();
}

auto HeaderPrivate::IsDisconnected() const noexcept -> bool
{
    return Status::Disconnected == EffectiveState();
}

auto HeaderPrivate::LocalState() const noexcept -> Status
{
    return local_;
}

auto HeaderPrivate::minimum_work(type::Type chain) noexcept -> blockchain::Work
{
    try {
        return blockchain::internal::work_of_compact(
            params::get(chain).Difficulty(), chain, {});
    } catch (...) {
        return blockchain::Work{};
    }
}

auto HeaderPrivate::ParentHash() const noexcept -> const block::Hash&
{
    return parent_hash_;
}

auto HeaderPrivate::ParentWork() const noexcept -> blockchain::Work
{
    return inherit_work_;
}

auto HeaderPrivate::Position() const noexcept -> block::Position
{
    return {height_, hash_};
}

auto HeaderPrivate::RemoveLocalState() noexcept -> void
{
    local_ = Status::Normal;
}

auto HeaderPrivate::Serialize(
    const api::Session&,
    protobuf::BlockchainBlockHeader& out) const noexcept -> bool
{
    try {
        out.set_version(serialized_version_);
        out.set_type(static_cast<std::uint32_t>(type_));
        out.set_hash(std::string{hash_.Bytes()});
        auto& local = *out.mutable_local();
        local.set_version(1);
        local.set_height(height_);
        local.set_status(static_cast<std::uint32_t>(local_));
        local.set_inherit_status(static_cast<std::uint32_t>(inherited_));
        local.set_work(work_.AsHex());
        local.set_inherit_work(inherit_work_.AsHex());

        if (pow_.has_value()) {
            return pow_->Serialize(util::writer(local.mutable_pow()));
        }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto HeaderPrivate::set_hash(const block::Hash& hash) noexcept -> void
{
    hash_ = hash;
}

auto HeaderPrivate::set_pow(
    const api::Crypto& crypto,
    const base::Amount& value) noexcept -> void
{
    pow_.emplace(value);
    pow_checked_.emplace(check_pow(crypto, value));
}

auto HeaderPrivate::set_pow_verified(bool verified) const noexcept -> void
{
    pow_checked_.emplace(verified);
}

auto HeaderPrivate::SetDisconnectedState() noexcept -> void
{
    local_ = Status::Disconnected;
    inherited_ = Status::Unknown;
    height_ = -1;
}

auto HeaderPrivate::SetHeight(block::Height height) noexcept -> void
{
    height_ = height;
}

auto HeaderPrivate::SetMetadata(
    const block::Header& parent,
    const block::Position& checkpoint) noexcept(false) -> void
{
    connect(parent);
    const auto& imp = parent.Internal();
    inherit_work_ = imp.Work();
    inherited_ = imp.EffectiveState();
    height_ = is_valid_height(imp.Height()) ? imp.Height() + 1 : -1;
    CompareToCheckpoint(checkpoint);
}

auto HeaderPrivate::SetMetadataAssumeValid(
    const block::Header& parent) noexcept(false) -> void
{
    connect(parent);
    pow_checked_.emplace(true);
    const auto& imp = parent.Internal();
    inherit_work_ = imp.Work();
    inherited_ = imp.EffectiveState();
    height_ = is_valid_height(imp.Height()) ? imp.Height() + 1 : -1;
    local_ = Status::Normal;

    if (false == is_valid_height(height_)) {
        throw std::runtime_error{"failed to set height"};
    }

    if (Work() == blockchain::Work::Null()) {
        throw std::runtime_error{"failed to set work"};
    }
}

auto HeaderPrivate::Type() const noexcept -> type::Type
{
    return type_;
}

auto HeaderPrivate::ValidHash(const api::Crypto& crypto) const noexcept -> bool
{
    if (hash_checked_.has_value()) { return *hash_checked_; }

    auto bytes = std::string{};

    if (false == serialize_native(crypto, util::writer(bytes))) {
        util::LogError()(LVX_LOC)("serialization error").Flush();

        return false;
    }

    auto calculated = block::Hash{};

    if (false == block_hash(crypto, type_, bytes, calculated.WriteInto())) {
        util::LogError()(LVX_LOC)("hash error").Flush();

        return false;
    }

    hash_checked_.emplace(calculated == hash_);

    return *hash_checked_;
}

auto HeaderPrivate::ValidProofOfWork(const api::Crypto& crypto) const noexcept
    -> bool
{
    if (pow_checked_.has_value()) { return *pow_checked_; }

    pow_checked_.emplace(check_pow(crypto, get_pow(crypto)));

    return *pow_checked_;
}

auto HeaderPrivate::Value(const api::Crypto& crypto) const noexcept
    -> base::Amount
{
    return get_pow(crypto);
}

auto HeaderPrivate::Work() const noexcept -> blockchain::Work
{
    if (parent_hash_.IsNull()) { return work_; }

    if (pow_checked_.value_or(false) && (false == inherit_work_.IsNull()) &&
        (false == work_.IsNull())) {
        return work_ + inherit_work_;
    }

    return blockchain::Work::Null();
}

HeaderPrivate::~HeaderPrivate() = default;

ContactAssociation::ContactAssociation(
    const base::Identifier& sender,
    const base::Identifier& recipient,
    allocator_type alloc) noexcept(false)
    : util::pmr::Allocated(alloc)
    , sender_(sender, alloc)
    , recipient_(recipient, alloc)
{
}

ContactAssociation::ContactAssociation(
    const ContactAssociation& rhs,
    allocator_type alloc) noexcept(false)
    : ContactAssociation(rhs.sender_, rhs.recipient_, alloc)
{
}

ContactAssociation::~ContactAssociation() = default;
}  // namespace lumvex::blockchain::block
