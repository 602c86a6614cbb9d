// The identifier builders of the context's factory: one family of helpers
// over the identifier kinds, called with each kind's type.

#include <lumvex/protobuf/Identifier.pb.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/crypto/Encode.hpp"
#include "lumvex/crypto/Provider.hpp"
#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/factory/FactoryPrivate.hpp"
#include "lumvex/v2/api/factory/PathAccountID.hpp"
#include "lumvex/v2/crypto/codec/Base58.hpp"

namespace lumvex::factory
{
namespace
{
std::atomic<IdentifierDigest> identifier_digest_{nullptr};
}  // namespace

auto SetIdentifierDigest(IdentifierDigest function) noexcept -> void
{
    identifier_digest_.store(function, std::memory_order_release);
}
}  // namespace lumvex::factory

namespace lumvex::api
{
namespace
{
namespace id = base::identifier;

using Alloc = internal::Factory::Alloc;
using Pointer = lumvex::factory::IdentifierPointer;

constexpr auto none = id::AccountSubtype::invalid_subtype;
// The default algorithm, asked for at each use: a copy made when this file's
// static objects are initialised could be read before that by the static
// objects of another file.
constexpr struct
{
    operator id::Algorithm() const noexcept
    {
        return base::default_identifier_algorithm();
    }
} fallback{};

// A failure whose message the builder logs before it gives the invalid
// identifier.
class Failure final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The builders pair the caller's allocator for the result with the system
// resource for their scratch work.
auto strategy(Alloc alloc) noexcept -> util::alloc::Strategy
{
    return util::alloc::Strategy{
        alloc, util::alloc::Default{util::alloc::System()}};
}

auto make(
    id::Type type,
    id::Algorithm algorithm,
    ReadView hash,
    id::AccountSubtype subtype,
    Alloc alloc) noexcept(false) -> Pointer
{
    auto s = strategy(alloc);

    return lumvex::factory::Identifier(type, algorithm, hash, subtype, s);
}

auto invalid(Alloc alloc) noexcept(false) -> Pointer
{
    auto s = strategy(alloc);

    return lumvex::factory::IdentifierInvalid(s);
}

// Runs build and wraps what it gives in the kind's handle; an error that
// escapes the helpers (memory) gives the invalid identifier.
template <typename Kind, typename Build>
auto build(Alloc alloc, Build&& make_one) noexcept -> Kind
{
    try {
        return Kind{make_one(), alloc};
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return Kind{invalid(alloc), alloc};
    }
}

auto little_endian(ReadView bytes) noexcept -> std::uint16_t
{
    return static_cast<std::uint16_t>(
        static_cast<std::uint8_t>(bytes[0]) |
        (static_cast<unsigned>(static_cast<std::uint8_t>(bytes[1])) << 8U));
}
}  // namespace

auto FactoryPrivate::convert(const base::Identifier& in, Type kind, Alloc alloc)
    const noexcept(false) -> Pointer
{
    const auto& source = in.Internal().Get();

    if ((Type::generic != source.type_) && (kind != source.type_)) {
        return invalid(alloc);
    }

    const auto subtype = (Type::account == kind) ? source.subtype_ : none;

    return make(kind, source.algorithm_, source.Bytes(), subtype, alloc);
}

auto FactoryPrivate::from_base58(std::string_view text, Type kind, Alloc alloc)
    const noexcept(false) -> Pointer
{
    if (text.empty()) { return base::IdentifierPrivate::Blank(kind, alloc); }

    try {
        static constexpr auto prefix = std::string_view{"lv"};

        if (prefix.size() > text.size()) {
            throw Failure{"input too short (prefix)"};
        }

        if (const auto found = text.substr(0U, prefix.size());
            prefix != found) {
            throw Failure{
                "prefix (" + std::string{found} +
                ") does not match expected value (" + std::string{prefix} +
                ")"};
        }

        // The encoder's Base58Check decoder drops characters outside the
        // alphabet; an identifier's text is read as written or not at all.
        if (false == bitcoin_base58::IsBase58(text.substr(prefix.size()))) {
            throw Failure{"character outside the Base58 alphabet"};
        }

        auto decoded = std::string{};

        if (false == crypto_.Encode().Base58CheckDecode(
                         text.substr(prefix.size()), util::writer(decoded))) {
            throw Failure{"base58 decode failure"};
        }

        // Numbers the enumerations do not know would read as 0 and write
        // back as another text: they are refused, as are bytes after the
        // fields and the subtype 0 that no text carries.
        auto payload = ReadView{decoded};
        const auto algorithm_number = static_cast<std::uint8_t>(
            util::extract_prefix(payload, 1U, "hash algorithm")[0]);
        const auto algorithm = id::deserialize_algorithm(algorithm_number);

        if ((id::Algorithm::invalid == algorithm) && (0U != algorithm_number)) {
            throw Failure{
                "unknown hash algorithm " + std::to_string(algorithm_number)};
        }

        const auto type_number =
            little_endian(util::extract_prefix(payload, 2U, "identifier type"));
        const auto decoded_type = id::deserialize_identifier_type(type_number);

        if ((Type::invalid == decoded_type) && (0U != type_number)) {
            throw Failure{
                "unknown identifier type " + std::to_string(type_number)};
        }

        auto type = decoded_type;

        if (Type::generic == decoded_type) {
            type = kind;
        } else if (kind != decoded_type) {
            util::LogTrace()(LVX_LOC)("instantiating ")(
                id::print(decoded_type))(" identifier as ")(id::print(kind))
                .Flush();
        }

        auto hash = ReadView{};
        auto subtype = none;

        if (false == payload.empty()) {
            const auto size = base::identifier_expected_hash_bytes(algorithm);
            hash = util::extract_prefix(payload, size, "hash");

            if ((false == payload.empty()) && (Type::account == type)) {
                const auto number = little_endian(
                    util::extract_prefix(payload, 2U, "account subtype"));
                subtype = id::deserialize_account_subtype(number);

                if (0U == number) {
                    throw Failure{"account subtype 0 is written as no subtype"};
                }

                if (none == subtype) {
                    throw Failure{
                        "unknown account subtype " + std::to_string(number)};
                }
            }
        }

        if (false == payload.empty()) {
            throw Failure{
                std::to_string(payload.size()) +
                " bytes after the identifier's fields"};
        }

        return make(type, algorithm, hash, subtype, alloc);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        util::LogTrace()(LVX_LOC)(e.what()).Flush();

        return invalid(alloc);
    }
}

auto FactoryPrivate::from_hash(
    ReadView hash,
    Type kind,
    Algorithm algorithm,
    Subtype subtype,
    Alloc alloc) const noexcept(false) -> Pointer
{
    const auto expected = base::identifier_expected_hash_bytes(algorithm);

    if (hash.size() == expected) {
        return make(kind, algorithm, hash, subtype, alloc);
    }

    util::LogError()(LVX_LOC)("expected ")(
        expected)(" bytes but supplied hash is ")(hash.size())(" bytes")
        .Flush();

    return make(kind, algorithm, {}, subtype, alloc);
}

auto FactoryPrivate::from_preimage(
    ReadView preimage,
    Type kind,
    Algorithm algorithm,
    Subtype subtype,
    Alloc alloc) const noexcept(false) -> Pointer
{
    try {
        if (Algorithm::obpp5 == algorithm) {
            throw Failure{
                "identifier algorithm " + std::string{id::print(algorithm)} +
                " not supported"};
        }

        const auto type = id::get_hash_type(algorithm);
        // The identifier records the algorithm that made its hash, so that its
        // text and record forms carry a hash of the length they expect. The
        // digest goes to the stack first: a writer over a fixed buffer costs
        // less than one that grows the identifier's bytes.
        const auto size = base::identifier_expected_hash_bytes(algorithm);
        auto hash = std::array<std::byte, 64>{};
        const auto digest =
            lumvex::factory::identifier_digest_.load(std::memory_order_acquire);

        if ((size > hash.size()) || (nullptr == digest) ||
            (false == digest(
                          crypto_, type, preimage,
                          Writer{WriteBuffer{hash.data(), size}}))) {
            throw Failure{
                "failed to calculate " +
                std::string{lumvex::crypto::print(type)} + " digest"};
        }

        return make(
            kind, algorithm,
            ReadView{reinterpret_cast<const char*>(hash.data()), size}, subtype,
            alloc);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return invalid(alloc);
    }
}

auto FactoryPrivate::from_preimage(
    const Record& record,
    Type kind,
    Algorithm algorithm,
    Alloc alloc) const noexcept(false) -> Pointer
{
    auto bytes = std::string{};

    if (false == protobuf::write(record, util::writer(bytes))) {
        util::LogError()(LVX_LOC)("failed to serialize protobuf").Flush();

        return invalid(alloc);
    }

    return from_preimage(bytes, kind, algorithm, none, alloc);
}

auto FactoryPrivate::from_random(
    Type kind,
    Algorithm algorithm,
    Subtype subtype,
    Alloc alloc) const noexcept(false) -> Pointer
{
    try {
        // As with preimages, the identifier records the requested algorithm.
        auto out = make(kind, algorithm, {}, subtype, alloc);
        const auto size = base::identifier_expected_hash_bytes(algorithm);

        if (0U == size) { throw Failure{"invalid hash type"}; }

        if (false == out->resize(size)) {
            throw Failure{"failed to reserve space for hash"};
        }

        util::Expects(out->size() == size);

        if (false == crypto_.Util().RandomizeMemory(out->data(), size)) {
            throw Failure{"failed to randomize hash"};
        }

        return out;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return invalid(alloc);
    }
}

auto FactoryPrivate::from_record(
    const IdentifierRecord& in,
    Type kind,
    Alloc alloc) const noexcept(false) -> Pointer
{
    const auto type = id::deserialize_identifier_type(
        static_cast<std::uint16_t>(in.type() & 0xFFFFU));
    const auto algorithm = id::deserialize_algorithm(
        static_cast<std::uint8_t>(in.algorithm() & 0xFFU));
    const auto subtype = id::deserialize_account_subtype(
        static_cast<std::uint16_t>(in.account_subtype() & 0xFFFFU));

    if ((Type::generic != kind) && (kind != type)) {
        util::LogError()(LVX_LOC)("serialized type (")(id::print(type))(
            ") does not match expected type (")(id::print(kind))(")")
            .Flush();

        return invalid(alloc);
    }

    const auto& hash = in.hash();

    const auto expected = base::identifier_expected_hash_bytes(algorithm);

    if ((false == hash.empty()) && (hash.size() != expected)) {
        util::LogError()(LVX_LOC)("wrong hash size").Flush();

        return invalid(alloc);
    }

    return make(
        (Type::generic == kind) ? type : kind, algorithm, hash, subtype, alloc);
}

auto FactoryPrivate::from_serialized(ReadView bytes, Type kind, Alloc alloc)
    const noexcept(false) -> Pointer
{
    return from_record(
        protobuf::Factory<protobuf::Identifier>(bytes.data(), bytes.size()),
        kind, alloc);
}

auto FactoryPrivate::AccountID(const IdentifierRecord& in, Alloc alloc)
    const noexcept -> base::identifier::Account
{
    return build<base::identifier::Account>(
        alloc, [&] { return from_record(in, Type::account, alloc); });
}

auto FactoryPrivate::AccountID(
    base::web_of_trust::claim::Type chain,
    const lumvex::crypto::hd::Path& path,
    Alloc alloc) const noexcept -> base::identifier::Account
{
    const auto write = internal::path_for_account_id_.load();
    auto preimage = std::string{};

    if ((nullptr == write) || (false == write(path, util::writer(preimage)))) {
        util::LogError()(LVX_LOC)("failed to serialize path").Flush();

        return base::identifier::Account{
            base::identifier::Account::Null(), alloc};
    }

    const auto value = static_cast<std::uint32_t>(chain);

    for (auto shift = 0U; shift < 32U; shift += 8U) {
        preimage.push_back(static_cast<char>((value >> shift) & 0xffU));
    }

    return AccountIDFromPreimage(
        ReadView{preimage}, Subtype::blockchain_subaccount, alloc);
}

auto FactoryPrivate::AccountIDConvertSafe(
    const base::Identifier& in,
    Alloc alloc) const noexcept -> base::identifier::Account
{
    return build<base::identifier::Account>(
        alloc, [&] { return convert(in, Type::account, alloc); });
}

auto FactoryPrivate::AccountIDFromBase58(std::string_view text, Alloc alloc)
    const noexcept -> base::identifier::Account
{
    return build<base::identifier::Account>(
        alloc, [&] { return from_base58(text, Type::account, alloc); });
}

auto FactoryPrivate::AccountIDFromHash(
    ReadView hash,
    Subtype subtype,
    Alloc alloc) const noexcept -> base::identifier::Account
{
    return build<base::identifier::Account>(alloc, [&] {
        return from_hash(hash, Type::account, fallback, subtype, alloc);
    });
}

auto FactoryPrivate::AccountIDFromHash(
    ReadView hash,
    Subtype subtype,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::Account
{
    return build<base::identifier::Account>(alloc, [&] {
        return from_hash(hash, Type::account, algorithm, subtype, alloc);
    });
}

auto FactoryPrivate::AccountIDFromPreimage(
    ReadView preimage,
    Subtype subtype,
    Alloc alloc) const noexcept -> base::identifier::Account
{
    return build<base::identifier::Account>(alloc, [&] {
        return from_preimage(preimage, Type::account, fallback, subtype, alloc);
    });
}

auto FactoryPrivate::AccountIDFromPreimage(
    ReadView preimage,
    Subtype subtype,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::Account
{
    return build<base::identifier::Account>(alloc, [&] {
        return from_preimage(
            preimage, Type::account, algorithm, subtype, alloc);
    });
}

auto FactoryPrivate::AccountIDFromProtobuf(ReadView bytes, Alloc alloc)
    const noexcept -> base::identifier::Account
{
    return build<base::identifier::Account>(
        alloc, [&] { return from_serialized(bytes, Type::account, alloc); });
}

auto FactoryPrivate::AccountIDFromRandom(Subtype subtype, Alloc alloc)
    const noexcept -> base::identifier::Account
{
    return build<base::identifier::Account>(alloc, [&] {
        return from_random(Type::account, fallback, subtype, alloc);
    });
}

auto FactoryPrivate::AccountIDFromRandom(
    Subtype subtype,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::Account
{
    return build<base::identifier::Account>(alloc, [&] {
        return from_random(Type::account, algorithm, subtype, alloc);
    });
}

auto FactoryPrivate::AccountIDFromZMQ(ReadView bytes, Alloc alloc)
    const noexcept -> base::identifier::Account
{
    return build<base::identifier::Account>(
        alloc, [&] { return from_serialized(bytes, Type::account, alloc); });
}

auto FactoryPrivate::AccountIDFromZMQ(const Frame& frame, Alloc alloc)
    const noexcept -> base::identifier::Account
{
    return build<base::identifier::Account>(alloc, [&] {
        return from_serialized(ReadView{frame.Bytes()}, Type::account, alloc);
    });
}

auto FactoryPrivate::Identifier(const IdentifierRecord& in, Alloc alloc)
    const noexcept -> base::Identifier
{
    return build<base::Identifier>(
        alloc, [&] { return from_record(in, Type::generic, alloc); });
}

auto FactoryPrivate::IdentifierFromBase58(std::string_view text, Alloc alloc)
    const noexcept -> base::Identifier
{
    return build<base::Identifier>(
        alloc, [&] { return from_base58(text, Type::generic, alloc); });
}

auto FactoryPrivate::IdentifierFromHash(ReadView hash, Alloc alloc)
    const noexcept -> base::Identifier
{
    return build<base::Identifier>(alloc, [&] {
        return from_hash(hash, Type::generic, fallback, none, alloc);
    });
}

auto FactoryPrivate::IdentifierFromHash(
    ReadView hash,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::Identifier
{
    return build<base::Identifier>(alloc, [&] {
        return from_hash(hash, Type::generic, algorithm, none, alloc);
    });
}

auto FactoryPrivate::IdentifierFromPreimage(const Record& record, Alloc alloc)
    const noexcept -> base::Identifier
{
    return build<base::Identifier>(alloc, [&] {
        return from_preimage(record, Type::generic, fallback, alloc);
    });
}

auto FactoryPrivate::IdentifierFromPreimage(
    const Record& record,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::Identifier
{
    return build<base::Identifier>(alloc, [&] {
        return from_preimage(record, Type::generic, algorithm, alloc);
    });
}

auto FactoryPrivate::IdentifierFromPreimage(ReadView preimage, Alloc alloc)
    const noexcept -> base::Identifier
{
    return build<base::Identifier>(alloc, [&] {
        return from_preimage(preimage, Type::generic, fallback, none, alloc);
    });
}

auto FactoryPrivate::IdentifierFromPreimage(
    ReadView preimage,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::Identifier
{
    return build<base::Identifier>(alloc, [&] {
        return from_preimage(preimage, Type::generic, algorithm, none, alloc);
    });
}

auto FactoryPrivate::IdentifierFromProtobuf(ReadView bytes, Alloc alloc)
    const noexcept -> base::Identifier
{
    return build<base::Identifier>(
        alloc, [&] { return from_serialized(bytes, Type::generic, alloc); });
}

auto FactoryPrivate::IdentifierFromRandom(Alloc alloc) const noexcept
    -> base::Identifier
{
    return build<base::Identifier>(alloc, [&] {
        return from_random(Type::generic, fallback, none, alloc);
    });
}

auto FactoryPrivate::IdentifierFromRandom(Algorithm algorithm, Alloc alloc)
    const noexcept -> base::Identifier
{
    return build<base::Identifier>(alloc, [&] {
        return from_random(Type::generic, algorithm, none, alloc);
    });
}

auto FactoryPrivate::IdentifierFromZMQ(const Frame& frame, Alloc alloc)
    const noexcept -> base::Identifier
{
    return build<base::Identifier>(alloc, [&] {
        return from_serialized(ReadView{frame.Bytes()}, Type::generic, alloc);
    });
}

auto FactoryPrivate::IdentifierFromZMQ(ReadView bytes, Alloc alloc)
    const noexcept -> base::Identifier
{
    return build<base::Identifier>(
        alloc, [&] { return from_serialized(bytes, Type::generic, alloc); });
}

auto FactoryPrivate::NotaryID(const IdentifierRecord& in, Alloc alloc)
    const noexcept -> base::identifier::Notary
{
    return build<base::identifier::Notary>(
        alloc, [&] { return from_record(in, Type::notary, alloc); });
}

auto FactoryPrivate::NotaryIDConvertSafe(
    const base::Identifier& in,
    Alloc alloc) const noexcept -> base::identifier::Notary
{
    return build<base::identifier::Notary>(
        alloc, [&] { return convert(in, Type::notary, alloc); });
}

auto FactoryPrivate::NotaryIDFromBase58(std::string_view text, Alloc alloc)
    const noexcept -> base::identifier::Notary
{
    return build<base::identifier::Notary>(
        alloc, [&] { return from_base58(text, Type::notary, alloc); });
}

auto FactoryPrivate::NotaryIDFromHash(ReadView hash, Alloc alloc) const noexcept
    -> base::identifier::Notary
{
    return build<base::identifier::Notary>(alloc, [&] {
        return from_hash(hash, Type::notary, fallback, none, alloc);
    });
}

auto FactoryPrivate::NotaryIDFromHash(
    ReadView hash,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::Notary
{
    return build<base::identifier::Notary>(alloc, [&] {
        return from_hash(hash, Type::notary, algorithm, none, alloc);
    });
}

auto FactoryPrivate::NotaryIDFromPreimage(const Record& record, Alloc alloc)
    const noexcept -> base::identifier::Notary
{
    return build<base::identifier::Notary>(alloc, [&] {
        return from_preimage(record, Type::notary, fallback, alloc);
    });
}

auto FactoryPrivate::NotaryIDFromPreimage(
    const Record& record,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::Notary
{
    return build<base::identifier::Notary>(alloc, [&] {
        return from_preimage(record, Type::notary, algorithm, alloc);
    });
}

auto FactoryPrivate::NotaryIDFromPreimage(ReadView preimage, Alloc alloc)
    const noexcept -> base::identifier::Notary
{
    return build<base::identifier::Notary>(alloc, [&] {
        return from_preimage(preimage, Type::notary, fallback, none, alloc);
    });
}

auto FactoryPrivate::NotaryIDFromPreimage(
    ReadView preimage,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::Notary
{
    return build<base::identifier::Notary>(alloc, [&] {
        return from_preimage(preimage, Type::notary, algorithm, none, alloc);
    });
}

auto FactoryPrivate::NotaryIDFromProtobuf(ReadView bytes, Alloc alloc)
    const noexcept -> base::identifier::Notary
{
    return build<base::identifier::Notary>(
        alloc, [&] { return from_serialized(bytes, Type::notary, alloc); });
}

auto FactoryPrivate::NotaryIDFromRandom(Alloc alloc) const noexcept
    -> base::identifier::Notary
{
    return build<base::identifier::Notary>(alloc, [&] {
        return from_random(Type::notary, fallback, none, alloc);
    });
}

auto FactoryPrivate::NotaryIDFromRandom(Algorithm algorithm, Alloc alloc)
    const noexcept -> base::identifier::Notary
{
    return build<base::identifier::Notary>(alloc, [&] {
        return from_random(Type::notary, algorithm, none, alloc);
    });
}

auto FactoryPrivate::NymID(const IdentifierRecord& in, Alloc alloc)
    const noexcept -> base::identifier::Nym
{
    return build<base::identifier::Nym>(
        alloc, [&] { return from_record(in, Type::nym, alloc); });
}

auto FactoryPrivate::NymIDConvertSafe(const base::Identifier& in, Alloc alloc)
    const noexcept -> base::identifier::Nym
{
    return build<base::identifier::Nym>(
        alloc, [&] { return convert(in, Type::nym, alloc); });
}

auto FactoryPrivate::NymIDFromBase58(std::string_view text, Alloc alloc)
    const noexcept -> base::identifier::Nym
{
    return build<base::identifier::Nym>(
        alloc, [&] { return from_base58(text, Type::nym, alloc); });
}

auto FactoryPrivate::NymIDFromHash(ReadView hash, Alloc alloc) const noexcept
    -> base::identifier::Nym
{
    return build<base::identifier::Nym>(alloc, [&] {
        return from_hash(hash, Type::nym, fallback, none, alloc);
    });
}

auto FactoryPrivate::NymIDFromHash(
    ReadView hash,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::Nym
{
    return build<base::identifier::Nym>(alloc, [&] {
        return from_hash(hash, Type::nym, algorithm, none, alloc);
    });
}

auto FactoryPrivate::NymIDFromPreimage(ReadView preimage, Alloc alloc)
    const noexcept -> base::identifier::Nym
{
    return build<base::identifier::Nym>(alloc, [&] {
        return from_preimage(preimage, Type::nym, fallback, none, alloc);
    });
}

auto FactoryPrivate::NymIDFromPreimage(
    ReadView preimage,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::Nym
{
    return build<base::identifier::Nym>(alloc, [&] {
        return from_preimage(preimage, Type::nym, algorithm, none, alloc);
    });
}

auto FactoryPrivate::NymIDFromProtobuf(ReadView bytes, Alloc alloc)
    const noexcept -> base::identifier::Nym
{
    return build<base::identifier::Nym>(
        alloc, [&] { return from_serialized(bytes, Type::nym, alloc); });
}

auto FactoryPrivate::NymIDFromRandom(Alloc alloc) const noexcept
    -> base::identifier::Nym
{
    return build<base::identifier::Nym>(
        alloc, [&] { return from_random(Type::nym, fallback, none, alloc); });
}

auto FactoryPrivate::NymIDFromRandom(Algorithm algorithm, Alloc alloc)
    const noexcept -> base::identifier::Nym
{
    return build<base::identifier::Nym>(
        alloc, [&] { return from_random(Type::nym, algorithm, none, alloc); });
}

auto FactoryPrivate::NymIDFromZMQ(ReadView bytes, Alloc alloc) const noexcept
    -> base::identifier::Nym
{
    return build<base::identifier::Nym>(
        alloc, [&] { return from_serialized(bytes, Type::nym, alloc); });
}

auto FactoryPrivate::NymIDFromZMQ(const Frame& frame, Alloc alloc)
    const noexcept -> base::identifier::Nym
{
    return build<base::identifier::Nym>(alloc, [&] {
        return from_serialized(ReadView{frame.Bytes()}, Type::nym, alloc);
    });
}

auto FactoryPrivate::PaymentCodeID(const IdentifierRecord& in, Alloc alloc)
    const noexcept -> base::identifier::PaymentCode
{
    return build<base::identifier::PaymentCode>(
        alloc, [&] { return from_record(in, Type::paymentcode, alloc); });
}

auto FactoryPrivate::PaymentCodeIDConvertSafe(
    const base::Identifier& in,
    Alloc alloc) const noexcept -> base::identifier::PaymentCode
{
    return build<base::identifier::PaymentCode>(
        alloc, [&] { return convert(in, Type::paymentcode, alloc); });
}

auto FactoryPrivate::PaymentCodeIDFromBase58(std::string_view text, Alloc alloc)
    const noexcept -> base::identifier::PaymentCode
{
    return build<base::identifier::PaymentCode>(
        alloc, [&] { return from_base58(text, Type::paymentcode, alloc); });
}

auto FactoryPrivate::PaymentCodeIDFromHash(ReadView hash, Alloc alloc)
    const noexcept -> base::identifier::PaymentCode
{
    return build<base::identifier::PaymentCode>(alloc, [&] {
        return from_hash(
            hash, Type::paymentcode, Algorithm::obpp5, none, alloc);
    });
}

auto FactoryPrivate::PaymentCodeIDFromProtobuf(ReadView bytes, Alloc alloc)
    const noexcept -> base::identifier::PaymentCode
{
    return build<base::identifier::PaymentCode>(alloc, [&] {
        return from_serialized(bytes, Type::paymentcode, alloc);
    });
}

auto FactoryPrivate::PaymentCodeIDFromRandom(Alloc alloc) const noexcept
    -> base::identifier::PaymentCode
{
    return build<base::identifier::PaymentCode>(alloc, [&] {
        return from_random(Type::paymentcode, Algorithm::obpp5, none, alloc);
    });
}

auto FactoryPrivate::PaymentCodeIDFromRandom(Algorithm algorithm, Alloc alloc)
    const noexcept -> base::identifier::PaymentCode
{
    return build<base::identifier::PaymentCode>(alloc, [&] {
        return from_random(Type::paymentcode, algorithm, none, alloc);
    });
}

auto FactoryPrivate::PaymentCodeIDFromZMQ(ReadView bytes, Alloc alloc)
    const noexcept -> base::identifier::PaymentCode
{
    return build<base::identifier::PaymentCode>(alloc, [&] {
        return from_serialized(bytes, Type::paymentcode, alloc);
    });
}

auto FactoryPrivate::PaymentCodeIDFromZMQ(const Frame& frame, Alloc alloc)
    const noexcept -> base::identifier::PaymentCode
{
    return build<base::identifier::PaymentCode>(alloc, [&] {
        return from_serialized(
            ReadView{frame.Bytes()}, Type::paymentcode, alloc);
    });
}

auto FactoryPrivate::SeedID(const IdentifierRecord& in, Alloc alloc)
    const noexcept -> base::identifier::HDSeed
{
    return build<base::identifier::HDSeed>(
        alloc, [&] { return from_record(in, Type::hdseed, alloc); });
}

auto FactoryPrivate::SeedIDFromBase58(std::string_view text, Alloc alloc)
    const noexcept -> base::identifier::HDSeed
{
    return build<base::identifier::HDSeed>(
        alloc, [&] { return from_base58(text, Type::hdseed, alloc); });
}

auto FactoryPrivate::SeedIDFromHash(ReadView hash, Alloc alloc) const noexcept
    -> base::identifier::HDSeed
{
    return build<base::identifier::HDSeed>(alloc, [&] {
        return from_hash(hash, Type::hdseed, fallback, none, alloc);
    });
}

auto FactoryPrivate::SeedIDFromHash(
    ReadView hash,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::HDSeed
{
    return build<base::identifier::HDSeed>(alloc, [&] {
        return from_hash(hash, Type::hdseed, algorithm, none, alloc);
    });
}

auto FactoryPrivate::SeedIDFromPreimage(ReadView preimage, Alloc alloc)
    const noexcept -> base::identifier::HDSeed
{
    return build<base::identifier::HDSeed>(alloc, [&] {
        return from_preimage(preimage, Type::hdseed, fallback, none, alloc);
    });
}

auto FactoryPrivate::SeedIDFromPreimage(
    ReadView preimage,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::HDSeed
{
    return build<base::identifier::HDSeed>(alloc, [&] {
        return from_preimage(preimage, Type::hdseed, algorithm, none, alloc);
    });
}

auto FactoryPrivate::SeedIDFromProtobuf(ReadView bytes, Alloc alloc)
    const noexcept -> base::identifier::HDSeed
{
    return build<base::identifier::HDSeed>(
        alloc, [&] { return from_serialized(bytes, Type::hdseed, alloc); });
}

auto FactoryPrivate::SeedIDFromRandom(Alloc alloc) const noexcept
    -> base::identifier::HDSeed
{
    return build<base::identifier::HDSeed>(alloc, [&] {
        return from_random(Type::hdseed, fallback, none, alloc);
    });
}

auto FactoryPrivate::SeedIDFromRandom(Algorithm algorithm, Alloc alloc)
    const noexcept -> base::identifier::HDSeed
{
    return build<base::identifier::HDSeed>(alloc, [&] {
        return from_random(Type::hdseed, algorithm, none, alloc);
    });
}

auto FactoryPrivate::UnitID(const IdentifierRecord& in, Alloc alloc)
    const noexcept -> base::identifier::UnitDefinition
{
    return build<base::identifier::UnitDefinition>(
        alloc, [&] { return from_record(in, Type::unitdefinition, alloc); });
}

auto FactoryPrivate::UnitIDConvertSafe(const base::Identifier& in, Alloc alloc)
    const noexcept -> base::identifier::UnitDefinition
{
    return build<base::identifier::UnitDefinition>(
        alloc, [&] { return convert(in, Type::unitdefinition, alloc); });
}

auto FactoryPrivate::UnitIDFromBase58(std::string_view text, Alloc alloc)
    const noexcept -> base::identifier::UnitDefinition
{
    return build<base::identifier::UnitDefinition>(
        alloc, [&] { return from_base58(text, Type::unitdefinition, alloc); });
}

auto FactoryPrivate::UnitIDFromHash(ReadView hash, Alloc alloc) const noexcept
    -> base::identifier::UnitDefinition
{
    return build<base::identifier::UnitDefinition>(alloc, [&] {
        return from_hash(hash, Type::unitdefinition, fallback, none, alloc);
    });
}

auto FactoryPrivate::UnitIDFromHash(
    ReadView hash,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::UnitDefinition
{
    return build<base::identifier::UnitDefinition>(alloc, [&] {
        return from_hash(hash, Type::unitdefinition, algorithm, none, alloc);
    });
}

auto FactoryPrivate::UnitIDFromPreimage(const Record& record, Alloc alloc)
    const noexcept -> base::identifier::UnitDefinition
{
    return build<base::identifier::UnitDefinition>(alloc, [&] {
        return from_preimage(record, Type::unitdefinition, fallback, alloc);
    });
}

auto FactoryPrivate::UnitIDFromPreimage(
    const Record& record,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::UnitDefinition
{
    return build<base::identifier::UnitDefinition>(alloc, [&] {
        return from_preimage(record, Type::unitdefinition, algorithm, alloc);
    });
}

auto FactoryPrivate::UnitIDFromPreimage(ReadView preimage, Alloc alloc)
    const noexcept -> base::identifier::UnitDefinition
{
    return build<base::identifier::UnitDefinition>(alloc, [&] {
        return from_preimage(
            preimage, Type::unitdefinition, fallback, none, alloc);
    });
}

auto FactoryPrivate::UnitIDFromPreimage(
    ReadView preimage,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::UnitDefinition
{
    return build<base::identifier::UnitDefinition>(alloc, [&] {
        return from_preimage(
            preimage, Type::unitdefinition, algorithm, none, alloc);
    });
}

auto FactoryPrivate::UnitIDFromProtobuf(ReadView bytes, Alloc alloc)
    const noexcept -> base::identifier::UnitDefinition
{
    return build<base::identifier::UnitDefinition>(alloc, [&] {
        return from_serialized(bytes, Type::unitdefinition, alloc);
    });
}

auto FactoryPrivate::UnitIDFromRandom(Alloc alloc) const noexcept
    -> base::identifier::UnitDefinition
{
    return build<base::identifier::UnitDefinition>(alloc, [&] {
        return from_random(Type::unitdefinition, fallback, none, alloc);
    });
}

auto FactoryPrivate::UnitIDFromRandom(Algorithm algorithm, Alloc alloc)
    const noexcept -> base::identifier::UnitDefinition
{
    return build<base::identifier::UnitDefinition>(alloc, [&] {
        return from_random(Type::unitdefinition, algorithm, none, alloc);
    });
}
}  // namespace lumvex::api
