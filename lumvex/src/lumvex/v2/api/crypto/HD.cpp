#include "lumvex/api/crypto/HD.hpp"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/crypto/Encode.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/crypto/Crypto.internal.hpp"
#include "lumvex/v2/api/crypto/HD.internal.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/crypto/codec/Base58.hpp"
#include "lumvex/v2/crypto/provider/Asymmetric.hpp"
#include "lumvex/v2/util/alloc/Adopt.internal.hpp"

namespace lumvex::api::crypto::internal
{
std::atomic<const NodeHooks*> node_hooks_{nullptr};

HD::HD(allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

auto HD::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto HD::clone(allocator_type alloc) const noexcept -> util::pmr::unique_ptr<HD>
{
    return util::pmr::unique_ptr<HD>{util::pmr::construct<HD>(alloc, alloc)};
}

auto HD::DeriveKey(
    const api::Session&,
    const lumvex::crypto::hd::Seed&,
    const lumvex::crypto::Parameters&,
    lumvex::crypto::hd::Algorithm,
    lumvex::crypto::hd::DerivationPath,
    const PasswordPrompt&,
    util::alloc::Strategy& alloc) const noexcept -> lumvex::crypto::hd::Node
{
    return hooks().blank_(alloc);
}

auto HD::DeserializePrivate(
    std::string_view,
    Network&,
    Depth&,
    Fingerprint&,
    Index&,
    base::Data&,
    base::Secret&) const noexcept -> bool
{
    return false;
}

auto HD::DeserializePublic(
    std::string_view,
    Network&,
    Depth&,
    Fingerprint&,
    Index&,
    base::Data&,
    base::Data&) const noexcept -> bool
{
    return false;
}

auto HD::hooks() noexcept -> const NodeHooks&
{
    const auto* out = node_hooks_.load();
    util::Expects(nullptr != out, "no HD node library is linked");

    return *out;
}

auto HD::Init(const std::shared_ptr<const api::internal::Factory>&) noexcept
    -> void
{
}

auto HD::ParseExtendedKey(
    std::string_view,
    Network&,
    Depth&,
    Fingerprint&,
    Index&,
    base::Data&,
    base::Secret&,
    bool&) const noexcept -> bool
{
    return false;
}

auto HD::SeedID(
    lumvex::crypto::hd::seed::Style,
    lumvex::crypto::hd::seed::Language,
    ReadView,
    util::alloc::Strategy& alloc) const noexcept -> base::identifier::HDSeed
{
    return {base::identifier::HDSeed::Null(), alloc.result};
}

auto HD::SerializePrivate(
    Network,
    Depth,
    Fingerprint,
    Index,
    ReadView,
    ReadView,
    Writer&&) const noexcept -> bool
{
    return false;
}

auto HD::SerializePublic(
    Network,
    Depth,
    Fingerprint,
    Index,
    ReadView,
    ReadView,
    Writer&&) const noexcept -> bool
{
    return false;
}
}  // namespace lumvex::api::crypto::internal

namespace lumvex::api::crypto
{
namespace
{
// Offsets and sizes of a serialised extended key.
constexpr auto header_size_ = std::size_t{45};
constexpr auto chain_code_offset_ = std::size_t{13};
constexpr auto chain_code_size_ = std::size_t{32};
constexpr auto key_offset_ = std::size_t{45};
constexpr auto short_size_ = std::size_t{77};
constexpr auto standard_size_ = std::size_t{78};
constexpr auto extended_size_ = std::size_t{109};

// The versions of BIP-32 secp256k1 keys that ParseExtendedKey accepts.
constexpr auto private_versions_ = std::array<std::uint32_t, 2>{
    0x0488ADE4U,  // xprv
    0x04358394U,  // tprv
};
constexpr auto public_versions_ = std::array<std::uint32_t, 2>{
    0x0488B21EU,  // xpub
    0x043587CFU,  // tpub
};

auto read_be32(ReadView bytes, std::size_t at) noexcept -> std::uint32_t
{
    auto out = std::uint32_t{0};

    for (auto i = at; i < at + 4U; ++i) {
        out = (out << 8) | static_cast<std::uint8_t>(bytes[i]);
    }

    return out;
}

auto size_error(std::size_t size) noexcept(false) -> std::runtime_error
{
    return std::runtime_error{"invalid input size: " + std::to_string(size)};
}

auto contains(const auto& list, std::uint32_t value) noexcept -> bool
{
    for (const auto item : list) {
        if (item == value) { return true; }
    }

    return false;
}

class HDPrivate final : public internal::HD
{
public:
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<internal::HD> final
    {
        return util::pmr::unique_ptr<internal::HD>{
            util::pmr::construct<HDPrivate>(alloc, crypto_, factory_, alloc)};
    }
    [[nodiscard]] auto DeriveKey(
        const api::Session& session,
        const lumvex::crypto::hd::Seed& seed,
        const lumvex::crypto::Parameters& parameters,
        lumvex::crypto::hd::Algorithm algorithm,
        lumvex::crypto::hd::DerivationPath path,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept
        -> lumvex::crypto::hd::Node final
    {
        return hooks().derive_(
            crypto_, session, seed, parameters, algorithm, path, reason, alloc);
    }
    [[nodiscard]] auto DeserializePrivate(
        std::string_view text,
        Network& network,
        Depth& depth,
        Fingerprint& parent,
        Index& index,
        base::Data& chaincode,
        base::Secret& key) const noexcept -> bool final
    {
        try {
            const auto payload = decode(text);

            return read_private(
                payload.Bytes(), network, depth, parent, index, chaincode, key);
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();

            return false;
        }
    }
    [[nodiscard]] auto DeserializePublic(
        std::string_view text,
        Network& network,
        Depth& depth,
        Fingerprint& parent,
        Index& index,
        base::Data& chaincode,
        base::Data& key) const noexcept -> bool final
    {
        try {
            const auto payload = decode(text);

            return read_public(
                payload.Bytes(), network, depth, parent, index, chaincode, key);
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();

            return false;
        }
    }
    auto Init(
        const std::shared_ptr<const api::internal::Factory>& factory) noexcept
        -> void final
    {
        util::Expects(nullptr != factory);
        factory_ = factory;
    }
    [[nodiscard]] auto ParseExtendedKey(
        std::string_view text,
        Network& network,
        Depth& depth,
        Fingerprint& parent,
        Index& index,
        base::Data& chaincode,
        base::Secret& key,
        bool& isPrivate) const noexcept -> bool final
    {
        try {
            // The encoder's Base58Check decoder drops characters outside the
            // alphabet: a key from outside is the text as written or none.
            if (false == bitcoin_base58::IsBase58(text)) {
                throw std::runtime_error{
                    "character outside the Base58 alphabet"};
            }

            const auto payload = decode(text);
            const auto bytes = payload.Bytes();

            if (const auto size = bytes.size(); standard_size_ != size) {
                throw size_error(size);
            }

            const auto version = read_be32(bytes, 0);

            if (contains(private_versions_, version)) {
                isPrivate = true;
            } else if (contains(public_versions_, version)) {
                isPrivate = false;
            } else {
                throw std::runtime_error{"unknown extended key version"};
            }

            if (isPrivate) {
                if (false ==
                    read_private(
                        bytes, network, depth, parent, index, chaincode, key)) {
                    return false;
                }
            } else {
                auto point = base::ByteArray{};

                if (false == read_public(
                                 bytes, network, depth, parent, index,
                                 chaincode, point)) {
                    return false;
                }

                key.Assign(point.Bytes());
            }

            if (0 == depth) {
                if (0 != parent) {
                    throw std::runtime_error{
                        "zero depth with non-zero parent fingerprint"};
                }

                if (0 != index) {
                    throw std::runtime_error{"zero depth with non-zero index"};
                }
            }

            check_key(key.Bytes(), isPrivate);

            return true;
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();

            return false;
        }
    }
    [[nodiscard]] auto SeedID(
        lumvex::crypto::hd::seed::Style style,
        lumvex::crypto::hd::seed::Language language,
        ReadView entropy,
        util::alloc::Strategy&) const noexcept -> base::identifier::HDSeed final
    {
        const auto factory = factory_.lock();
        util::Expects(nullptr != factory);
        // Stored identifiers were made with the leading zero bytes.
        auto preimage = factory->Secret(entropy.size() + 2U);
        preimage.Concatenate(entropy);
        const auto styleByte = static_cast<std::uint8_t>(style);
        preimage.Concatenate(&styleByte, sizeof(styleByte));

        if (lumvex::crypto::hd::seed::Style::BIP39 == style) {
            const auto languageByte = static_cast<std::uint8_t>(language);
            preimage.Concatenate(&languageByte, sizeof(languageByte));
        }

        return factory->SeedIDFromPreimage(preimage.Bytes());
    }
    [[nodiscard]] auto SerializePrivate(
        Network version,
        Depth depth,
        Fingerprint parent,
        Index index,
        ReadView chaincode,
        ReadView key,
        Writer&& out) const noexcept -> bool final
    {
        try {
            if (key.empty()) { throw std::runtime_error{"missing key"}; }

            if (key.size() > 32) {
                return serialize(
                    version, depth, parent, index, chaincode, key,
                    std::move(out));
            }

            // Short keys are written after one zero byte.
            auto padded = factory::Secret(1);
            padded.Concatenate(key);

            return serialize(
                version, depth, parent, index, chaincode, padded.Bytes(),
                std::move(out));
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();

            return false;
        }
    }
    [[nodiscard]] auto SerializePublic(
        Network version,
        Depth depth,
        Fingerprint parent,
        Index index,
        ReadView chaincode,
        ReadView key,
        Writer&& out) const noexcept -> bool final
    {
        try {
            return serialize(
                version, depth, parent, index, chaincode, key, std::move(out));
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();

            return false;
        }
    }

    HDPrivate(
        const api::Crypto& crypto,
        std::weak_ptr<const api::internal::Factory> factory,
        allocator_type alloc) noexcept
        : internal::HD(std::move(alloc))
        , crypto_(crypto)
        , factory_(std::move(factory))
    {
    }
    ~HDPrivate() final = default;

private:
    // The owning crypto service, through which the encoding front end and
    // the secp256k1 provider are reached.
    const api::Crypto& crypto_;
    // Held weakly so this front end never keeps the factory alive.
    std::weak_ptr<const api::internal::Factory> factory_;

    // The header fields; false for a payload shorter than the header.
    static auto read_header(
        ReadView bytes,
        Network& network,
        Depth& depth,
        Fingerprint& parent,
        Index& index,
        base::Data& chaincode) noexcept(false) -> bool
    {
        if (bytes.size() < header_size_) { return false; }

        network = read_be32(bytes, 0);
        depth = static_cast<std::uint8_t>(bytes[4]);
        parent = read_be32(bytes, 5);
        index = read_be32(bytes, 9);

        return chaincode.Assign(
            bytes.substr(chain_code_offset_, chain_code_size_));
    }
    static auto read_private(
        ReadView bytes,
        Network& network,
        Depth& depth,
        Fingerprint& parent,
        Index& index,
        base::Data& chaincode,
        base::Secret& key) noexcept(false) -> bool
    {
        const auto out =
            read_header(bytes, network, depth, parent, index, chaincode);

        switch (const auto size = bytes.size(); size) {
        case extended_size_: {
            key.Assign(bytes.substr(key_offset_));
        } break;
        case standard_size_: {
            if (0 != static_cast<std::uint8_t>(bytes[key_offset_])) {
                throw std::runtime_error{"invalid padding byte"};
            }

            key.Assign(bytes.substr(key_offset_ + 1U));
        } break;
        default: {
            throw size_error(size);
        }
        }

        return out;
    }
    static auto read_public(
        ReadView bytes,
        Network& network,
        Depth& depth,
        Fingerprint& parent,
        Index& index,
        base::Data& chaincode,
        base::Data& key) noexcept(false) -> bool
    {
        const auto out =
            read_header(bytes, network, depth, parent, index, chaincode);

        switch (const auto size = bytes.size(); size) {
        case short_size_:
        case standard_size_: {
            return out && key.Assign(bytes.substr(key_offset_));
        }
        default: {
            throw size_error(size);
        }
        }
    }

    // An empty payload when the text is not Base58Check.
    auto decode(std::string_view text) const noexcept(false) -> base::Secret
    {
        auto out = factory::Secret(0);

        if (false == crypto_.Encode().Base58CheckDecode(
                         text, out.WriteInto(base::Secret::Mode::Bytes))) {
            out.clear();
        }

        return out;
    }
    // Throws unless secp256k1 accepts the key.
    auto check_key(ReadView key, bool isPrivate) const noexcept(false) -> void
    {
        const auto& secp256k1 = crypto_.Internal().EllipticProvider(
            lumvex::crypto::asymmetric::Algorithm::Secp256k1,
            lumvex::crypto::asymmetric::Subtype::none);
        auto discard = base::ByteArray{};

        if (isPrivate) {
            auto alloc = util::alloc::Strategy{};

            if (false == secp256k1.PrivateToPublic(
                             lumvex::crypto::asymmetric::Subtype::none, key,
                             discard.WriteInto(), alloc)) {
                throw std::runtime_error{
                    "private key not in the range 1 to n-1"};
            }

            return;
        }

        if (const auto prefix = static_cast<std::uint8_t>(key[0]);
            (0x02 != prefix) && (0x03 != prefix)) {
            throw std::runtime_error{"invalid public key prefix"};
        }

        if (false == secp256k1.Uncompress(key, discard.WriteInto())) {
            throw std::runtime_error{"public key not on the curve"};
        }
    }
    // Throws for a missing chain code or key.
    auto serialize(
        Network version,
        Depth depth,
        Fingerprint parent,
        Index index,
        ReadView chaincode,
        ReadView key,
        Writer&& out) const noexcept(false) -> bool
    {
        if (chaincode.empty()) {
            throw std::runtime_error{"missing chain code"};
        }

        if (key.empty()) { throw std::runtime_error{"missing key"}; }

        // The key may be private: the whole payload is kept as a secret.
        auto payload = factory::Secret(0);
        const auto be32 = [&](std::uint32_t value) {
            const auto bytes = std::array<std::uint8_t, 4>{
                static_cast<std::uint8_t>(value >> 24),
                static_cast<std::uint8_t>(value >> 16),
                static_cast<std::uint8_t>(value >> 8),
                static_cast<std::uint8_t>(value)};
            payload.Concatenate(bytes.data(), bytes.size());
        };
        be32(version);
        payload.Concatenate(&depth, sizeof(depth));
        be32(parent);
        be32(index);
        payload.Concatenate(chaincode);
        payload.Concatenate(key);

        return crypto_.Encode().Base58CheckEncode(
            payload.Bytes(), std::move(out));
    }
};

}  // namespace

HD::HD(util::pmr::unique_ptr<internal::HD> imp, allocator_type alloc) noexcept
    : Allocated(alloc)
    , imp_(util::pmr::accept_clone(std::move(imp), alloc))
{
}

HD::~HD() = default;

auto HD::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto HD::SeedID(
    lumvex::crypto::hd::seed::Style style,
    lumvex::crypto::hd::seed::Language language,
    ReadView entropy,
    util::alloc::Strategy& alloc) const noexcept -> base::identifier::HDSeed
{
    return imp_->SeedID(style, language, entropy, alloc);
}

auto HD::SerializePrivate(
    std::uint32_t version,
    std::uint8_t depth,
    std::uint32_t parent,
    std::uint32_t index,
    ReadView chaincode,
    ReadView key,
    Writer&& out) const noexcept -> bool
{
    return imp_->SerializePrivate(
        version, depth, parent, index, chaincode, key, std::move(out));
}

auto HD::SerializePublic(
    std::uint32_t version,
    std::uint8_t depth,
    std::uint32_t parent,
    std::uint32_t index,
    ReadView chaincode,
    ReadView key,
    Writer&& out) const noexcept -> bool
{
    return imp_->SerializePublic(
        version, depth, parent, index, chaincode, key, std::move(out));
}
}  // namespace lumvex::api::crypto

namespace lumvex::factory
{
auto HDApi(const api::Crypto& crypto, util::alloc::Strategy& alloc) noexcept
    -> util::pmr::unique_ptr<api::crypto::internal::HD>
{
    return util::pmr::unique_ptr<api::crypto::internal::HD>{
        util::pmr::construct<api::crypto::HDPrivate>(
            alloc.result, crypto, std::weak_ptr<const api::internal::Factory>{},
            alloc.result)};
}
}  // namespace lumvex::factory
