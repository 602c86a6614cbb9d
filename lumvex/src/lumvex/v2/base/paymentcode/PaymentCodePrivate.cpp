#include "lumvex/v2/base/paymentcode/PaymentCodePrivate.hpp"

#include <lumvex/protobuf/PaymentCode.pb.h>

#include <array>
#include <cstddef>
#include <exception>
#include <span>
#include <stdexcept>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/crypto/Asymmetric.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/hd/Node.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/api/session/Crypto.internal.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/base/PaymentCodeBlank.hpp"
#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Ed25519.internal.hpp"
#include "lumvex/v2/crypto/hd/Node.hpp"
#include "lumvex/v2/crypto/hd/Path.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/base/paymentcode/Record.hpp"
#include "lumvex/v2/base/paymentcode/Secrets.hpp"
#include "lumvex/v2/base/paymentcode/Text.hpp"

namespace lumvex::base
{
namespace
{
auto blank_key() noexcept -> const crypto::asymmetric::key::HD&
{
    return crypto::asymmetric::key::HD::Blank();
}

auto null_path() noexcept -> const crypto::hd::Path&
{
    return crypto::hd::Path::Null();
}

auto blank_elliptic_curve(util::alloc::Default alloc) noexcept
    -> crypto::asymmetric::key::EllipticCurve
{
    return crypto::asymmetric::key::EllipticCurve{alloc};
}

constexpr auto blanks_ =
    internal::PaymentCodeBlanks{&blank_key, &null_path, &blank_elliptic_curve};

// The blank code below this library answers its key and path through these.
// Every program that holds a code of any version links this file.
[[maybe_unused]] const auto installed_ = [] {
    internal::payment_code_blanks_.store(&blanks_);

    return true;
}();
}  // namespace

auto PaymentCodePrivate::AddPrivateKeys(
    const api::Session& session,
    const crypto::hd::Seed& seed,
    const crypto::hd::Path& path,
    const PasswordPrompt& reason) noexcept -> bool
{
    try {
        auto key = seed.DerivePaymentCode(session, path, version_, reason);

        if (false == key.IsValid()) {
            throw std::runtime_error{"Failed to derive private key"};
        }

        if (key.PublicKey() != ReadView{key_}) {
            throw std::runtime_error{
                "Derived public key does not match this payment code"};
        }

        if ((ed25519_ != version_) &&
            (key.Internal().Chaincode(reason) != ReadView{chaincode_})) {
            throw std::runtime_error{
                "Derived chain code does not match this payment code"};
        }

        key_object_ = crypto::asymmetric::key::HD{key, get_allocator()};

        return key_object_.IsValid();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto PaymentCodePrivate::AddPrivateKeys(
    const api::Session& session,
    const crypto::hd::Seed& seed,
    const PasswordPrompt& reason) noexcept(false) -> void
{
    if (false == path_.has_value()) {
        throw std::invalid_argument{"payment code key path is not known"};
    }

    if (false == AddPrivateKeys(session, seed, *path_, reason)) {
        throw std::runtime_error{"failed to derive payment code private key"};
    }
}

auto PaymentCodePrivate::Sign(
    ReadView data,
    Writer&& output,
    const PasswordPrompt& reason) const noexcept -> bool
{
    // Ed25519 signs with its own hash; SHA-256 would be refused.
    const auto hash = (ed25519_ == version_)
                          ? key_object_.Internal().PreferredHash()
                          : crypto::HashType::Sha256;

    return key_object_.Sign(
        data, std::move(output), hash, key_object_.DefaultSignature(), reason);
}

PaymentCodePrivate::PaymentCodePrivate(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Fields& fields,
    allocator_type alloc) noexcept(false)
    : internal::PaymentCode(alloc)
    , version_(fields.version)
    , key_(fields.key, alloc)
    , chaincode_(fields.chaincode, alloc)
    , bitmessage_(fields.bitmessage)
    , bitmessage_version_(fields.bitmessageVersion)
    , bitmessage_stream_(fields.bitmessageStream)
    , path_([&]() -> std::optional<crypto::hd::Path> {
        if (nullptr == fields.path) { return std::nullopt; }

        return crypto::hd::Path{*fields.path, alloc};
    }())
    , nym_id_([&] {
        if (key_.empty()) { return identifier::Nym{alloc}; }

        return factory.NymIDFromPreimage(
            paymentcode::XpubPreimage{key_, chaincode_}.Bytes(), alloc);
    }())
    , id_(alloc)
    , text_([&] {
        if (fields.text.has_value()) {
            return std::pmr::string{*fields.text, alloc};
        }

        return paymentcode::Base58Text(
            crypto, version_, bitmessage_.value_or(false), key_, chaincode_,
            bitmessage_version_.value_or(0), bitmessage_stream_.value_or(0),
            alloc);
    }())
    , key_object_([&] {
        if (nullptr == fields.privateKey) {
            return crypto::asymmetric::key::HD{alloc};
        }

        return crypto::asymmetric::key::HD{*fields.privateKey, alloc};
    }())
{
}

PaymentCodePrivate::PaymentCodePrivate(
    const PaymentCodePrivate& rhs,
    allocator_type alloc) noexcept(false)
    : internal::PaymentCode(alloc)
    , version_(rhs.version_)
    , key_(rhs.key_, alloc)
    , chaincode_(rhs.chaincode_, alloc)
    , bitmessage_(rhs.bitmessage_)
    , bitmessage_version_(rhs.bitmessage_version_)
    , bitmessage_stream_(rhs.bitmessage_stream_)
    , path_([&]() -> std::optional<crypto::hd::Path> {
        if (false == rhs.path_.has_value()) { return std::nullopt; }

        return crypto::hd::Path{*rhs.path_, alloc};
    }())
    , nym_id_(rhs.nym_id_, alloc)
    , id_(rhs.id_, alloc)
    , text_(rhs.text_, alloc)
    , key_object_(rhs.key_object_, alloc)
{
}

auto PaymentCodePrivate::AsBase58() const noexcept -> std::string_view
{
    return text_;
}

auto PaymentCodePrivate::binary() const noexcept -> paymentcode::BinaryPreimage
{
    return {version_,
            bitmessage_.value_or(false),
            key_,
            chaincode_,
            bitmessage_version_.value_or(0),
            bitmessage_stream_.value_or(0)};
}

auto PaymentCodePrivate::expected_chain_code_size() const noexcept
    -> std::size_t
{
    return paymentcode::chain_code_size_;
}

auto PaymentCodePrivate::DHKey(
    const api::Session& session,
    std::uint32_t index,
    const PasswordPrompt& reason,
    util::alloc::Default alloc) const noexcept(false)
    -> crypto::asymmetric::key::EllipticCurve
{
    using crypto::asymmetric::Algorithm;
    using crypto::asymmetric::Subtype;
    constexpr auto newest_secp256k1 = paymentcode::Version{4};
    constexpr auto ed25519 = paymentcode::Version{5};
    auto strategy = util::alloc::Strategy{alloc};
    const auto& crypto = session.Internal().SessionCrypto();

    if (ed25519 == version_) {
        // A version 5 code has one key, whatever the index.
        if (key_object_.HasPrivate()) { return {key_object_, alloc}; }

        return lumvex::factory::Ed25519Key(
            session, crypto.EllipticProvider(Algorithm::ED25519, Subtype::none),
            {}, key_, {}, {}, {}, Subtype::none, crypto::asymmetric::Role::Sign,
            crypto::asymmetric::Key::MaxVersion(), reason, strategy);
    }

    if ((0U == version_) || (newest_secp256k1 < version_)) {
        throw std::runtime_error{
            "dh keys not defined for version " + std::to_string(version_)};
    }

    if (key_object_.HasPrivate()) {
        auto child = key_object_.ChildKey(session, index, reason);

        if (false == child.IsValid()) {
            throw std::runtime_error{"Failed to derive child key"};
        }

        return {child, alloc};
    }

    const auto pub =
        paymentcode::ChildPublicKey(session.Crypto(), key_, chaincode_, index);

    return lumvex::factory::Secp256k1Key(
        session, crypto.EllipticProvider(Algorithm::Secp256k1, Subtype::none),
        {}, pub, {}, {}, {}, Subtype::none, crypto::asymmetric::Role::Sign,
        crypto::asymmetric::Key::MaxVersion(), reason, strategy);
}

auto PaymentCodePrivate::ID() const noexcept -> const identifier::Nym&
{
    return nym_id_;
}

auto PaymentCodePrivate::Identifier() const noexcept
    -> const identifier::PaymentCode&
{
    return id_;
}

auto PaymentCodePrivate::Incoming(
    const api::Session& session,
    const base::PaymentCode& sender,
    std::uint32_t index,
    blockchain::Type chain,
    const PasswordPrompt& reason,
    util::alloc::Default alloc) const noexcept
    -> crypto::asymmetric::key::EllipticCurve
{
    try {
        const auto& remote = other_party(sender).DHKey(session, 0, reason);
        const auto local = DHKey(session, index, reason);
        const auto secret = payment_secret(
            session, local, remote, version_, chain, index, Direction::incoming,
            reason);

        if (ed25519_ == version_) {
            auto strategy = util::alloc::Strategy{alloc};

            return local.Internal().AsEd25519().TweakPrivate(
                tweak(secret), reason, strategy);
        }

        return local.IncrementPrivate(secret.Bytes(), reason, alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return crypto::asymmetric::key::EllipticCurve{alloc};
    }
}

auto PaymentCodePrivate::Init(
    const api::Crypto& crypto,
    const api::internal::Factory& factory) noexcept(false) -> void
{
    auto locator = std::string{};

    if (false == Locator(crypto, util::writer(locator), 0)) {
        throw std::runtime_error{"failed to calculate payment code identifier"};
    }

    // A version 2 locator is 0x02 followed by the 32-byte hash the id uses.
    if (paymentcode::locator_size_ + 1U == locator.size()) {
        locator.erase(0, 1);
    }

    if (paymentcode::locator_size_ != locator.size()) {
        throw std::runtime_error{"failed to calculate payment code identifier"};
    }

    id_ = factory.PaymentCodeIDFromHash(locator, get_allocator());
}

auto PaymentCodePrivate::Init(
    const api::Session& session,
    util::alloc::Strategy& alloc) noexcept(false) -> void
{
    if (false == key_object_.IsValid()) {
        key_object_ = public_key_object(session, alloc);
    }

    Init(session.Crypto(), session.Internal().SessionFactory());
}

auto PaymentCodePrivate::IsValid() const noexcept -> bool
{
    if (0 == version_) { return false; }

    try {
        if (paymentcode::ExpectedPubkeySize(version_) != key_.size()) {
            return false;
        }
    } catch (...) {
        return false;
    }

    if (expected_chain_code_size() != chaincode_.size()) { return false; }

    auto record = protobuf::PaymentCode{};
    SerializePrivate(record);

    return paymentcode::CheckRecord(record);
}

auto PaymentCodePrivate::Key() const noexcept
    -> const crypto::asymmetric::key::HD&
{
    return key_object_;
}

auto PaymentCodePrivate::other_party(const base::PaymentCode& other) const
    noexcept(false) -> const PaymentCodePrivate&
{
    if (false == other.IsValid()) {
        throw std::runtime_error{"remote payment code key is invalid"};
    }

    if (other.ID() == nym_id_) {
        throw std::runtime_error{
            "remote payment code must be different than local payment code"};
    }

    if (false == key_object_.HasPrivate()) {
        throw std::runtime_error{"Private key missing"};
    }

    return dynamic_cast<const PaymentCodePrivate&>(other.Internal());
}

auto PaymentCodePrivate::Outgoing(
    const api::Session& session,
    const base::PaymentCode& recipient,
    std::uint32_t index,
    blockchain::Type chain,
    const PasswordPrompt& reason,
    util::alloc::Default alloc) const noexcept
    -> crypto::asymmetric::key::EllipticCurve
{
    try {
        const auto& other = other_party(recipient);
        const auto local = DHKey(session, 0, reason);
        const auto remote = other.DHKey(session, index, reason);
        const auto secret = payment_secret(
            session, local, remote, other.version_, chain, index,
            Direction::outgoing, reason);

        if (ed25519_ == version_) {
            auto strategy = util::alloc::Strategy{alloc};

            return remote.Internal().AsEd25519().TweakPublic(
                tweak(secret), strategy);
        }

        return remote.IncrementPublic(secret.Bytes(), alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return crypto::asymmetric::key::EllipticCurve{alloc};
    }
}

auto PaymentCodePrivate::public_key_object(
    const api::Session& session,
    util::alloc::Strategy& alloc) const noexcept(false)
    -> crypto::asymmetric::key::HD
{
    static constexpr auto zeros =
        std::array<char, paymentcode::chain_code_size_>{};
    const auto chaincode = (ed25519_ == version_)
                               ? ReadView{zeros.data(), zeros.size()}
                               : ReadView{chaincode_};
    const auto& crypto = session.Crypto();
    const auto node = lumvex::factory::HDNodeFromPublic(
        crypto, crypto::hd::Seed::Null(),
        crypto::Parameters::HDKey(KeyAlgorithm(version_), 0),
        HDAlgorithm(version_), key_, chaincode, alloc);
    const auto& factory = session.Internal().SessionFactory();
    const auto reason = factory.PasswordPrompt("instantiate payment code");
    auto key = factory.Asymmetric().InstantiateKey(
        node, crypto::asymmetric::Key::MaxVersion(), reason, alloc);
    auto out = std::move(key).AsEllipticCurve().AsHd();

    if (false == out.IsValid()) {
        throw std::runtime_error{"failed to instantiate payment code key"};
    }

    return crypto::asymmetric::key::HD{out, get_allocator()};
}

auto PaymentCodePrivate::Path() const noexcept -> const crypto::hd::Path&
{
    if (path_.has_value()) { return *path_; }

    return crypto::hd::Path::Null();
}

auto PaymentCodePrivate::Locator(
    const api::Crypto& crypto,
    Writer&& destination,
    std::uint8_t version) const noexcept -> bool
{
    try {
        const auto bytes = locator(crypto, version);
        util::copy_or_throw(bytes, std::move(destination));

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto PaymentCodePrivate::Locator(
    const api::Session& session,
    Writer&& destination,
    std::uint8_t version,
    util::alloc::Strategy&) const noexcept -> bool
{
    return Locator(session.Crypto(), std::move(destination), version);
}

auto PaymentCodePrivate::locator(const api::Crypto&, std::uint8_t) const
    noexcept(false) -> std::string
{
    throw std::runtime_error{
        "locator not defined for version " + std::to_string(version_)};
}

auto PaymentCodePrivate::payment_secret(
    const api::Session& session,
    const crypto::asymmetric::key::EllipticCurve& local,
    const crypto::asymmetric::key::EllipticCurve& remote,
    paymentcode::Version version,
    blockchain::Type chain,
    std::uint32_t index,
    Direction direction,
    const PasswordPrompt& reason) noexcept(false) -> base::Secret
{
    auto x = lumvex::factory::Secret(0);
    auto alloc = util::alloc::Strategy{};
    const auto style = (ed25519_ == version) ? crypto::SecretStyle::Default
                                             : crypto::SecretStyle::X_only;

    if (false == local.SharedSecret(style, remote, reason, x, alloc)) {
        throw std::runtime_error{"Failed to calculate shared secret"};
    }

    const auto& crypto = session.Crypto();

    switch (version) {
    case ed25519_: {
        const auto incoming = (Direction::incoming == direction);
        const auto& recipient = incoming ? local : remote;
        const auto& sender = incoming ? remote : local;

        return paymentcode::PaymentSecretV5(
            crypto, x.Bytes(), recipient.PublicKey(), sender.PublicKey(), chain,
            index);
    }
    case 1:
    case 2: {
        return paymentcode::PaymentSecretV1(crypto, x.Bytes());
    }
    case 3:
    case 4: {
        return paymentcode::PaymentSecretV3(crypto, x.Bytes(), chain);
    }
    default: {
        throw std::runtime_error{
            "unsupported protocol " + std::to_string(version)};
    }
    }
}

auto PaymentCodePrivate::tweak(const base::Secret& secret) noexcept(false)
    -> std::span<const std::byte, 64>
{
    constexpr auto size = std::size_t{64};
    const auto bytes = secret.Bytes();

    if (size != bytes.size()) {
        throw std::invalid_argument{
            "incorrect hash size: " + std::to_string(bytes.size()) +
            " vs required size: 64"};
    }

    return std::span<const std::byte, size>{
        reinterpret_cast<const std::byte*>(bytes.data()), size};
}

auto PaymentCodePrivate::requested(std::uint8_t version) const noexcept
    -> paymentcode::Version
{
    return (0 == version) ? version_ : version;
}

auto PaymentCodePrivate::SerializePrivate(
    protobuf::PaymentCode& out) const noexcept -> void
{
    SerializePublic(out);

    if (false == path_.has_value()) { return; }

    try {
        path_->Internal().Serialize(
            protobuf::PaymentCodeAllowedHDPath(), version_, "PaymentCode",
            *out.mutable_path());
    } catch (const std::exception& e) {
        out.clear_path();
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }
}

auto PaymentCodePrivate::SerializePublic(
    protobuf::PaymentCode& out) const noexcept -> void
{
    paymentcode::SerializePublic(
        version_, key_, chaincode_, bitmessage_, bitmessage_version_,
        bitmessage_stream_, out);
}

auto PaymentCodePrivate::Version() const noexcept -> std::uint8_t
{
    return version_;
}

PaymentCodePrivate::~PaymentCodePrivate() = default;
}  // namespace lumvex::base
