#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory_resource>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/armored/Armored.hpp"
#include "lumvex/api/Crypto.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/network/zeromq/ZeroMQ.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/api/crypto/Encode.internal.hpp"
#include "lumvex/v2/api/crypto/Hash.internal.hpp"
#include "lumvex/v2/crypto/codec/Base58.hpp"
#include "lumvex/v2/crypto/codec/Base64.hpp"

namespace lumvex::api::crypto
{
namespace
{
constexpr std::string_view base58_alphabet =
    "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";
constexpr std::string_view base64_filter =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/=";
constexpr std::string_view letters_and_digits =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

using Set = std::array<bool, 256>;

constexpr auto make_set(std::string_view chars) noexcept -> Set
{
    Set out{};
    for (const auto c : chars) { out[static_cast<unsigned char>(c)] = true; }
    return out;
}

constexpr auto base58_set = make_set(base58_alphabet);
constexpr auto base64_set = make_set(base64_filter);
constexpr auto alnum_set = make_set(letters_and_digits);

auto filter(std::string_view text, const Set& set) -> std::string
{
    std::string out{};
    out.reserve(text.size());
    for (const auto c : text) {
        if (set[static_cast<unsigned char>(c)]) { out += c; }
    }
    return out;
}

// The longest Base58 text decoded. Decoding costs time quadratic in the
// length, so longer texts are refused before it. The longest form the system
// reads is a payment code: 81 bytes and a 4-byte checksum, at most 117
// characters (extended keys: 82 bytes, 112; identifiers: at most 56 after
// their prefix). 256 leaves more than twice that.
constexpr std::size_t max_base58_text{256U};

auto base58_too_long(std::size_t size) noexcept -> bool
{
    if (size <= max_base58_text) { return false; }

    util::LogError()(LVX_LOC)("a Base58 text of ")(
        size)(" characters is longer than any this system reads (at most ")(
        max_base58_text)(")")
        .Flush();

    return true;
}

auto empty_result(Writer&& output) noexcept -> bool
{
    return util::copy(ReadView{}, std::move(output));
}

auto as_view(const std::vector<unsigned char>& bytes) noexcept -> ReadView
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Inserts a line feed after every 72nd character and ends with one.
auto break_lines(std::string_view text) -> std::string
{
    std::string out{};
    if (text.empty()) { return out; }
    out.reserve(text.size() + text.size() / 72U + 1U);
    std::size_t column = 0;
    for (const auto c : text) {
        out += c;
        if (72U == ++column) {
            out += '\n';
            column = 0;
        }
    }
    if ('\n' != out.back()) { out += '\n'; }
    return out;
}
}  // namespace

class EncodePrivate final : public internal::Encode
{
public:
    auto Armor(ReadView input, Writer&& output, std::string_view bookend)
        const noexcept -> bool final
    {
        try {
            const auto factory = factory_.lock();

            if (!factory) { return false; }

            // A line feed or a NUL would split or cut the marker lines, and a
            // marker line longer than the reader's line would be read back in
            // pieces: either way the text would not read back as these bytes.
            if ((bookend.find_first_of(std::string_view{"\n\0", 2}) !=
                 bookend.npos) ||
                (bookend.size() > max_bookend_)) {
                util::LogError()(LVX_LOC)("a bookend of ")(bookend.size())(
                    " characters with a line feed or NUL, or above ")(
                    max_bookend_)(" characters, can not frame armored text")
                    .Flush();

                return false;
            }

            const auto armored = factory->Armored(base::ByteArray{input});

            // The body refuses bytes whose text it can not hold; an empty
            // frame must not stand for them.
            if (util::valid(input) && (false == armored->Exists())) {
                return false;
            }

            auto text = lvx::String::Factory();

            if (!armored->WriteArmoredString(text, bookend, false)) {
                return false;
            }

            return util::copy(
                ReadView{text->Get(), text->GetLength()}, std::move(output));
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();

            return false;
        }
    }

    auto Base58Encode(ReadView input, Writer&& output) const noexcept
        -> bool final
    {
        try {
            if (!util::valid(input)) { return empty_result(std::move(output)); }
            const auto* p =
                reinterpret_cast<const unsigned char*>(input.data());
            return util::copy(
                bitcoin_base58::EncodeBase58(p, p + input.size()),
                std::move(output));
        } catch (const std::exception& e) {
            util::LogTrace()(LVX_LOC)(e.what()).Flush();
            return false;
        }
    }

    auto Base58Decode(std::string_view input, Writer&& output) const noexcept
        -> bool final
    {
        try {
            if (input.empty()) { return empty_result(std::move(output)); }
            const auto clean = SanatizeBase58(input);
            if (clean != input) { return false; }
            if (base58_too_long(clean.size())) { return false; }
            std::vector<unsigned char> bytes{};
            if (!bitcoin_base58::DecodeBase58(clean.c_str(), bytes)) {
                return false;
            }
            return util::copy(as_view(bytes), std::move(output));
        } catch (const std::exception& e) {
            util::LogTrace()(LVX_LOC)(e.what()).Flush();
            return false;
        }
    }

