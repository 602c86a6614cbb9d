#include "lumvex/blockchain/style/txo/transaction/Input.hpp"

#include <stdexcept>
#include <utility>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/blockchain/style/txo/Outpoint.hpp"
#include "lumvex/blockchain/style/txo/Script.hpp"
#include "lumvex/blockchain/style/txo/transaction/Output.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/Input.internal.hpp"

namespace lumvex::blockchain::style::txo::transaction::internal
{
Input::Input(allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

Input::Input(const Input&, allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

auto Input::AddMultisigSignatures(Signatures) noexcept -> bool
{
    return false;
}

auto Input::AddSignatures(Signatures) noexcept -> bool
{
    return false;
}

auto Input::AssociatedLocalNyms(const CryptoAPI&, Nyms&) const noexcept -> void
{
}

auto Input::AssociatedRemoteContacts(const api::Session&, Contacts&)
    const noexcept -> void
{
}

auto Input::AssociatePreviousOutput(const transaction::Output&) noexcept -> bool
{
    return false;
}

auto Input::AuxWork() const noexcept -> std::string_view
{
    return {};
}

auto Input::CalculateSize(bool) const noexcept -> std::size_t
{
    return 0;
}

auto Input::clone(allocator_type alloc) const noexcept(false) -> Input*
{
    return util::pmr::construct<Input>(alloc, alloc);
}

auto Input::Coinbase() const noexcept -> std::string_view
{
    return {};
}

auto Input::ConfirmMatches(
    const util::Logger&,
    const CryptoAPI&,
    const block::Matches&) noexcept -> bool
{
    return false;
}

auto Input::ExtractElements(filter::gcs::Type, block::IndexedElements&)
    const noexcept -> void
{
}

auto Input::FindMatches(
    const api::Session&,
    const blockchain::transaction::Hash&,
    filter::gcs::Type,
    const block::Patterns&,
    std::size_t,
    const util::Logger&,
    block::Matches&,
    util::alloc::Strategy) const noexcept -> void
{
}

auto Input::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Input::GetBytes(std::size_t&, std::size_t&) const noexcept -> void {}

auto Input::IndexElements(const api::Session&, block::ElementHashes&)
    const noexcept -> void
{
}

auto Input::IsValid() const noexcept -> bool
{
    return false;
}

auto Input::Keys(KeySet&) const noexcept -> void {}

auto Input::Keys(allocator_type alloc) const noexcept -> KeySet
{
    return KeySet{alloc};
}

auto Input::MergeMetadata(
    const api::Crypto&,
    const Input&,
    std::size_t,
    const util::Logger&) noexcept -> void
{
}

auto Input::NetBalanceChange(
    const CryptoAPI&,
    const base::identifier::Nym&,
    std::size_t,
    const util::Logger&) const noexcept -> base::Amount
{
    return {};
}

auto Input::PreviousOutput() const noexcept -> const Outpoint&
{
    static const auto null = Outpoint{};

    return null;
}

auto Input::Print(const api::Crypto&) const noexcept -> std::string
{
    return {};
}

auto Input::Print(const api::Crypto&, allocator_type alloc) const noexcept
    -> std::pmr::string
{
    return std::pmr::string{alloc};
}

auto Input::RefreshContacts(const CryptoAPI&) noexcept -> void {}

auto Input::ReplaceScript() noexcept -> bool
{
    return false;
}

auto Input::Script() const noexcept -> const txo::Script&
{
    return txo::Script::Blank();
}

auto Input::Sequence() const noexcept -> std::uint32_t
{
    return 0;
}

auto Input::Serialize(Writer&&) const noexcept -> std::optional<std::size_t>
{
    return std::nullopt;
}

auto Input::Serialize(
    const api::Session&,
    std::uint32_t,
    protobuf::BlockchainTransactionInput&) const noexcept -> bool
{
    return false;
}

auto Input::SerializeNormalized(Writer&&) const noexcept
    -> std::optional<std::size_t>
{
    return std::nullopt;
}

auto Input::SetKeyData(const KeyData&) noexcept -> void {}

auto Input::SignatureVersion(allocator_type alloc) const noexcept
    -> transaction::Input
{
    return transaction::Input{alloc};
}

auto Input::SignatureVersion(const txo::Script&, allocator_type alloc)
    const noexcept -> transaction::Input
{
    return transaction::Input{alloc};
}

auto Input::Spends() const noexcept(false) -> transaction::Output
{
    throw std::runtime_error{"previous output missing"};
}

auto Input::Witness() const noexcept -> std::span<const base::ByteArray>
{
    return {};
}

Input::~Input() = default;
}  // namespace lumvex::blockchain::style::txo::transaction::internal

namespace lumvex::blockchain::style::txo::transaction
{
namespace
{
auto blank(util::alloc::Default alloc) noexcept
    -> util::pmr::unique_ptr<internal::Input>
{
    return util::pmr::unique_ptr<internal::Input>{
        util::pmr::construct<internal::Input>(alloc, alloc)};
}

auto adopt(
    util::pmr::unique_ptr<internal::Input> imp,
    util::alloc::Default alloc) noexcept
    -> util::pmr::unique_ptr<internal::Input>
{
    if (!imp) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }

    if (util::pmr::same_resource(imp->get_allocator(), alloc)) { return imp; }

    return util::pmr::unique_ptr<internal::Input>{imp->clone(alloc)};
}
}  // namespace

Input::Input(
    util::pmr::unique_ptr<internal::Input> imp,
    allocator_type alloc) noexcept
    : imp_(adopt(std::move(imp), alloc))
{
}

Input::Input(allocator_type alloc) noexcept
    : imp_(blank(alloc))
{
}

Input::Input(const Input& rhs, allocator_type alloc) noexcept
    : imp_(rhs.imp_->clone(alloc))
{
}

Input::Input(Input&& rhs) noexcept
    : Input(rhs.get_allocator())
{
    swap(rhs);
}

Input::Input(Input&& rhs, allocator_type alloc) noexcept
    : Input(alloc)
{
    operator=(std::move(rhs));
}

auto Input::operator=(Input&& rhs) noexcept -> Input&
{
    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        swap(rhs);
    } else if (this != std::addressof(rhs)) {
        imp_.reset(rhs.imp_->clone(get_allocator()));
    }

    return *this;
}

auto Input::AuxWork() const noexcept -> std::string_view
{
    return imp_->AuxWork();
}

auto Input::Blank() noexcept -> const Input&
{
    static const auto* blank = new Input{};

    return *blank;
}

auto Input::Coinbase() const noexcept -> std::string_view
{
    return imp_->Coinbase();
}

auto Input::get_allocator() const noexcept -> allocator_type
{
    return imp_->get_allocator();
}

auto Input::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Input::Internal() const noexcept -> const internal::Input&
{
    return *imp_;
}

auto Input::Internal() noexcept -> internal::Input&
{
    return *imp_;
}

auto Input::IsValid() const noexcept -> bool
{
    return imp_->IsValid();
}

auto Input::Keys(KeySet& out) const noexcept -> void
{
    imp_->Keys(out);
}

auto Input::Keys(allocator_type alloc) const noexcept -> KeySet
{
    return imp_->Keys(alloc);
}

auto Input::PreviousOutput() const noexcept -> const Outpoint&
{
    return imp_->PreviousOutput();
}

auto Input::Print(const api::Crypto& crypto) const noexcept -> std::string
{
    return imp_->Print(crypto);
}

auto Input::Script() const noexcept -> const txo::Script&
{
    return imp_->Script();
}

auto Input::Sequence() const noexcept -> std::uint32_t
{
    return imp_->Sequence();
}

auto Input::swap(Input& rhs) noexcept -> void
{
    imp_.swap(rhs.imp_);
}

auto Input::Witness() const noexcept -> std::span<const base::ByteArray>
{
    return imp_->Witness();
}

Input::~Input() = default;
}  // namespace lumvex::blockchain::style::txo::transaction
