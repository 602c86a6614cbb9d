#include "lumvex/v2/blockchain/filter/Functions.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <boost/endian/conversion.hpp>
#include <cstring>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/display/Definition.hpp"
#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/crypto/Hasher.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/filter/Bits.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "lumvex/v2/crypto/provider/Functions.hpp"

namespace lumvex::blockchain::filter::gcs
{
namespace
{
constexpr auto es_bits_ = std::uint8_t{23};
constexpr auto es_fp_rate_ = std::uint32_t{12558895};
}  // namespace

auto make_key(std::string_view key) noexcept(false) -> SipKey
{
    if (key.size() > 16u) {
        throw std::runtime_error{
            "Invalid key size: " + std::to_string(key.size())};
    }

    auto out = SipKey{};
    std::copy(key.begin(), key.end(), reinterpret_cast<char*>(out.data()));

    return out;
}

auto siphash(const SipKey& key, std::string_view item) noexcept -> std::uint64_t
{
    return lumvex::crypto::provider::siphash_2_4(key, item);
}

auto hash_to_range(std::uint64_t range, std::uint64_t value) noexcept
    -> std::uint64_t
{
    return static_cast<std::uint64_t>(
        (static_cast<unsigned __int128>(value) * range) >> 64);
}

auto hash_to_range(
    const SipKey& key,
    std::uint64_t range,
    std::string_view item) noexcept -> std::uint64_t
{
    return hash_to_range(range, siphash(key, item));
}

auto hashed_set_construct(
    const SipKey& key,
    std::uint32_t N,
    std::uint32_t M,
    std::span<const std::string_view> targets,
    util::alloc::Default alloc) noexcept(false) -> Elements
{
    const auto range = std::uint64_t{N} * std::uint64_t{M};
    auto out = Elements{alloc};
    out.reserve(targets.size());

    for (const auto& target : targets) {
        out.emplace_back(hash_to_range(key, range, target));
    }

    std::sort(out.begin(), out.end());

    return out;
}

auto golomb_encode(
    std::uint8_t P,
    std::span<const std::uint64_t> values,
    bool bip158Repeats,
    util::alloc::Default alloc) noexcept(false) -> std::pmr::vector<std::byte>
{
    util::Expects(P < 32u);
    auto out = std::pmr::vector<std::byte>{alloc};
    out.reserve(2u * P * values.size());
    auto writer = internal::BitWriter{out};
    auto previous = std::uint64_t{0};
    const auto mask = (std::uint64_t{1} << P) - 1u;

    for (const auto value : values) {
        if ((value == previous) && (false == bip158Repeats)) { continue; }

        const auto delta = value - previous;

        for (auto q = delta >> P; 0u < q;) {
            const auto chunk = static_cast<std::uint8_t>(
                std::min<std::uint64_t>(q, std::uint64_t{32}));
            writer.Write(chunk, std::numeric_limits<std::uint64_t>::max());
            q -= chunk;
        }

        writer.Write(1, 0);
        writer.Write(P, delta & mask);
        previous = value;
    }

    writer.Flush();

    return out;
}

auto golomb_decode(
    std::uint32_t N,
    std::uint8_t P,
    std::span<const std::byte> encoded,
    util::alloc::Default alloc) noexcept(false) -> Elements
{
    util::Expects(P < 32u);
    auto out = Elements{alloc};
    out.reserve(N);
    auto reader = internal::BitReader{encoded};
    auto previous = std::uint64_t{0};

    for (auto i = std::uint32_t{0}; i < N; ++i) {
        auto q = std::uint64_t{0};

        while (1u == reader.Read(1)) { ++q; }

        const auto r = reader.Read(P);
        previous += (q << P) + r;
        out.emplace_back(previous);
    }

    return out;
}

auto golomb_check(
    std::uint32_t N,
    std::uint8_t P,
    bool zeroDeltas,
    std::span<const std::byte> encoded) noexcept(false) -> void
{
    util::Expects(P < 32u);
    const auto size = encoded.size();
    const auto total = std::uint64_t{8} * size;
    // The 64 bits from bit position at on, zeros past the end; the first 57
    // are always whole.
    const auto peek = [&](std::uint64_t at) {
        const auto first = static_cast<std::size_t>(at >> 3u);
        auto word = std::uint64_t{0};

        if ((first + 8u) <= size) {
            std::memcpy(&word, encoded.data() + first, 8u);
            word = boost::endian::big_to_native(word);
        } else {
            for (auto i = std::size_t{0}; i < 8u; ++i) {
                word <<= 8u;

                if ((first + i) < size) {
                    word |= std::to_integer<std::uint64_t>(encoded[first + i]);
                }
            }
        }

        return word << (at & 7u);
    };
    // One past the last one bit: only zero bits follow.
    const auto ones = [&] {
        auto i = size;

        while ((0u < i) && (std::byte{0} == encoded[i - 1u])) { --i; }

        if (0u == i) { return std::uint64_t{0}; }

        const auto last = std::to_integer<unsigned>(encoded[i - 1u]);

        return (std::uint64_t{8} * (i - 1u)) +
               static_cast<std::uint64_t>(8 - std::countr_zero(last));
    }();
    const auto short_stream = [&] {
        return std::runtime_error{
            "code stream holds fewer codes than its " + std::to_string(N) +
            " elements"};
    };
    auto at = std::uint64_t{0};

    for (auto code = std::uint32_t{0}; code < N; ++code) {
        // Without zero deltas every code holds a one bit, so a tail of zero
        // bits is the padding after the last code: the remaining elements
        // repeated a value and wrote nothing.
        if ((false == zeroDeltas) && (at >= ones)) { break; }

        auto q = std::uint64_t{0};
        auto r = std::uint64_t{0};

        for (;;) {
            if (at >= total) { throw short_stream(); }

            const auto word = peek(at);
            const auto valid = std::min<std::uint64_t>(57u, total - at);
            const auto run = static_cast<std::uint64_t>(std::countl_one(word));

            if (valid <= run) {
                q += valid;
                at += valid;

                continue;
            }

            q += run;
            at += run + 1u;

            if ((total - at) < P) { throw short_stream(); }

            // The remainder mostly lies in the same word.
            const auto used = run + 1u;

            if (0u == P) {
                r = 0u;
            } else if ((used + P) <= 57u) {
                r = (word << used) >> (64u - P);
            } else {
                r = peek(at) >> (64u - P);
            }

            at += P;

            break;
        }

        if ((false == zeroDeltas) && (0u == q) && (0u == r)) {
            throw std::runtime_error{
                "code " + std::to_string(code + 1u) +
                " is a zero delta, which this filter type never writes"};
        }
    }

    if ((total - at) >= 8u) {
        throw std::runtime_error{"bytes follow the last code"};
    }

    if (at < ones) {
        throw std::runtime_error{"the padding after the last code is not zero"};
    }
}

auto max_elements(std::uint8_t P, std::uint32_t M, std::size_t bytes) noexcept
    -> std::uint64_t
{
    const auto coded = (std::uint64_t{8} * bytes) / (std::uint64_t{P} + 1u);

    if (writes_zero_deltas(P, M)) { return coded; }

    // Uncoded repeats need two elements to map to one value: about N / 2M
    // of them among N elements, so a sixteenth plus a few is far above
    // anything an honest encoder writes.
    return coded + (coded / 16u) + 16u;
}

auto writes_zero_deltas(std::uint8_t P, std::uint32_t M) noexcept -> bool
{
    return (es_bits_ != P) || (es_fp_rate_ != M);
}
}  // namespace lumvex::blockchain::filter::gcs