    auto Base58CheckEncode(ReadView input, Writer&& output) const noexcept
        -> bool final
    {
        try {
            if (!util::valid(input)) { return empty_result(std::move(output)); }
            const auto checksum = this->checksum(input);
            const auto size = input.size() + checksum.size();
            // The preimage may be key material, and its text is the caller's
            // result: both stay on the stack, the text right after the
            // preimage so that one wipe before return covers them, or for
            // longer inputs than any key form, in locked, wiped memory.
            if (size <= max_stack_preimage_) {
                std::array<
                    unsigned char,
                    max_stack_preimage_ +
                        bitcoin_base58::MaxEncodedSize(max_stack_preimage_)>
                    scratch;
                auto* preimage = scratch.data();
                auto* text = reinterpret_cast<char*>(preimage + size);
                const auto wipe = Wipe{
                    {scratch.data(),
                     size + bitcoin_base58::MaxEncodedSize(size)}};
                std::memcpy(preimage, input.data(), input.size());
                std::memcpy(
                    preimage + input.size(), checksum.data(), checksum.size());
                const auto n = bitcoin_base58::EncodeBase58(
                    preimage, preimage + size, text);
                return util::copy(ReadView{text, n}, std::move(output));
            }
            std::pmr::vector<unsigned char> preimage{
                std::pmr::polymorphic_allocator<unsigned char>{
                    util::alloc::Secure::get()}};
            preimage.reserve(size);
            preimage.insert(preimage.end(), input.begin(), input.end());
            preimage.insert(preimage.end(), checksum.begin(), checksum.end());
            util::Expects(preimage.size() == size);
            return util::copy(
                bitcoin_base58::EncodeBase58(
                    preimage.data(), preimage.data() + preimage.size()),
                std::move(output));
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();
            return false;
        }
    }

    auto Base58CheckDecode(std::string_view input, Writer&& output)
        const noexcept -> bool final
    {
        try {
            if (!util::valid(input)) { return empty_result(std::move(output)); }
            const auto clean = SanatizeBase58(input);
            if (base58_too_long(clean.size())) { return false; }
            std::vector<unsigned char> bytes{};
            if (!bitcoin_base58::DecodeBase58(clean.c_str(), bytes)) {
                throw std::runtime_error{"decode failure"};
            }
            if (bytes.size() < 4U) {
                throw std::runtime_error{"checksum missing"};
            }
            const auto payload = as_view(bytes).substr(0, bytes.size() - 4U);
            const auto expected = as_view(bytes).substr(bytes.size() - 4U);
            const auto sum = checksum(payload);
            if (ReadView{sum.data(), sum.size()} != expected) {
                throw std::runtime_error{"checksum mismatch"};
            }
            return util::copy(payload, std::move(output));
        } catch (const std::exception& e) {
            util::LogTrace()(LVX_LOC)(e.what()).Flush();
            return false;
        }
    }

    auto Base64Encode(ReadView input, Writer&& output) const noexcept
        -> bool final
    {
        try {
            // The codec's lengths are signed 32-bit: a larger input would
            // overflow them.
            if (!lumvex::crypto::Base64encode_fits(input.size())) {
                util::LogError()(LVX_LOC)("an input of ")(input.size())(
                    " bytes is longer than Base64 encodes (at most ")(
                    lumvex::crypto::Base64encode_max)(" bytes)")
                    .Flush();

                return false;
            }

            const auto n = static_cast<std::int32_t>(input.size());
            // The codec's terminating NUL stays part of the text.
            std::string text(
                static_cast<std::size_t>(lumvex::crypto::Base64encode_len(n)),
                '\0');
            lumvex::crypto::Base64encode(text.data(), input.data(), n);
            return util::copy(break_lines(text), std::move(output));
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();
            return false;
        }
    }

    auto Base64Decode(std::string_view input, Writer&& output) const noexcept
        -> bool final
    {
        try {
            const auto clean = SanatizeBase64(input);

            if (!lumvex::crypto::Base64decode_fits(clean.size())) {
                util::LogError()(LVX_LOC)("a text of ")(clean.size())(
                    " Base64 characters is longer than Base64 decodes (at "
                    "most ")(lumvex::crypto::Base64decode_max)(" characters)")
                    .Flush();

                return false;
            }

            std::string bytes(
                static_cast<std::size_t>(
                    lumvex::crypto::Base64decode_len(clean.c_str())),
                '\0');
            const auto count =
                lumvex::crypto::Base64decode(bytes.data(), clean.c_str());
            if (0 >= count) { return false; }
            util::Expects(static_cast<std::size_t>(count) <= bytes.size());
            bytes.resize(static_cast<std::size_t>(count));
            return util::copy(bytes, std::move(output));
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();
            return false;
        }
    }

