#include "lumvex/blockchain/style/txo/transaction/Input.hpp"

#include <utility>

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

auto Input::AssociatePreviousOutput(const transaction::Output&) noexcept -> bool
{
    return false;
}

auto Input::CalculateSize(bool) const noexcept -> std::size_t { return 0; }

auto Input::clone(allocator_type alloc) const noexcept(false) -> Input*
{
    return util::pmr::construct<Input>(alloc, alloc);
}

auto Input::Coinbase() const noexcept -> ReadView { return {}; }

auto Input::ExtractElements(filter::gcs::Type, block::IndexedElements&)
    const noexcept -> void
{
}

auto Input::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Input::IsValid() const noexcept -> bool { return false; }

auto Input::Keys(KeySet&) const noexcept -> void {}

auto Input::PreviousOutput() const noexcept -> const Outpoint&
{
    static const auto blank = Outpoint{};

    return blank;
}

auto Input::ReplaceScript() noexcept -> bool { return false; }

auto Input::Script() const noexcept -> const txo::Script&
{
    return txo::Script::Blank();
}

auto Input::Sequence() const noexcept -> std::uint32_t { return 0; }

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

auto Input::Spends(allocator_type alloc) const noexcept -> transaction::Output
{
    return transaction::Output{alloc};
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
    } else {
        imp_.reset(rhs.imp_->clone(get_allocator()));
    }

    return *this;
}

auto Input::Blank() noexcept -> const Input&
{
    static const auto* blank = new Input{};

    return *blank;
}

auto Input::Coinbase() const noexcept -> ReadView { return imp_->Coinbase(); }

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

auto Input::Internal() noexcept -> internal::Input& { return *imp_; }

auto Input::IsValid() const noexcept -> bool { return imp_->IsValid(); }

auto Input::PreviousOutput() const noexcept -> const Outpoint&
{
    return imp_->PreviousOutput();
}

auto Input::Script() const noexcept -> const txo::Script&
{
    return imp_->Script();
}

auto Input::Sequence() const noexcept -> std::uint32_t
{
    return imp_->Sequence();
}

auto Input::swap(Input& rhs) noexcept -> void { imp_.swap(rhs.imp_); }

auto Input::Witness() const noexcept -> std::span<const base::ByteArray>
{
    return imp_->Witness();
}

Input::~Input() = default;
}  // namespace lumvex::blockchain::style::txo::transaction
