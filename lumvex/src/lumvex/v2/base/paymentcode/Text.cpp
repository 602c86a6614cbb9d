#include "lumvex/v2/base/paymentcode/Text.hpp"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/crypto/Encode.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/codec/Base58.hpp"

namespace lumvex::base::paymentcode
{
namespace
{
constexpr auto oldest_version_3_ = Version{3};
constexpr auto newest_version_ = Version{5};

auto encode(
    const api::Crypto& crypto,
    ReadView bytes,
    std::pmr::string& out) noexcept(false) -> void
{
    if (!crypto.Encode().Base58CheckEncode(bytes, util::writer(out))) {
        throw std::runtime_error{"base58 encode error"};
    }
}
}  // namespace

auto Base58Text(
    const api::Crypto& crypto,
    Version version,
    bool bitmessage,
    ReadView key,
    ReadView chaincode,
    std::uint8_t bitmessageVersion,
    std::uint8_t bitmessageStream,
    std::pmr::polymorphic_allocator<char> alloc) noexcept -> std::pmr::string
{
    auto out = std::pmr::string{alloc};

    try {
        if ((oldest_version_3_ <= version) && (version <= newest_version_)) {
            const auto preimage =
                Base58Preimage_3{BinaryPreimage_3{version, key}};
            encode(crypto, preimage.Bytes(), out);
        } else if ((1U == version) || (2U == version)) {
            const auto preimage =
                Base58Preimage{version,   bitmessage,        key,
                               chaincode, bitmessageVersion, bitmessageStream};
            encode(crypto, preimage.Bytes(), out);
        } else {
            throw std::invalid_argument{
                "undefined version " + std::to_string(version)};
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        out.clear();
    }

    return out;
}

auto ImpliedChaincode(const api::Crypto& crypto, ReadView field) noexcept(false)
    -> std::string
{
    auto alloc = util::alloc::Strategy{
        util::alloc::Default{util::alloc::System()},
        util::alloc::Default{util::alloc::System()}};
    auto out = std::string{};
    auto hasher =
        crypto.Hash().HasherBasic(lumvex::crypto::HashType::Sha256D, alloc);

    if (!hasher(field, util::writer(out)) || (chain_code_size_ != out.size())) {
        throw std::runtime_error{"failed to hash key"};
    }

    return out;
}

auto ParseBase58(const api::Crypto& crypto, std::string_view text) noexcept(
    false) -> Base58Preimage
{
    // The encoder's Base58Check decoder drops characters outside the
    // alphabet, and the code keeps the text it was read from: such a text
    // would stay the code's text, junk included.
    if (!bitcoin_base58::IsBase58(text)) {
        throw std::runtime_error{
            "payment code text holds a character outside the Base58 "
            "alphabet"};
    }

    auto bytes = std::string{};

    if (!crypto.Encode().Base58CheckDecode(text, util::writer(bytes))) {
        throw std::runtime_error{
            "failed to decode base58 from source input: \"" +
            std::string{text} + '"'};
    }

    const auto prefix = [&] { return static_cast<std::byte>(bytes[0]); };
    const auto version = [&] {
        return static_cast<Version>(static_cast<unsigned char>(bytes[1]));
    };

    if ((Base58Preimage_3::size_ == bytes.size()) &&
        (base58_prefix_3_ == prefix()) && (oldest_version_3_ <= version())) {
        const auto field = ReadView{bytes}.substr(2, key_field_size_);

        return {version(), false, field, ImpliedChaincode(crypto, field), 0, 0};
    }

    if ((Base58Preimage::size_ == bytes.size()) &&
        (base58_prefix_ == prefix()) &&
        ((1U == version()) || (2U == version()))) {
        return Base58Preimage{BinaryPreimage{ReadView{bytes}.substr(1)}};
    }

    return {};
}
}  // namespace lumvex::base::paymentcode
