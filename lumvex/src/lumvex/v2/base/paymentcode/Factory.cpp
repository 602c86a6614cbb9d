#include "lumvex/v2/base/paymentcode/Factory.hpp"

#include <lumvex/protobuf/HDPath.pb.h>
#include <lumvex/protobuf/PaymentCode.pb.h>

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/crypto/Seed.hpp"
#include "lumvex/crypto/asymmetric/key/HD.hpp"
#include "lumvex/crypto/hd/Node.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "lumvex/v2/base/paymentcode/PaymentCodePrivate.Versions.hpp"
#include "lumvex/v2/base/paymentcode/Session.hpp"
#include "lumvex/v2/base/paymentcode/Text.hpp"

namespace lumvex::factory
{
namespace
{
using base::PaymentCodePrivate;
using Fields = PaymentCodePrivate::Fields;

auto unsupported(unsigned int version) -> std::invalid_argument
{
    return std::invalid_argument{
        "unsupported version " + std::to_string(version)};
}

auto no_bitmessage(unsigned int version) -> std::invalid_argument
{
    return std::invalid_argument{
        "bitmessage not supported for version " + std::to_string(version)};
}

// A version 3 code's text carries no chain code: whoever reads it takes the
// one its key implies. A code of that version holding another one (from an
// 80-byte form, a record or a caller) would have another nym id than the code
// its own text names, so it is refused.
auto check_chaincode(const api::Crypto& crypto, const Fields& fields) noexcept(
    false) -> void
{
    constexpr auto short_text = base::paymentcode::Version{3};

    if (short_text != fields.version) { return; }

    const auto field =
        base::paymentcode::BinaryPreimage_3{fields.version, fields.key}.Key();

    if (base::paymentcode::ImpliedChaincode(crypto, field) !=
        fields.chaincode) {
        throw std::invalid_argument{
            "the chain code of a version 3 code must be the double SHA-256 of "
            "its key"};
    }
}

// The object of the fields' version, finished (its id set) through the
// session when there is one, otherwise through crypto and factory, in a
// handle on alloc's result resource.
auto make(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const api::Session* session,
    const Fields& fields,
    util::alloc::Strategy& alloc) noexcept(false) -> base::PaymentCode
{
    check_chaincode(crypto, fields);
    const auto& mine = alloc.result;
    auto imp = [&]() -> util::pmr::unique_ptr<PaymentCodePrivate> {
        using P = util::pmr::unique_ptr<PaymentCodePrivate>;
        switch (fields.version) {
        case 1: {
            return P{util::pmr::construct<PaymentCodePrivate::V1>(
                mine, crypto, factory, fields, mine)};
        }
        case 2: {
            return P{util::pmr::construct<PaymentCodePrivate::V2>(
                mine, crypto, factory, fields, mine)};
        }
        case 3: {
            return P{util::pmr::construct<PaymentCodePrivate::V3>(
                mine, crypto, factory, fields, mine)};
        }
        case 5: {
            return P{util::pmr::construct<PaymentCodePrivate::V5>(
                mine, crypto, factory, fields, mine)};
        }
        default: {
            throw unsupported(fields.version);
        }
        }
    }();

    if (nullptr == session) {
        imp->Init(crypto, factory);
    } else {
        imp->Init(*session, alloc);
    }

    return {
        util::pmr::unique_ptr<base::internal::PaymentCode>{imp.release()},
        mine};
}

auto make(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Fields& fields,
    util::alloc::Default alloc) noexcept(false) -> base::PaymentCode
{
    auto strategy = util::alloc::Strategy{alloc};

    return make(crypto, factory, nullptr, fields, strategy);
}

auto make(
    const api::Session& session,
    const Fields& fields,
    util::alloc::Strategy& alloc) noexcept(false) -> base::PaymentCode
{
    return make(
        session.Crypto(), session.Internal().SessionFactory(), &session, fields,
        alloc);
}

// The private key the seed of path derives for the code of the fields; the
// seed is the session's. Throws std::runtime_error "failed to load seed"
// when the session has no valid seed of that id, and the lines of
// AddPrivateKeys when the derived key is not the code's.
auto private_key(
    const api::Session& session,
    const crypto::hd::Path& path,
    const Fields& fields,
    util::alloc::Strategy& alloc) noexcept(false) -> crypto::asymmetric::key::HD
{
    const auto seed = session.Crypto().Seed().Load(path.DerivedFrom(), alloc);

    if (false == seed.IsValid()) {
        throw std::runtime_error{"failed to load seed"};
    }

    const auto reason = session.Internal().SessionFactory().PasswordPrompt(
        "instantiate payment code");
    auto out =
        seed.DerivePaymentCode(session, path, fields.version, reason, alloc);

    if (false == out.IsValid()) {
        throw std::runtime_error{"Failed to derive private key"};
    }

    // A record whose path leads to another key must not sign as this code.
    if (out.PublicKey() != fields.key) {
        throw std::runtime_error{
            "Derived public key does not match this payment code"};
    }

    constexpr auto ed25519 = base::paymentcode::Version{5};

    if ((ed25519 != fields.version) &&
        (out.Internal().Chaincode(reason) != fields.chaincode)) {
        throw std::runtime_error{
            "Derived chain code does not match this payment code"};
    }

    return out;
}

// The fields of the 80-byte binary form: versions 1 and 2 take the
// bitmessage fields from it, versions 3 and 5 refuse the bitmessage bit.
auto fields_of(const base::paymentcode::BinaryPreimage& preimage) noexcept(
    false) -> Fields
{
    const auto version = preimage.Version();
    auto fields = Fields{
        .version = version,
        .key = preimage.Xpub().Key(version),
    };

    switch (version) {
    case 1:
    case 2: {
        fields.chaincode = preimage.Xpub().Chaincode(version);
        fields.bitmessage = preimage.HaveBitmessage();

        // The text of a version 1 code reads its bitmessage address only
        // when it announces bitmessage; without it the bytes are not the
        // code's.
        if ((2U == version) || preimage.HaveBitmessage()) {
            fields.bitmessageVersion = preimage.BitmessageVersion();
            fields.bitmessageStream = preimage.BitmessageStream();
        }
    } break;
    case 3: {
        if (preimage.HaveBitmessage()) { throw no_bitmessage(version); }

        fields.chaincode = preimage.Xpub().Chaincode(version);
    } break;
    case 5: {
        if (preimage.HaveBitmessage()) { throw no_bitmessage(version); }
    } break;
    default: {
        throw unsupported(version);
    }
    }

    return fields;
}

// The fields of the 34-byte form with the chain code its key implies, which
// a version 5 code does not keep.
auto fields_of(
    const base::paymentcode::BinaryPreimage_3& preimage,
    ReadView chaincode) noexcept(false) -> Fields
{
    const auto version = preimage.Version();
    auto fields = Fields{
        .version = version,
        .key = preimage.Key(),
        .chaincode = chaincode,
    };

    switch (version) {
    case 1:
    case 2:
    case 3: {
    } break;
    case 5: {
        fields.chaincode = {};
    } break;
    default: {
        throw unsupported(version);
    }
    }

    return fields;
}

// The code of the fields holding the key the session makes of node, which
// must be the fields' key: a code never answers another key than its own.
auto from_node(
    const api::Session& session,
    Fields fields,
    const crypto::hd::Node& node,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false) -> base::PaymentCode
{
    const auto key =
        PaymentCodePrivate::InstantiateKey(session, node, reason, alloc);

    if (key.PublicKey() != fields.key) {
        throw std::runtime_error{
            "the node's key is not the payment code's key"};
    }

    fields.privateKey = &key;

    return make(session, fields, alloc);
}

// From the text; the session, when given, finishes the code.
auto from_text(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const api::Session* session,
    std::string_view text,
    util::alloc::Strategy& alloc) noexcept -> base::PaymentCode
{
    try {
        const auto preimage = base::paymentcode::ParseBase58(crypto, text);
        const auto& binary = preimage.Binary();
        const auto version = binary.Version();
        auto fields = Fields{
            .version = version,
            .key = binary.Xpub().Key(version),
            .text = text,
        };

        switch (version) {
        case 1: {
            fields.chaincode = binary.Xpub().Chaincode(version);

            if (binary.HaveBitmessage()) {
                fields.bitmessage = true;
                fields.bitmessageVersion = binary.BitmessageVersion();
                fields.bitmessageStream = binary.BitmessageStream();
            }
        } break;
        case 2: {
            // A version 2 code has no bitmessage, whatever its features
            // byte says.
            fields.chaincode = binary.Xpub().Chaincode(version);
        } break;
        case 3: {
            if (binary.HaveBitmessage()) { throw no_bitmessage(version); }

            fields.chaincode = binary.Xpub().Chaincode(version);
        } break;
        case 5: {
            if (binary.HaveBitmessage()) { throw no_bitmessage(version); }
        } break;
        default: {
            throw unsupported(version);
        }
        }

        return make(crypto, factory, session, fields, alloc);
    } catch (const std::exception& e) {
        util::LogTrace()(LVX_LOC)(e.what()).Flush();

        return {base::PaymentCode::Null(), alloc.result};
    }
}

// From the record; the session, when given, finishes the code and gives a
// record with a path the private key its seed there derives.
auto from_record(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const api::Session* session,
    const protobuf::PaymentCode& record,
    util::alloc::Strategy& alloc) noexcept -> base::PaymentCode
{
    try {
        constexpr auto newest = 5U;
        const auto version = record.version();

        if ((0U == version) || (4U == version) || (newest < version)) {
            throw unsupported(version);
        }

        auto fields = Fields{
            .version = static_cast<base::paymentcode::Version>(version),
            .key = record.key(),
            .chaincode = record.chaincode(),
        };
        // Versions 3 and 5 have no bitmessage: their text can not say so, and
        // the bitmessage address version and stream they write are zeros.
        constexpr auto short_text = 3U;

        if (short_text <= version) {
            if (record.bitmessage()) { throw no_bitmessage(version); }
        } else if ((1U == version) && (false == record.bitmessage())) {
            // As its text: a version 1 code without bitmessage has no
            // bitmessage address.
            if (record.has_bitmessage()) { fields.bitmessage = false; }
        } else {
            if (record.has_bitmessage()) {
                fields.bitmessage = record.bitmessage();
            }

            if (record.has_bitmessageversion()) {
                fields.bitmessageVersion =
                    static_cast<std::uint8_t>(record.bitmessageversion());
            }

            if (record.has_bitmessagestream()) {
                fields.bitmessageStream =
                    static_cast<std::uint8_t>(record.bitmessagestream());
            }
        }

        const auto path = [&]() -> std::optional<crypto::hd::Path> {
            if (false == record.has_path()) { return std::nullopt; }

            return HDPath(factory.Self(), record.path(), alloc);
        }();
        auto key = crypto::asymmetric::key::HD{alloc.work};

        if (path.has_value()) {
            fields.path = &*path;

            // Without a session the private key joins through
            // AddPrivateKeys.
            if (nullptr != session) {
                key = private_key(*session, *path, fields, alloc);
                fields.privateKey = &key;
            }
        }

        return make(crypto, factory, session, fields, alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {base::PaymentCode::Null(), alloc.result};
    }
}
}  // namespace

auto PaymentCode(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    std::string_view text,
    util::alloc::Default alloc) noexcept -> base::PaymentCode
{
    auto strategy = util::alloc::Strategy{alloc};

    return from_text(crypto, factory, nullptr, text, strategy);
}

auto PaymentCode(
    const api::Session& session,
    std::string_view text,
    util::alloc::Strategy& alloc) noexcept -> base::PaymentCode
{
    return from_text(
        session.Crypto(), session.Internal().SessionFactory(), &session, text,
        alloc);
}

auto PaymentCode(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const protobuf::PaymentCode& record,
    util::alloc::Default alloc) noexcept -> base::PaymentCode
{
    auto strategy = util::alloc::Strategy{alloc};

    return from_record(crypto, factory, nullptr, record, strategy);
}

auto PaymentCode(
    const api::Session& session,
    const protobuf::PaymentCode& record,
    util::alloc::Strategy& alloc) noexcept -> base::PaymentCode
{
    return from_record(
        session.Crypto(), session.Internal().SessionFactory(), &session, record,
        alloc);
}

auto PaymentCode(
    const api::Session& session,
    const crypto::hd::Seed& seed,
    const crypto::hd::Path& path,
    base::PaymentCode::VersionNumber version,
    bool bitmessage,
    std::uint8_t bitmessageVersion,
    std::uint8_t bitmessageStream,
    const PasswordPrompt& reason,
    util::alloc::Default alloc) noexcept -> base::PaymentCode
{
    try {
        switch (version) {
        case 1:
        case 2: {
        } break;
        case 3:
        case 5: {
            if (bitmessage) { throw no_bitmessage(version); }
        } break;
        default: {
            throw unsupported(version);
        }
        }

        const auto key = seed.DerivePaymentCode(session, path, version, reason);

        if (false == key.IsValid()) {
            throw std::runtime_error{"failed to derive payment code key"};
        }

        constexpr auto ed25519 = base::PaymentCode::VersionNumber{5};
        auto fields = Fields{
            .privateKey = &key,
            .path = &path,
            .version = version,
            .key = key.PublicKey(),
        };

        if (ed25519 != version) {
            fields.chaincode = key.Internal().Chaincode(reason);
        }

        if (bitmessage) {
            fields.bitmessage = true;
            fields.bitmessageVersion = bitmessageVersion;
            fields.bitmessageStream = bitmessageStream;
        }

        auto strategy = util::alloc::Strategy{alloc};

        return make(session, fields, strategy);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {base::PaymentCode::Null(), alloc};
    }
}

auto PaymentCode(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const base::paymentcode::BinaryPreimage& preimage,
    util::alloc::Default alloc) noexcept -> base::PaymentCode
{
    try {
        return make(crypto, factory, fields_of(preimage), alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {base::PaymentCode::Null(), alloc};
    }
}

auto PaymentCode(
    const api::Session& session,
    const base::paymentcode::BinaryPreimage& preimage,
    const crypto::hd::Node& node,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept -> base::PaymentCode
{
    try {
        return from_node(session, fields_of(preimage), node, reason, alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {base::PaymentCode::Null(), alloc.result};
    }
}

auto PaymentCode(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const base::paymentcode::BinaryPreimage_3& preimage,
    ReadView chaincode,
    util::alloc::Default alloc) noexcept -> base::PaymentCode
{
    try {
        return make(crypto, factory, fields_of(preimage, chaincode), alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {base::PaymentCode::Null(), alloc};
    }
}

auto PaymentCode(
    const api::Session& session,
    const base::paymentcode::BinaryPreimage_3& preimage,
    const crypto::hd::Node& node,
    ReadView chaincode,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept -> base::PaymentCode
{
    try {
        return from_node(
            session, fields_of(preimage, chaincode), node, reason, alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {base::PaymentCode::Null(), alloc.result};
    }
}
}  // namespace lumvex::factory
