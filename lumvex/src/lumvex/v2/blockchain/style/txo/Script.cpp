#include "lumvex/blockchain/style/txo/Script.hpp"

#include <utility>

#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/style/txo/Script.internal.hpp"

namespace lumvex::blockchain::style::txo
{
namespace
{
using Imp = internal::Script;
using Pointer = util::pmr::unique_ptr<Imp>;

auto blank(Script::allocator_type alloc) noexcept(false) -> Pointer
{
    return Pointer{util::pmr::construct<Imp>(alloc, alloc)};
}

// A clone on alloc when imp lives elsewhere; the original goes back through
// its own deleter.
auto adopt(Pointer imp, Script::allocator_type alloc) noexcept(false) -> Pointer
{
    if (!imp) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }

    if (util::pmr::same_resource(imp->get_allocator(), alloc)) { return imp; }

    return Pointer{imp->clone(alloc)};
}
}  // namespace

Script::Script(allocator_type alloc) noexcept(false)
    : imp_(blank(alloc))
{
}

Script::Script(Pointer imp, allocator_type alloc) noexcept(false)
    : imp_(adopt(std::move(imp), alloc))
{
}

Script::Script(const Script& rhs, allocator_type alloc) noexcept(false)
    : imp_(rhs.imp_->clone(alloc))
{
}

Script::Script(Script&& rhs) noexcept(false)
    : imp_(std::exchange(rhs.imp_, blank(rhs.get_allocator())))
{
}

Script::Script(Script&& rhs, allocator_type alloc) noexcept(false)
    : imp_(blank(alloc))
{
    swap(rhs);
}

auto Script::Blank() noexcept -> const Script&
{
    static const auto blank = Script{};

    return blank;
}

auto Script::CalculateHash160(const api::Crypto& crypto, Writer&& out)
    const noexcept -> bool
{
    return imp_->CalculateHash160(crypto, std::move(out));
}

auto Script::CalculateSize() const noexcept -> std::size_t
{
    return imp_->CalculateSize();
}

auto Script::get() const noexcept -> std::span<const script::Element>
{
    return imp_->get();
}

auto Script::get_allocator() const noexcept -> allocator_type
{
    return imp_->get_allocator();
}

auto Script::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Script::Internal() const noexcept -> const internal::Script&
{
    return *imp_;
}

auto Script::Internal() noexcept -> internal::Script&
{
    return *imp_;
}

auto Script::IsNotification(
    const api::Session& session,
    std::uint8_t version,
    const base::PaymentCode& code,
    util::alloc::Strategy alloc) const noexcept -> bool
{
    return imp_->IsNotification(session, version, code, alloc);
}

auto Script::IsValid() const noexcept -> bool
{
    return imp_->IsValid();
}

auto Script::M() const noexcept -> std::optional<std::uint8_t>
{
    return imp_->M();
}

auto Script::MultisigPubkey(std::size_t position) const noexcept
    -> std::optional<std::string_view>
{
    return imp_->MultisigPubkey(position);
}

auto Script::N() const noexcept -> std::optional<std::uint8_t>
{
    return imp_->N();
}

auto Script::operator=(const Script& rhs) noexcept(false) -> Script&
{
    if (this != &rhs) { imp_.reset(rhs.imp_->clone(get_allocator())); }

    return *this;
}

auto Script::operator=(Script&& rhs) noexcept(false) -> Script&
{
    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        std::swap(imp_, rhs.imp_);
    } else {
        imp_.reset(rhs.imp_->clone(get_allocator()));
    }

    return *this;
}

auto Script::Print() const noexcept(false) -> std::string
{
    return imp_->Print();
}

auto Script::Pubkey() const noexcept -> std::optional<std::string_view>
{
    return imp_->Pubkey();
}

auto Script::PubkeyHash() const noexcept -> std::optional<std::string_view>
{
    return imp_->PubkeyHash();
}

