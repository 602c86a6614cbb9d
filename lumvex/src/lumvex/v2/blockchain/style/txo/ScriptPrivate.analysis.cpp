// What the rest of the light node asks a parsed script: its compact-filter
// elements, the key hashes a wallet may own in it, whether it is a
// payment-code notification, and the script code a signature commits to.

#include <string>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/style/txo/ScriptPrivate.hpp"

namespace lumvex::blockchain::style::txo
{
namespace
{
constexpr auto locator_size_ = std::size_t{32};
}  // namespace

auto ScriptPrivate::CalculateHash160(const api::Crypto&, Writer&&)
    const noexcept -> bool
{
    return false;
}

auto ScriptPrivate::ExtractElements(
    filter::gcs::Type,
    bool,
    const Outpoint&,
    block::IndexedElements&) const noexcept(false) -> void
{
}

auto ScriptPrivate::IndexElements(const api::Session&, block::ElementHashes&)
    const noexcept(false) -> void
{
}

auto ScriptPrivate::IsNotification(
    const api::Session& session,
    std::uint8_t version,
    const base::PaymentCode& code,
    util::alloc::Strategy) const noexcept -> bool
{
    try {
        if ((script::Pattern::PayToMultisig != type_) ||
            (script::OP::ONE != elements_.front().opcode) ||
            (script::OP::THREE != elements_[elements_.size() - 2].opcode)) {
            return false;
        }

        const auto key = MultisigPubkey(1);

        if ((false == key.has_value()) ||
            ((33 != key->size()) && (65 != key->size()))) {
            return false;
        }

        auto locator = std::string{};

        if (false ==
            code.Locator(session.Crypto(), util::writer(locator), version)) {
            return false;
        }

        // A version 2 locator carries its own prefix byte: the key holds
        // the bytes after it.
        const auto body = std::string_view{locator}.substr(
            (locator.size() > locator_size_) ? 1 : 0);

        return key->substr(1, locator_size_) == body;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto ScriptPrivate::LikelyPubkeyHashes(const api::Crypto&) const noexcept(false)
    -> std::vector<base::ByteArray>
{
    return {};
}

auto ScriptPrivate::SigningSubscript(type::Type, allocator_type alloc) const
    noexcept(false) -> txo::Script
{
    return txo::Script{
        util::pmr::unique_ptr<internal::Script>{clone(alloc)}, alloc};
}
}  // namespace lumvex::blockchain::style::txo