    auto Dearmor(std::string_view input, Writer&& output) const noexcept
        -> bool final
    {
        try {
            const auto factory = factory_.lock();

            if (!factory) { return false; }

            auto armored = factory->Armored();
            auto text = lvx::String::Factory(input.data(), input.size());

            if (!armored->LoadFromString(text, false, "-----BEGIN")) {
                return false;
            }

            auto bytes = base::ByteArray{};

            if (!armored->GetData(bytes, true)) { return false; }

            return util::copy(bytes.Bytes(), std::move(output));
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();

            return false;
        }
    }

    [[nodiscard]] auto InternalEncode() const noexcept
        -> const internal::Encode& final
    {
        return *this;
    }
    [[nodiscard]] auto InternalEncode() noexcept -> internal::Encode& final
    {
        return *this;
    }

    auto Z85Encode(ReadView input, Writer&& output) const noexcept -> bool final
    {
        return network::zeromq::RawToZ85(input, std::move(output));
    }

    // The network layer copies the input to give the decoder its NUL. Its
    // decoder fills the output group by group and stops at the first bad
    // character, so it decodes into scratch first: the caller gets all the
    // bytes or none. The scratch is secure memory, as Z85 carries keys.
    auto Z85Decode(std::string_view input, Writer&& output) const noexcept
        -> bool final
    {
        try {
            auto scratch = std::pmr::vector<std::byte>{
                std::pmr::polymorphic_allocator<std::byte>{
                    util::alloc::Secure::get()}};

            if (!network::zeromq::Z85ToRaw(
                    input, util::writer(scratch), false)) {
                return false;
            }

            return util::copy(
                ReadView{
                    reinterpret_cast<const char*>(scratch.data()),
                    scratch.size()},
                std::move(output));
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();

            return false;
        }
    }

    [[nodiscard]] auto IsBase64(std::string_view text) const noexcept
        -> bool final
    {
        return std::all_of(text.begin(), text.end(), [](char c) {
            return alnum_set[static_cast<unsigned char>(c)];
        });
    }

    [[nodiscard]] auto Nonce(std::uint32_t size) const
        -> util::Pimpl<lvx::String> final
    {
        auto scratch = base::ByteArray{};

        return Nonce(size, scratch);
    }

    [[nodiscard]] auto Nonce(std::uint32_t size, base::Data& rawOutput) const
        -> util::Pimpl<lvx::String> final
    {
        rawOutput.resize(size);
        const auto factory = factory_.lock();

        util::Expects(nullptr != factory);

        // The random bytes stay in secure memory until they are handed over.
        auto source = factory->Secret(0);
        source.Randomize(size);
        auto out = lvx::String::Factory();
        Base58CheckEncode(source.Bytes(), out->WriteInto());
        rawOutput.Assign(source.Bytes());

        return out;
    }

    [[nodiscard]] auto RandomFilename() const -> std::string final
    {
        return Nonce(16U)->Get();
    }

    [[nodiscard]] auto SanatizeBase58(std::string_view text) const
        -> std::string final
    {
        return filter(text, base58_set);
    }

    [[nodiscard]] auto SanatizeBase64(std::string_view text) const
        -> std::string final
    {
        return filter(text, base64_set);
    }

    auto Init(
        const std::shared_ptr<const api::internal::Factory>& factory) noexcept
        -> void final
    {
        factory_ = factory;
    }

    explicit EncodePrivate(const api::Crypto& crypto) noexcept
        : crypto_(crypto)
    {
    }
    ~EncodePrivate() final = default;

private:
    // The longest bookend whose begin marker line fits one line of the
    // armored-text reader (2,047 characters).
    static constexpr std::size_t max_bookend_{2047U - 22U - 5U};

    // The owning crypto service; only its hash front end is used.
    const api::Crypto& crypto_;
    std::weak_ptr<const api::internal::Factory> factory_{};

    // The longest preimage kept on the stack: above every key form (payment
    // codes: 81 bytes and the checksum).
    static constexpr std::size_t max_stack_preimage_{128U};

    // Wipes the given bytes when it leaves scope.
    struct Wipe
    {
        std::span<unsigned char> bytes;

        ~Wipe() { ::explicit_bzero(bytes.data(), bytes.size()); }
    };

    // The 4-byte double SHA-256 of the payload, by the provider's one-shot
    // call: no hasher is built or copied.
    auto checksum(ReadView payload) const -> std::array<char, 4>
    {
        auto out = std::array<char, 4>{};
        const auto& hash = crypto_.Hash().Internal();
        if (!hash.Digest(
                lumvex::crypto::HashType::Sha256DC, payload,
                WriteBuffer{out.data(), out.size()})) {
            throw std::runtime_error{"failed to calculate checksum"};
        }
        return out;
    }
};
}  // namespace lumvex::api::crypto

namespace lumvex::factory
{
auto Encode(const api::Crypto& crypto) noexcept
    -> std::unique_ptr<api::crypto::internal::Encode>
{
    return std::make_unique<api::crypto::EncodePrivate>(crypto);
}
}  // namespace lumvex::factory
