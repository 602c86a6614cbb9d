#include "lumvex/base/PaymentCode.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <map>
#include <mutex>
#include <vector>
#include <utility>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/crypto/asymmetric/key/EllipticCurve.hpp"
#include "lumvex/util/Writer.hpp"

#include "lumvex/crypto/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/v2/base/PaymentCode.internal.hpp"
#include "lumvex/v2/base/PaymentCodeBlank.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/util/alloc/Adopt.internal.hpp"

namespace lumvex::base::internal
{
std::atomic<const PaymentCodeBlanks*> payment_code_blanks_{nullptr};

namespace
{
auto blanks() noexcept -> const PaymentCodeBlanks&
{
    const auto* out = payment_code_blanks_.load();
    util::Expects(nullptr != out, "blank payment code parts not installed");

    return *out;
}
}  // namespace

PaymentCode::PaymentCode(allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

auto PaymentCode::AddPrivateKeys(
    const api::Session&,
    const crypto::hd::Seed&,
    const crypto::hd::Path&,
    const PasswordPrompt&) noexcept -> bool
{
    return false;
}

auto PaymentCode::AddPrivateKeys(
    const api::Session&,
    const crypto::hd::Seed&,
    const PasswordPrompt&) noexcept(false) -> void
{
}

auto PaymentCode::AsBase58() const noexcept -> std::string_view
{
    return {};
}

auto PaymentCode::BlindBIP(
    const api::Session&,
    const base::PaymentCode&,
    const crypto::asymmetric::key::EllipticCurve&,
    ReadView,
    Writer&&,
    const PasswordPrompt&) const noexcept -> bool
{
    return false;
}

auto PaymentCode::BlindOBPP(
    const api::Session&,
    const base::PaymentCode&,
    const crypto::asymmetric::key::EllipticCurve&,
    Writer&&,
    const PasswordPrompt&) const noexcept -> bool
{
    return false;
}

auto PaymentCode::clone(allocator_type alloc) const noexcept(false)
    -> util::pmr::unique_ptr<PaymentCode>
{
    return util::pmr::unique_ptr<PaymentCode>{
        util::pmr::construct<PaymentCode>(alloc, alloc)};
}

auto PaymentCode::DecodeNotificationElements(
    const api::Session&,
    std::uint8_t,
    std::span<const std::pmr::string>,
    const PasswordPrompt&,
    util::alloc::Default alloc) const noexcept -> base::PaymentCode
{
    return {base::PaymentCode::Null(), alloc};
}

auto PaymentCode::DHKey(
    const api::Session&,
    std::uint32_t,
    const PasswordPrompt&,
    util::alloc::Default alloc) const noexcept(false)
    -> crypto::asymmetric::key::EllipticCurve
{
    return blanks().elliptic_curve_(alloc);
}

auto PaymentCode::GenerateNotificationElements(
    const api::Session&,
    const base::PaymentCode&,
    const crypto::asymmetric::key::EllipticCurve&,
    const PasswordPrompt&,
    util::alloc::Default alloc) const noexcept
    -> std::pmr::vector<std::pmr::string>
{
    return std::pmr::vector<std::pmr::string>{alloc};
}

auto PaymentCode::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto PaymentCode::HDAlgorithm(unsigned int version) noexcept
    -> crypto::hd::Algorithm
{
    using enum crypto::hd::Algorithm;
    constexpr auto newest_bip32 = 4U;
    constexpr auto ed25519 = 5U;

    if (version <= newest_bip32) { return bip32; }

    if (ed25519 == version) { return kestrio; }

    return invalid_algorithm;
}

auto PaymentCode::ID() const noexcept -> const identifier::Nym&
{
    return identifier::Nym::Null();
}

auto PaymentCode::Identifier() const noexcept -> const identifier::PaymentCode&
{
    return identifier::PaymentCode::Null();
}

auto PaymentCode::Incoming(
    const api::Session&,
    const base::PaymentCode&,
    std::uint32_t,
    blockchain::Type,
    const PasswordPrompt&,
    util::alloc::Default alloc) const noexcept
    -> crypto::asymmetric::key::EllipticCurve
{
    return blanks().elliptic_curve_(alloc);
}

auto PaymentCode::Init(const api::Session&, util::alloc::Strategy&) noexcept(
    false) -> void
{
}

auto PaymentCode::IsValid() const noexcept -> bool
{
    return false;
}

auto PaymentCode::Key() const noexcept -> const crypto::asymmetric::key::HD&
{
    return blanks().key_();
}

auto PaymentCode::Locator(const api::Crypto&, Writer&&, std::uint8_t)
    const noexcept -> bool
{
    return false;
}

auto PaymentCode::Locator(
    const api::Session&,
    Writer&&,
    std::uint8_t,
    util::alloc::Strategy&) const noexcept -> bool
{
    return false;
}

auto PaymentCode::Outgoing(
    const api::Session&,
    const base::PaymentCode&,
    std::uint32_t,
    blockchain::Type,
    const PasswordPrompt&,
    util::alloc::Default alloc) const noexcept
    -> crypto::asymmetric::key::EllipticCurve
{
    return blanks().elliptic_curve_(alloc);
}

auto PaymentCode::Path() const noexcept -> const crypto::hd::Path&
{
    return blanks().path_();
}

auto PaymentCode::SerializePrivate(protobuf::PaymentCode&) const noexcept
    -> void
{
}

auto PaymentCode::SerializePublic(protobuf::PaymentCode&) const noexcept -> void
{
}

auto PaymentCode::Sign(
    const identity::Credential&,
    protobuf::Signature&,
    const PasswordPrompt&) const noexcept -> bool
{
    return false;
}

auto PaymentCode::VersionsOf(
    std::span<const crypto::asymmetric::Algorithm> keys) noexcept(false)
    -> std::vector<std::uint32_t>
{
    using enum crypto::asymmetric::Algorithm;
    auto out = std::vector<std::uint32_t>{};

    for (const auto key : keys) {
        switch (key) {
        case Secp256k1: {
            out.insert(out.end(), {1U, 2U, 3U, 4U});
        } break;
        case ED25519: {
            out.emplace_back(5U);
        } break;
        case invalid_asymmetric_algorithm:
        case Null:
        case Legacy:
        case ML_DSA:
        case ML_KEM:
        case Curve25519: {
        } break;
        }
    }

    std::ranges::sort(out);
    const auto [first, last] = std::ranges::unique(out);
    out.erase(first, last);
    out.shrink_to_fit();

    return out;
}

auto PaymentCode::UnblindBIP(
    const api::Session&,
    ReadView,
    const crypto::asymmetric::key::EllipticCurve&,
    ReadView,
    const PasswordPrompt&,
    util::alloc::Default alloc) const noexcept -> base::PaymentCode
{
    return {base::PaymentCode::Null(), alloc};
}

auto PaymentCode::UnblindOBPP(
    const api::Session&,
    std::uint8_t,
    ReadView,
    const crypto::asymmetric::key::EllipticCurve&,
    const PasswordPrompt&,
    util::alloc::Default alloc) const noexcept -> base::PaymentCode
{
    return {base::PaymentCode::Null(), alloc};
}

auto PaymentCode::Verify(
    const api::Session&,
    const protobuf::Credential&,
    const protobuf::Signature&) const noexcept -> bool
{
    return false;
}

auto PaymentCode::Version() const noexcept -> std::uint8_t
{
    return 0;
}

auto PaymentCode::KeyAlgorithm(unsigned int version) noexcept
    -> crypto::asymmetric::Algorithm
{
    using enum crypto::asymmetric::Algorithm;
    constexpr auto newest_secp256k1 = 4U;
    constexpr auto ed25519 = 5U;

    if (version <= newest_secp256k1) { return Secp256k1; }

    if (ed25519 == version) { return ED25519; }

    return invalid_asymmetric_algorithm;
}

PaymentCode::~PaymentCode() = default;
}  // namespace lumvex::base::internal

namespace lumvex::base
{
PaymentCode::PaymentCode(
    util::pmr::unique_ptr<internal::PaymentCode> imp,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(util::pmr::accept_clone(std::move(imp), alloc))
{
}

PaymentCode::PaymentCode(allocator_type alloc) noexcept(false)
    : PaymentCode(
          util::pmr::unique_ptr<internal::PaymentCode>{
              util::pmr::construct<internal::PaymentCode>(alloc, alloc)},
          alloc)
{
}

PaymentCode::PaymentCode(const PaymentCode& rhs, allocator_type alloc) noexcept(
    false)
    : Allocated(alloc)
    , imp_(rhs.imp_->clone(alloc))
{
}

PaymentCode::PaymentCode(PaymentCode&& rhs) noexcept
    : Allocated(rhs.get_allocator())
    , imp_(std::move(rhs.imp_))
{
}

PaymentCode::PaymentCode(PaymentCode&& rhs, allocator_type alloc) noexcept(
    false)
    : Allocated(alloc)
    , imp_(util::pmr::accept_clone(std::move(rhs.imp_), alloc))
{
}

auto PaymentCode::AsBase58() const noexcept -> std::string_view
{
    return imp_->AsBase58();
}

auto PaymentCode::AllowedVersions(blockchain::Type chain) noexcept
    -> std::span<const std::uint32_t>
{
    // Each chain's list is made once, under its own lock; entries are never
    // removed, so the views handed out stay valid.
    struct Entry
    {
        std::mutex lock_{};
        bool filled_{};
        std::vector<std::uint32_t> versions_{};
    };
    static auto lock = std::mutex{};  // guards cache
    static auto cache = std::map<blockchain::Type, Entry>{};

    try {
        auto& entry = [&]() -> Entry& {
            const auto guard = std::lock_guard{lock};

            return cache[chain];
        }();
        const auto guard = std::lock_guard{entry.lock_};

        if (false == entry.filled_) {
            entry.versions_ = internal::PaymentCode::VersionsOf(
                blockchain::allowed_keys(chain));
            entry.filled_ = true;
        }

        return entry.versions_;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}

auto PaymentCode::DecodeNotificationElements(
    const api::Session& session,
    VersionNumber version,
    std::span<const std::pmr::string> elements,
    const PasswordPrompt& reason,
    allocator_type alloc) const noexcept -> PaymentCode
{
    return imp_->DecodeNotificationElements(
        session, version, elements, reason, alloc);
}

auto PaymentCode::DefaultVersion(blockchain::Type chain) noexcept(false)
    -> VersionNumber
{
    constexpr auto secp256k1_version = VersionNumber{3};
    const auto key = blockchain::params::get(chain).DefaultKeyAlgorithm();

    if (crypto::asymmetric::Algorithm::Secp256k1 == key) {
        return secp256k1_version;
    }

    return 0;
}

auto PaymentCode::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto PaymentCode::GenerateNotificationElements(
    const api::Session& session,
    const PaymentCode& recipient,
    const crypto::asymmetric::key::EllipticCurve& blindingKey,
    const PasswordPrompt& reason,
    allocator_type alloc) const noexcept -> std::pmr::vector<std::pmr::string>
{
    return imp_->GenerateNotificationElements(
        session, recipient, blindingKey, reason, alloc);
}

auto PaymentCode::ReferenceChain(unsigned int version) noexcept
    -> blockchain::Type
{
    constexpr auto oldest = 1U;
    constexpr auto newest_secp256k1 = 4U;
    constexpr auto ed25519 = 5U;

    if ((oldest <= version) && (version <= newest_secp256k1)) {
        return blockchain::Type::Bitcoin;
    }

    if (ed25519 == version) { return blockchain::Type::Cardano; }

    return blockchain::Type::UnknownBlockchain;
}

auto PaymentCode::Internal() const noexcept -> const internal::PaymentCode&
{
    return *imp_;
}

auto PaymentCode::Internal() noexcept -> internal::PaymentCode&
{
    return *imp_;
}

auto PaymentCode::ID() const noexcept -> const identifier::Nym&
{
    return imp_->ID();
}

auto PaymentCode::Identifier() const noexcept -> const identifier::PaymentCode&
{
    return imp_->Identifier();
}

auto PaymentCode::Incoming(
    const api::Session& session,
    const PaymentCode& sender,
    std::uint32_t index,
    blockchain::Type chain,
    const PasswordPrompt& reason,
    allocator_type alloc) const noexcept
    -> crypto::asymmetric::key::EllipticCurve
{
    return imp_->Incoming(session, sender, index, chain, reason, alloc);
}

auto PaymentCode::IsValid() const noexcept -> bool
{
    return imp_->IsValid();
}

auto PaymentCode::Key() const noexcept -> const crypto::asymmetric::key::HD&
{
    return imp_->Key();
}

auto PaymentCode::Locator(
    const api::Crypto& crypto,
    Writer&& destination,
    VersionNumber version) const noexcept -> bool
{
    return imp_->Locator(crypto, std::move(destination), version);
}

auto PaymentCode::Locator(
    const api::Session& session,
    Writer&& destination,
    util::alloc::Strategy& alloc,
    VersionNumber version) const noexcept -> bool
{
    return imp_->Locator(session, std::move(destination), version, alloc);
}

auto PaymentCode::operator==(const PaymentCode& rhs) const noexcept -> bool
{
    return ID() == rhs.ID();
}

auto PaymentCode::operator<=>(const PaymentCode& rhs) const noexcept
    -> std::strong_ordering
{
    return ID() <=> rhs.ID();
}

auto PaymentCode::Outgoing(
    const api::Session& session,
    const PaymentCode& recipient,
    std::uint32_t index,
    blockchain::Type chain,
    const PasswordPrompt& reason,
    allocator_type alloc) const noexcept
    -> crypto::asymmetric::key::EllipticCurve
{
    return imp_->Outgoing(session, recipient, index, chain, reason, alloc);
}

auto PaymentCode::Path() const noexcept -> const crypto::hd::Path&
{
    return imp_->Path();
}

auto PaymentCode::Version() const noexcept -> VersionNumber
{
    return imp_->Version();
}

auto PaymentCode::Null() noexcept -> const PaymentCode&
{
    static const auto blank = PaymentCode{util::alloc::System()};

    return blank;
}

auto PaymentCode::operator=(const PaymentCode& rhs) noexcept(false)
    -> PaymentCode&
{
    if (this != &rhs) { imp_ = rhs.imp_->clone(get_allocator()); }

    return *this;
}

auto PaymentCode::operator=(PaymentCode&& rhs) noexcept(false) -> PaymentCode&
{
    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        std::swap(imp_, rhs.imp_);
    } else {
        imp_ = rhs.imp_->clone(get_allocator());
    }

    return *this;
}

PaymentCode::~PaymentCode() = default;
}  // namespace lumvex::base

namespace lumvex::util
{
auto Logger::operator()(const base::PaymentCode& code) const noexcept
    -> const Logger&
{
    return (*this)(code.AsBase58());
}
}  // namespace lumvex::util