namespace lumvex::blockchain::filter::internal
{
namespace
{
auto sha256d(const api::Session& api, std::string_view input) noexcept
    -> base::Hash
{
    auto out = base::Hash{};
    auto alloc = util::alloc::Strategy{};
    auto hasher = api.Crypto().Hash().HasherBasic(
        lumvex::crypto::HashType::Sha256D, alloc);

    if (false == hasher(input, out.WriteInto())) {
        util::LogError()(LVX_LOC)("failed to calculate double sha256").Flush();
        out.clear();
    }

    return out;
}
}  // namespace

auto DecodeCfilterElementCount(std::string_view& bytes) noexcept(false)
    -> std::uint32_t
{
    using network::blockchain::txo::CompactSize;
    const auto before = bytes.size();
    auto value = std::uint64_t{};

    try {
        value = util::decode_compact_size(bytes, "element count");
    } catch (...) {
        throw std::runtime_error{"failed to decode element count"};
    }

    if ((before - bytes.size()) != CompactSize{value}.Size()) {
        throw std::runtime_error{"element count is not minimally encoded"};
    }

    if (value > std::numeric_limits<std::uint32_t>::max()) {
        throw std::out_of_range{"input value too large to fit in output"};
    }

    return static_cast<std::uint32_t>(value);
}

auto FilterToHash(const api::Session& api, std::string_view filter) noexcept
    -> gcs::Hash
{
    const auto hash = sha256d(api, filter);

    return gcs::Hash{hash.Bytes()};
}

auto FilterHashToHeader(
    const api::Session& api,
    std::string_view hash,
    std::string_view previous) noexcept -> gcs::Header
{
    auto preimage = std::string{hash};

    if (previous.empty()) {
        preimage.append(32u, '\0');
    } else {
        preimage.append(previous);
    }

    const auto out = sha256d(api, preimage);

    return gcs::Header{out.Bytes()};
}

auto FilterToHeader(
    const api::Session& api,
    std::string_view filter,
    std::string_view previous) noexcept -> gcs::Header
{
    const auto hash = FilterToHash(api, filter);

    return FilterHashToHeader(api, hash.Bytes(), previous);
}
auto DefaultFilter(blockchain::Type chain) noexcept -> gcs::Type
{
    try {
        return params::get(chain).DefaultCfilterType();
    } catch (...) {
        return gcs::Type::Unknown;
    }
}

auto Deserialize(blockchain::Type chain, std::uint8_t code) noexcept
    -> gcs::Type
{
    static constexpr auto es = std::uint8_t{88};

    if (es == code) { return gcs::Type::ES; }

    try {
        const auto& data = params::get(chain);

        // The chain's basic type is whichever of the two its table gives
        // the code 0.
        for (const auto type :
             {gcs::Type::Basic_BIP158, gcs::Type::Basic_BCHVariant}) {
            if (const auto mapped = data.TranslateBip158(type);
                mapped.has_value() && (*mapped == code)) {
                return type;
            }
        }
    } catch (...) {
    }

    return gcs::Type::Unknown;
}

auto Serialize(blockchain::Type chain, gcs::Type type) noexcept(false)
    -> std::uint8_t
{
    auto code = std::optional<std::uint8_t>{};

    try {
        code = params::get(chain).TranslateBip158(type);
    } catch (...) {
    }

    if (false == code.has_value()) {
        throw std::runtime_error{
            std::string{"unable to determine type code for "} +
            std::string{gcs::print(type)} + " cfilter on " +
            std::string{blockchain::print(chain)}};
    }

    return *code;
}
auto SerializePosition(
    const blockchain::block::Position& position,
    util::alloc::Default alloc) noexcept -> base::ByteArray
{
    auto bytes = std::array<char, 40>{};
    const auto height = static_cast<std::uint64_t>(position.height_);

    for (auto i = 0u; i < 8u; ++i) {
        bytes[i] = static_cast<char>((height >> (8u * i)) & 0xffu);
    }

    const auto hash = position.hash_.Bytes();
    std::copy(hash.begin(), hash.end(), std::next(bytes.begin(), 8));

    return base::ByteArray{std::string_view{bytes.data(), bytes.size()}, alloc};
}

auto DeserializePosition(std::string_view bytes) noexcept
    -> blockchain::block::Position
{
    static constexpr auto height_size = std::size_t{8};
    static constexpr auto total_size = std::size_t{40};

    if (bytes.size() < height_size) { return {}; }

    auto height = std::uint64_t{0};

    for (auto i = 0u; i < height_size; ++i) {
        height |= std::uint64_t{static_cast<unsigned char>(bytes[i])}
                  << (8u * i);
    }

    auto out = blockchain::block::Position{};
    out.height_ = static_cast<blockchain::block::Height>(height);
    const auto rest = bytes.substr(height_size);

    if (total_size < bytes.size()) {
        util::LogError()(LVX_LOC)("stored position of ")(
            std::to_string(bytes.size()))(" bytes: the hash is left null")
            .Flush();
    } else if (false == rest.empty()) {
        auto hash = std::array<char, 32>{};
        std::copy(rest.begin(), rest.end(), hash.begin());
        out.hash_.Assign(std::string_view{hash.data(), hash.size()});
    }

    return out;
}
auto Format(blockchain::Type chain, const base::Amount& amount) noexcept(false)
    -> std::string
{
    return blockchain::GetDefinition(chain).Format(amount);
}
}  // namespace lumvex::blockchain::filter::internal
