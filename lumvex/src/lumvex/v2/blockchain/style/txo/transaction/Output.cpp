#include "lumvex/blockchain/style/txo/transaction/Output.hpp"

#include <utility>

#include "lumvex/blockchain/style/txo/Script.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/Output.internal.hpp"

namespace lumvex::blockchain::style::txo::transaction::internal
{
Output::Output(allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

Output::Output(const Output&, allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

auto Output::AddTag(node::TxoTag) noexcept -> void {}

auto Output::AssociatedLocalNyms(const CryptoAPI&, Nyms&) const noexcept -> void
{
}

auto Output::AssociatedRemoteContacts(const api::Session&, Contacts&)
    const noexcept -> void
{
}

auto Output::CalculateSize() const noexcept -> std::size_t
{
    return 0;
}

auto Output::Cashtoken() const noexcept -> const token::cashtoken::View*
{
    return nullptr;
}

auto Output::clone(allocator_type alloc) const noexcept(false) -> Output*
{
    return util::pmr::construct<Output>(alloc, alloc);
}

auto Output::ConfirmMatches(
    const util::Logger&,
    const CryptoAPI&,
    const block::Matches&,
    util::alloc::Strategy) noexcept -> bool
{
    return false;
}

auto Output::ExtractElements(
    filter::gcs::Type,
    const blockchain::transaction::Hash&,
    block::IndexedElements&) const noexcept -> void
{
}

auto Output::FindMatches(
    const api::Session&,
    const blockchain::transaction::Hash&,
    filter::gcs::Type,
    const block::ParsedPatterns&,
    const util::Logger&,
    block::Matches&,
    util::alloc::Strategy) const noexcept -> void
{
}

auto Output::ForTestingOnlyAddKey(const crypto::Key&) noexcept -> void {}

auto Output::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Output::HasKeys() const noexcept -> bool
{
    return false;
}

auto Output::IndexElements(const api::Session&, block::ElementHashes&)
    const noexcept -> void
{
}

auto Output::IsValid() const noexcept -> bool
{
    return false;
}

auto Output::Keys(Output::KeySet&) const noexcept -> void {}

auto Output::Keys(allocator_type alloc) const noexcept -> Output::KeySet
{
    return Output::KeySet{alloc};
}

auto Output::MergeMetadata(
    const api::Crypto&,
    const Output&,
    const util::Logger&) noexcept -> void
{
}

auto Output::MinedPosition() const noexcept -> block::Position
{
    return {};
}

auto Output::NetBalanceChange(
    const CryptoAPI&,
    const base::identifier::Nym&,
    const util::Logger&) const noexcept -> base::Amount
{
    return {};
}

auto Output::Note(const CryptoAPI&) const noexcept -> std::string
{
    return {};
}

auto Output::Note(const CryptoAPI&, allocator_type alloc) const noexcept
    -> std::pmr::string
{
    return std::pmr::string{alloc};
}

auto Output::Payee() const noexcept -> base::Identifier
{
    return base::Identifier{};
}

auto Output::Payer() const noexcept -> base::Identifier
{
    return base::Identifier{};
}

auto Output::Print(const api::Crypto&) const noexcept -> std::string
{
    return {};
}

auto Output::Print(const api::Crypto&, allocator_type alloc) const noexcept
    -> std::pmr::string
{
    return std::pmr::string{alloc};
}

auto Output::RefreshContacts(const CryptoAPI&) noexcept -> void {}

auto Output::Script() const noexcept -> const txo::Script&
{
    return txo::Script::Blank();
}

auto Output::Serialize(Writer&&) const noexcept -> std::optional<std::size_t>
{
    return std::nullopt;
}

auto Output::Serialize(
    const api::Session&,
    protobuf::BlockchainTransactionOutput&) const noexcept -> bool
{
    return false;
}

auto Output::SetIndex(std::uint32_t) noexcept -> void {}

auto Output::SetKeyData(const KeyData&) noexcept -> void {}

auto Output::SetMinedPosition(const block::Position&) noexcept -> void {}

auto Output::SetPayee(const base::Identifier&) noexcept -> void {}

auto Output::SetPayer(const base::Identifier&) noexcept -> void {}

auto Output::SetState(node::TxoState) noexcept -> void {}

auto Output::SetValue(const base::Amount&) noexcept -> void {}

auto Output::SigningSubscript(allocator_type alloc) const noexcept
    -> txo::Script
{
    return txo::Script{alloc};
}

auto Output::State() const noexcept -> node::TxoState
{
    return node::TxoState::Error;
}

auto Output::Tags() const noexcept -> Output::TagSet
{
    return {};
}

auto Output::Value() const noexcept -> base::Amount
{
    return {};
}

Output::~Output() = default;
}  // namespace lumvex::blockchain::style::txo::transaction::internal

namespace lumvex::blockchain::style::txo::transaction
{
namespace
{
auto blank(util::alloc::Default alloc) noexcept
    -> util::pmr::unique_ptr<internal::Output>
{
    return util::pmr::unique_ptr<internal::Output>{
        util::pmr::construct<internal::Output>(alloc, alloc)};
}

auto adopt(
    util::pmr::unique_ptr<internal::Output> imp,
    util::alloc::Default alloc) noexcept
    -> util::pmr::unique_ptr<internal::Output>
{
    if (!imp) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }

    if (util::pmr::same_resource(imp->get_allocator(), alloc)) { return imp; }

    return util::pmr::unique_ptr<internal::Output>{imp->clone(alloc)};
}
}  // namespace

Output::Output(
    util::pmr::unique_ptr<internal::Output> imp,
    allocator_type alloc) noexcept
    : imp_(adopt(std::move(imp), alloc))
{
}

Output::Output(allocator_type alloc) noexcept
    : imp_(blank(alloc))
{
}

Output::Output(const Output& rhs, allocator_type alloc) noexcept
    : imp_(rhs.imp_->clone(alloc))
{
}

Output::Output(Output&& rhs) noexcept
    : Output(rhs.get_allocator())
{
    swap(rhs);
}

Output::Output(Output&& rhs, allocator_type alloc) noexcept
    : Output(alloc)
{
    operator=(std::move(rhs));
}

auto Output::operator=(const Output& rhs) noexcept -> Output&
{
    if (this != std::addressof(rhs)) {
        imp_.reset(rhs.imp_->clone(get_allocator()));
    }

    return *this;
}

auto Output::operator=(Output&& rhs) noexcept -> Output&
{
    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        swap(rhs);

        return *this;
    }

    return operator=(rhs);
}

auto Output::Blank() noexcept -> const Output&
{
    static const auto* blank = new Output{};

    return *blank;
}

auto Output::get_allocator() const noexcept -> allocator_type
{
    return imp_->get_allocator();
}

auto Output::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Output::Internal() const noexcept -> const internal::Output&
{
    return *imp_;
}

auto Output::Internal() noexcept -> internal::Output&
{
    return *imp_;
}

auto Output::IsValid() const noexcept -> bool
{
    return imp_->IsValid();
}

auto Output::Keys(Output::KeySet& out) const noexcept -> void
{
    imp_->Keys(out);
}

auto Output::Keys(allocator_type alloc) const noexcept -> Output::KeySet
{
    return imp_->Keys(alloc);
}

auto Output::Note(const api::session::crypto::Blockchain& crypto) const noexcept
    -> std::string
{
    return imp_->Note(crypto);
}

auto Output::Print(const api::Crypto& crypto) const noexcept -> std::string
{
    return imp_->Print(crypto);
}

auto Output::Script() const noexcept -> const txo::Script&
{
    return imp_->Script();
}

auto Output::swap(Output& rhs) noexcept -> void
{
    imp_.swap(rhs.imp_);
}

auto Output::Value() const noexcept -> base::Amount
{
    return imp_->Value();
}

Output::~Output() = default;
}  // namespace lumvex::blockchain::style::txo::transaction