auto Script::RedeemScript(allocator_type alloc) const noexcept -> Script
{
    try {
        return imp_->RedeemScript(alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return Script{alloc};
    }
}

auto Script::Role() const noexcept -> script::Position
{
    return imp_->Role();
}

auto Script::ScriptHash() const noexcept -> std::optional<std::string_view>
{
    return imp_->ScriptHash();
}

auto Script::Serialize(Writer&& out) const noexcept -> bool
{
    return imp_->Serialize(std::move(out));
}

// Exchanges the implementations when the resources match; otherwise each
// side receives a clone of the other's made on its own allocator.
auto Script::swap(Script& rhs) noexcept(false) -> void
{
    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        std::swap(imp_, rhs.imp_);
    } else {
        auto mine = Pointer{rhs.imp_->clone(get_allocator())};
        auto theirs = Pointer{imp_->clone(rhs.get_allocator())};
        std::swap(imp_, mine);
        std::swap(rhs.imp_, theirs);
    }
}

auto Script::Type() const noexcept -> script::Pattern
{
    return imp_->Type();
}

auto Script::Value(std::size_t position) const noexcept
    -> std::optional<std::string_view>
{
    return imp_->Value(position);
}

Script::~Script() = default;
}  // namespace lumvex::blockchain::style::txo

namespace lumvex::blockchain::style::txo::internal
{
Script::Script(allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

Script::Script(const Script&, allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

auto Script::BlankPubkey(type::Type, bool compressed) noexcept
    -> const base::ByteArray&
{
    static const auto small = util::make_buffer(33, {});
    static const auto large = util::make_buffer(65, {});

    return compressed ? small : large;
}

auto Script::BlankSignature(type::Type) noexcept -> const base::ByteArray&
{
    static const auto out = util::make_buffer(72, {});

    return out;
}

auto Script::CalculateHash160(const api::Crypto&, Writer&&) const noexcept
    -> bool
{
    return false;
}

auto Script::CalculateSize() const noexcept -> std::size_t
{
    return 0;
}

auto Script::clone(allocator_type alloc) const noexcept(false) -> Script*
{
    return util::pmr::construct<Script>(alloc, alloc);
}

auto Script::ExtractElements(
    filter::gcs::Type,
    bool,
    const Outpoint&,
    block::IndexedElements&) const noexcept(false) -> void
{
}

auto Script::get() const noexcept -> std::span<const script::Element>
{
    return {};
}

auto Script::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Script::IndexElements(const api::Session&, block::ElementHashes&) const
    noexcept(false) -> void
{
}

auto Script::IsNotification(
    const api::Session&,
    std::uint8_t,
    const base::PaymentCode&,
    util::alloc::Strategy) const noexcept -> bool
{
    return false;
}

auto Script::IsValid() const noexcept -> bool
{
    return false;
}

auto Script::LikelyPubkeyHashes(const api::Crypto&) const noexcept(false)
    -> std::vector<base::ByteArray>
{
    return {};
}

auto Script::M() const noexcept -> std::optional<std::uint8_t>
{
    return {};
}

auto Script::MultisigPubkey(std::size_t) const noexcept
    -> std::optional<std::string_view>
{
    return {};
}

auto Script::N() const noexcept -> std::optional<std::uint8_t>
{
    return {};
}

auto Script::Print() const noexcept(false) -> std::string
{
    return {};
}

auto Script::Print(allocator_type alloc) const noexcept(false)
    -> std::pmr::string
{
    return std::pmr::string{alloc};
}

auto Script::Pubkey() const noexcept -> std::optional<std::string_view>
{
    return {};
}

auto Script::PubkeyHash() const noexcept -> std::optional<std::string_view>
{
    return {};
}

auto Script::RedeemScript(allocator_type) const noexcept(false) -> txo::Script
{
    return txo::Script{};
}

auto Script::Role() const noexcept -> script::Position
{
    return script::Position::Coinbase;
}

auto Script::ScriptHash() const noexcept -> std::optional<std::string_view>
{
    return {};
}

auto Script::Serialize(Writer&&) const noexcept -> bool
{
    return false;
}

auto Script::SigningSubscript(type::Type, allocator_type alloc) const
    noexcept(false) -> txo::Script
{
    return txo::Script{alloc};
}

auto Script::Type() const noexcept -> script::Pattern
{
    return script::Pattern::Custom;
}

auto Script::Value(std::size_t) const noexcept
    -> std::optional<std::string_view>
{
    return {};
}

Script::~Script() = default;
}  // namespace lumvex::blockchain::style::txo::internal
