#include "lumvex/blockchain/Transaction.hpp"

#include <cstring>
#include <memory_resource>
#include <set>
#include <span>
#include <string>
#include <utility>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/style/txo/Transaction.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/protobuf/BlockchainTransaction.pb.h"
#include "lumvex/v2/blockchain/block/Handle.hpp"
#include "lumvex/v2/blockchain/block/Transaction.internal.hpp"

namespace lumvex::blockchain::internal
{
Transaction::Transaction(allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
{
}

Transaction::Transaction(const Transaction&, allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
{
}

auto Transaction::AsTXO() const noexcept
    -> const style::txo::internal::Transaction&
{
    return style::txo::internal::Transaction::Blank();
}

auto Transaction::AsTXO() noexcept -> style::txo::internal::Transaction&
{
    // The blank is immutable: every change it offers does nothing.
    return const_cast<style::txo::internal::Transaction&>(
        style::txo::internal::Transaction::Blank());
}

auto Transaction::AsTXOPublic() const noexcept -> const style::txo::Transaction&
{
    return style::txo::Transaction::Blank();
}

auto Transaction::AsTXOPublic() noexcept -> style::txo::Transaction&
{
    return const_cast<style::txo::Transaction&>(
        style::txo::Transaction::Blank());
}

auto Transaction::AssociatedLocalNyms(
    const api::session::crypto::Blockchain&,
    allocator_type alloc) const noexcept
    -> std::pmr::set<base::identifier::Nym>
{
    return std::pmr::set<base::identifier::Nym>{alloc};
}

auto Transaction::AssociatedRemoteContacts(
    const api::session::Client&,
    const base::identifier::Nym&,
    allocator_type alloc) const noexcept -> std::pmr::set<base::Identifier>
{
    return std::pmr::set<base::Identifier>{alloc};
}

auto Transaction::BlockPosition() const noexcept -> std::optional<std::size_t>
{
    return std::nullopt;
}

auto Transaction::CalculateSize() const noexcept -> std::size_t
{
    return 0;
}

auto Transaction::Chains(allocator_type alloc) const noexcept
    -> std::pmr::set<blockchain::Type>
{
    return std::pmr::set<blockchain::Type>{alloc};
}

auto Transaction::clone(allocator_type alloc) const noexcept -> Transaction*
{
    return util::pmr::construct<Transaction>(alloc, *this, alloc);
}

auto Transaction::ConfirmMatches(
    const util::Logger&,
    const api::session::crypto::Blockchain&,
    const blockchain::block::Matches&,
    blockchain::block::ConfirmedMatches&,
    util::alloc::Strategy) noexcept -> void
{
}

auto Transaction::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Transaction::Hash() const noexcept -> const transaction::Hash&
{
    static const auto null = transaction::Hash{};

    return null;
}

auto Transaction::ID() const noexcept -> const transaction::Hash&
{
    return Hash();
}

auto Transaction::IsValid() const noexcept -> bool
{
    return false;
}

auto Transaction::Memo(const api::session::crypto::Blockchain&) const noexcept
    -> std::string
{
    return {};
}

auto Transaction::NetBalanceChange(
    const api::session::crypto::Blockchain&,
    const base::identifier::Nym&) const noexcept -> base::Amount
{
    return {};
}

auto Transaction::Print(const api::Crypto&) const noexcept -> std::string
{
    return {};
}

auto Transaction::Print(const api::Crypto&, allocator_type alloc) const noexcept
    -> std::pmr::string
{
    return std::pmr::string{alloc};
}

auto Transaction::Reset(blockchain::Transaction& tx) noexcept -> void
{
    tx.imp_ = nullptr;
}

auto Transaction::SetMinedPosition(const blockchain::block::Position&) noexcept
    -> void
{
}

Transaction::~Transaction() = default;
}  // namespace lumvex::blockchain::internal

namespace lumvex::blockchain::style::txo::internal
{
Transaction::Transaction(allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , blockchain::internal::Transaction(alloc)
    , self_(this, alloc)
{
}

Transaction::Transaction(const Transaction& rhs, allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , blockchain::internal::Transaction(rhs, alloc)
    , self_(this, alloc)
{
}

auto Transaction::Blank() noexcept -> const Transaction&
{
    static const auto* const blank = Blank(allocator_type{});

    return *blank;
}

auto Transaction::Blank(allocator_type alloc) noexcept -> Transaction*
{
    return util::pmr::construct<Transaction>(alloc, alloc);
}

auto Transaction::clone(allocator_type alloc) const noexcept
    -> blockchain::internal::Transaction*
{
    return util::pmr::construct<Transaction>(alloc, *this, alloc);
}

auto Transaction::AssociatePreviousOutput(
    std::size_t,
    const transaction::Output&) noexcept -> bool
{
    return false;
}

auto Transaction::ConfirmationHeight() const noexcept
    -> blockchain::block::Height
{
    return 0;
}

auto Transaction::ExtractElements(
    filter::gcs::Type,
    blockchain::block::IndexedElements&) const noexcept -> void
{
}

auto Transaction::FindMatches(
    const api::Session&,
    filter::gcs::Type,
    const blockchain::block::Patterns&,
    const blockchain::block::ParsedPatterns&,
    const util::Logger&,
    blockchain::block::Matches&,
    util::alloc::Strategy) const noexcept -> void
{
}

auto Transaction::GetPreimageBTC(
    std::size_t,
    const SigHash&,
    util::alloc::Strategy) const noexcept -> base::ByteArray
{
    return base::ByteArray{};
}

auto Transaction::IDNormalized(const api::Factory&) const noexcept
    -> const base::Identifier&
{
    static const auto blank = base::Identifier{};

    return blank;
}

auto Transaction::IndexElements(const api::Session&, allocator_type alloc)
    const noexcept -> blockchain::block::ElementHashes
{
    return blockchain::block::ElementHashes{alloc};
}

auto Transaction::Inputs() const noexcept
    -> std::span<const transaction::Input>
{
    return {};
}

auto Transaction::MergeMetadata(
    const api::session::crypto::Blockchain&,
    blockchain::Type,
    const Transaction&,
    const util::Logger&) noexcept -> void
{
}

auto Transaction::Outputs() const noexcept
    -> std::span<const transaction::Output>
{
    return {};
}

auto Transaction::Serialize(Writer&&) const noexcept
    -> std::optional<std::size_t>
{
    return std::nullopt;
}

auto Transaction::Serialize(EncodedTransaction&) const noexcept -> bool
{
    return false;
}

auto Transaction::Serialize(const api::Session&) const noexcept
    -> std::optional<protobuf::BlockchainTransaction>
{
    return std::nullopt;
}

auto Transaction::RefreshContacts(
    const api::session::crypto::Blockchain&) noexcept -> void
{
}

auto Transaction::SetKeyData(const KeyData&) noexcept -> void {}

auto Transaction::SetMemo(std::string_view) noexcept -> void {}

auto Transaction::SetPosition(std::size_t) noexcept -> void {}

auto Transaction::VBytes(blockchain::Type) const noexcept -> std::size_t
{
    return 0;
}

auto Transaction::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Transaction::IsGeneration() const noexcept -> bool
{
    return false;
}

auto Transaction::Locktime() const noexcept -> std::uint32_t
{
    return 0;
}

auto Transaction::MinedPosition() const noexcept
    -> blockchain::block::Position
{
    return {};
}

auto Transaction::SegwitFlag() const noexcept -> std::byte
{
    return std::byte{0};
}

auto Transaction::Timestamp() const noexcept -> Time
{
    return {};
}

auto Transaction::Version() const noexcept -> std::int32_t
{
    return 0;
}

Transaction::~Transaction()
{
    Reset(self_);
}
}  // namespace lumvex::blockchain::style::txo::internal

namespace lumvex::blockchain
{
TransactionPrivate::TransactionPrivate(
    transaction::Hash id,
    transaction::Hash hash,
    allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , internal::Transaction(alloc)
    , id_(std::move(id))
    , hash_(std::move(hash))
{
}

TransactionPrivate::TransactionPrivate(
    const TransactionPrivate& rhs,
    allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , internal::Transaction(rhs, alloc)
    , id_(rhs.id_)
    , hash_(rhs.hash_)
{
}

auto TransactionPrivate::clone(allocator_type alloc) const noexcept
    -> internal::Transaction*
{
    return util::pmr::construct<TransactionPrivate>(alloc, *this, alloc);
}

auto TransactionPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

TransactionPrivate::~TransactionPrivate() = default;

Transaction::Transaction(
    internal::Transaction* imp,
    allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , imp_(internal::accept(imp, alloc))
{
}

Transaction::Transaction(allocator_type alloc) noexcept
    : Transaction(
          util::pmr::construct<internal::Transaction>(alloc, alloc),
          alloc)
{
}

Transaction::Transaction(const Transaction& rhs, allocator_type alloc) noexcept
    : Transaction(rhs.imp_->clone(alloc), alloc)
{
}

Transaction::Transaction(Transaction&& rhs) noexcept
    : util::pmr::Allocated(rhs.allocator_)
    , imp_(std::exchange(
          rhs.imp_,
          util::pmr::construct<internal::Transaction>(
              rhs.allocator_,
              rhs.allocator_)))
{
}

Transaction::Transaction(Transaction&& rhs, allocator_type alloc) noexcept
    : Transaction(alloc)
{
    swap(rhs);
}

auto Transaction::operator=(const Transaction& rhs) noexcept -> Transaction&
{
    if (this != &rhs) {
        internal::assign(
            imp_, allocator_,
            static_cast<const internal::Transaction*>(rhs.imp_));
    }

    return *this;
}

auto Transaction::operator=(Transaction&& rhs) noexcept -> Transaction&
{
    if (this != &rhs) {
        internal::move_assign(imp_, allocator_, rhs.imp_, rhs.allocator_);
    }

    return *this;
}

auto Transaction::AsTXO() const& noexcept -> const style::txo::Transaction&
{
    return imp_->AsTXOPublic();
}

auto Transaction::AsTXO() & noexcept -> style::txo::Transaction&
{
    return imp_->AsTXOPublic();
}

auto Transaction::AsTXO() && noexcept -> style::txo::Transaction
{
    auto* imp = std::exchange(
        imp_,
        util::pmr::construct<internal::Transaction>(allocator_, allocator_));

    return style::txo::Transaction{imp, allocator_};
}

auto Transaction::Blank() noexcept -> const Transaction&
{
    static const auto blank = Transaction{};

    return blank;
}

auto Transaction::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Transaction::Hash() const noexcept -> const transaction::Hash&
{
    return imp_->Hash();
}

auto Transaction::ID() const noexcept -> const transaction::Hash&
{
    return imp_->ID();
}

auto Transaction::Internal() const noexcept -> const internal::Transaction&
{
    return *imp_;
}

auto Transaction::Internal() noexcept -> internal::Transaction&
{
    return *imp_;
}

auto Transaction::IsValid() const noexcept -> bool
{
    return imp_->IsValid();
}

auto Transaction::Null() noexcept -> const Transaction&
{
    return Blank();
}

auto Transaction::swap(Transaction& rhs) noexcept -> void
{
    internal::exchange(imp_, allocator_, rhs.imp_, rhs.allocator_);
}

auto Transaction::operator==(const Transaction& rhs) const noexcept -> bool
{
    return std::is_eq(*this <=> rhs);
}

auto Transaction::operator<=>(const Transaction& rhs) const noexcept
    -> std::strong_ordering
{
    const auto lhs = ID().Bytes();
    const auto other = rhs.ID().Bytes();

    return std::memcmp(lhs.data(), other.data(), lhs.size()) <=> 0;
}

Transaction::~Transaction()
{
    internal::release(imp_);
}
}  // namespace lumvex::blockchain

namespace lumvex::blockchain::style::txo
{
Transaction::Transaction(
    blockchain::internal::Transaction* imp,
    allocator_type alloc) noexcept
    : blockchain::Transaction(imp, alloc)
{
}

Transaction::Transaction(allocator_type alloc) noexcept
    : blockchain::Transaction(alloc)
{
}

Transaction::Transaction(const Transaction& rhs, allocator_type alloc) noexcept
    : blockchain::Transaction(rhs, alloc)
{
}

Transaction::Transaction(Transaction&& rhs) noexcept
    : blockchain::Transaction(std::move(rhs))
{
}

Transaction::Transaction(Transaction&& rhs, allocator_type alloc) noexcept
    : blockchain::Transaction(std::move(rhs), alloc)
{
}

auto Transaction::operator=(Transaction&& rhs) noexcept -> Transaction&
{
    blockchain::Transaction::operator=(std::move(rhs));

    return *this;
}

auto Transaction::Blank() noexcept -> const Transaction&
{
    static const auto blank = Transaction{};

    return blank;
}

auto Transaction::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Transaction::IsGeneration() const noexcept -> bool
{
    return imp_->AsTXO().IsGeneration();
}

auto Transaction::Timestamp() const noexcept -> Time
{
    return imp_->AsTXO().Timestamp();
}

Transaction::~Transaction() = default;
}  // namespace lumvex::blockchain::style::txo
