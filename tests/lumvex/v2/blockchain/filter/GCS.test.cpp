// Compact block filters: the BIP-158 test vectors, the genesis filters of
// the built-in checkpoints, the ES encoding, bounded counts, the stored and
// peer forms, matching and the handle.

#include <gtest/gtest.h>
#include <lumvex/protobuf/GCS.pb.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory_resource>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BitText.hpp"
#include "FakeSession.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/filter/GCS.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/filter/Factory.hpp"
#include "lumvex/v2/blockchain/filter/Functions.hpp"
#include "lumvex/v2/blockchain/filter/GCS.internal.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "test/LargestResource.hpp"
#include "test/Hex.hpp"
#include "test/Vectors.hpp"

namespace
{
namespace gcs = lumvex::blockchain::filter::gcs;
namespace internal = lumvex::blockchain::filter::internal;
using lumvex::base::ByteArray;
using lumvex::blockchain::Serialization;
using lumvex::blockchain::filter::GCS;
using lumvex::test::Hex;
using lumvex::test::UnhexString;

constexpr auto bits_ = std::uint8_t{19};
constexpr auto rate_ = std::uint32_t{784931};
constexpr auto es_bits_ = std::uint8_t{23};
constexpr auto es_rate_ = std::uint32_t{12558895};

// Hashes are printed byte-reversed; filters keep them in stored order.
auto stored(std::string_view printed) -> std::string
{
    auto out = UnhexString(printed);
    std::reverse(out.begin(), out.end());

    return out;
}

auto printed(std::string_view bytes) -> std::string
{
    auto out = std::string{bytes};
    std::reverse(out.begin(), out.end());

    return Hex(out);
}

auto native(const GCS& filter) -> std::string
{
    auto out = std::string{};
    EXPECT_TRUE(
        filter.Serialize(Serialization::Native, lumvex::util::writer(out)));

    return out;
}

auto arrays(const std::vector<std::string>& in) -> std::vector<ByteArray>
{
    auto out = std::vector<ByteArray>{};

    for (const auto& item : in) { out.emplace_back(ByteArray{item}); }

    return out;
}

// The output scripts of a serialised block, read as the wire format lays
// them out (segwit marker and witnesses included). Test-side reading only:
// the block parser lives elsewhere.
class BlockReader
{
public:
    auto OutputScripts() -> std::vector<std::string>
    {
        auto out = std::vector<std::string>{};
        take(80);
        const auto txCount = compact();

        for (auto t = std::uint64_t{0}; t < txCount; ++t) {
            take(4);
            auto inputs = compact();
            auto segwit = false;

            if (0u == inputs) {
                take(1);  // flag
                segwit = true;
                inputs = compact();
            }

            for (auto i = std::uint64_t{0}; i < inputs; ++i) {
                take(36);
                take(compact());
                take(4);
            }

            const auto outputs = compact();

            for (auto o = std::uint64_t{0}; o < outputs; ++o) {
                take(8);
                out.emplace_back(take(compact()));
            }

            if (segwit) {
                for (auto i = std::uint64_t{0}; i < inputs; ++i) {
                    const auto items = compact();

                    for (auto w = std::uint64_t{0}; w < items; ++w) {
                        take(compact());
                    }
                }
            }

            take(4);
        }

        EXPECT_TRUE(view_.empty());

        return out;
    }

    explicit BlockReader(std::string_view block)
        : view_(block)
    {
    }

private:
    std::string_view view_;

    auto compact() -> std::uint64_t
    {
        return lumvex::util::decode_compact_size(view_, "count");
    }
    auto take(std::uint64_t n) -> std::string
    {
        lumvex::util::check_at_least(view_, n, "field");
        auto out = std::string{view_.substr(0, n)};
        view_.remove_prefix(n);

        return out;
    }
};

class Filters : public ::testing::Test
{
protected:
    lumvex::test::FakeSession session_{};

    auto api() const -> const lumvex::api::Session& { return session_.Self(); }
};

TEST(FilterTypes, NamesAndParameters)
{
    struct Case
    {
        std::uint32_t value_;
        std::string_view name_;
        std::optional<std::pair<std::uint8_t, std::uint32_t>> params_;
    };
    const auto cases = std::vector<Case>{
        {0, "Basic_BIP158", std::pair{bits_, rate_}},
        {1, "Basic_BCHVariant", std::pair{bits_, rate_}},
        {88, "ES", std::pair{es_bits_, es_rate_}},
        {2147483647, "Unknown", std::nullopt},
        {2, "unknown filter::gcs::Type", std::nullopt},
        {89, "unknown filter::gcs::Type", std::nullopt},
    };

    for (const auto& test : cases) {
        const auto type = static_cast<gcs::Type>(test.value_);
        EXPECT_EQ(gcs::print(type), test.name_);

        if (test.params_.has_value()) {
            EXPECT_EQ(gcs::params(type), *test.params_);
        } else {
            try {
                [[maybe_unused]] const auto p = gcs::params(type);
                ADD_FAILURE() << test.value_;
            } catch (const std::out_of_range& e) {
                EXPECT_STREQ(e.what(), "invalid type");
            }
        }
    }

    const auto hash = UnhexString(
        "6fe28c0ab6f1b372c1a6a246ae63f74f931e8365e15a089c68d6190000000000");
    EXPECT_EQ(Hex(gcs::key(hash)), "6fe28c0ab6f1b372c1a6a246ae63f74f");
}

TEST_F(Filters, BitcoinGenesisBasicFilterAndHeader)
{
    const auto hash = UnhexString(
        "6fe28c0ab6f1b372c1a6a246ae63f74f931e8365e15a089c68d6190000000000");
    const auto script = UnhexString(
        "4104678afdb0fe5548271967f1a67130b7105cd6a828e03909a67962e0ea1f61deb6"
        "49f6bc3f4cef38c4f35504e51ec112de5c384df7ba0b8d578a4c702b6bf11d5fac");
    const auto elements = arrays({script});
    const auto filter =
        lumvex::factory::GCS(api(), bits_, rate_, gcs::key(hash), elements, {});

    ASSERT_TRUE(filter.IsValid());
    EXPECT_EQ(Hex(native(filter)), "017fa880");
    // Checkpoints keep filter headers in their stored order.
    EXPECT_EQ(
        Hex(filter.Internal().Header(gcs::Header::Blank()).Bytes()),
        "9f3c30f0c37fb977cf3e1a3173c631e8ff119ad3088b6f5b2bced0802139c202");

    // The same filter read back from the checkpoint's bytes.
    const auto stored = lumvex::factory::GCS(
        api(), gcs::Type::Basic_BIP158, gcs::key(hash), UnhexString("017fa880"),
        {});
    ASSERT_TRUE(stored.IsValid());
    EXPECT_EQ(stored.Hash(), filter.Hash());
    EXPECT_TRUE(stored.Internal().Test(std::string_view{script}, {}));
}

TEST_F(Filters, BitcoinGenesisESFilterDecodesAndChains)
{
    const auto hash = UnhexString(
        "6fe28c0ab6f1b372c1a6a246ae63f74f931e8365e15a089c68d6190000000000");
    const auto bytes = UnhexString("049dc75e0d584a300293ef3d3980");
    const auto filter =
        lumvex::factory::GCS(api(), gcs::Type::ES, gcs::key(hash), bytes, {});

    ASSERT_TRUE(filter.IsValid());
    EXPECT_EQ(filter.Internal().ElementCount(), 4u);
    EXPECT_EQ(filter.Internal().Range(), 4u * std::uint64_t{es_rate_});
    EXPECT_EQ(native(filter), bytes);

    auto compressed = std::string{};
    ASSERT_TRUE(filter.Internal().Compressed(lumvex::util::writer(compressed)));
    const auto values = gcs::golomb_decode(
        4, es_bits_,
        std::as_bytes(std::span{compressed.data(), compressed.size()}), {});
    ASSERT_EQ(values.size(), 4u);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_LT(values.back(), 4u * std::uint64_t{es_rate_});

    EXPECT_EQ(
        Hex(filter.Hash().Bytes()),
        "de68ca0fa291a27943eccfd3ada8ed226cc57927d2732112f45791284da10b55");
    EXPECT_EQ(
        Hex(filter.Internal().Header(gcs::Header::Blank()).Bytes()),
        "0354578634dd178058ad5f3addf0d97c45911f483c99a1022ce51502e142e99f");
    EXPECT_EQ(
        Hex(internal::FilterHashToHeader(api(), filter.Hash().Bytes(), {})
                .Bytes()),
        "0354578634dd178058ad5f3addf0d97c45911f483c99a1022ce51502e142e99f");
}

TEST_F(Filters, EveryBip158TestVectorGivesItsFilterAndHeader)
{
    const auto vectors = lumvex::test::LoadVectors("bip158/testnet-19.json");
    auto rows = 0;

    for (const auto& row : lumvex::test::Rows(vectors)) {
        if (false == row.at(0).is_number()) { continue; }  // the column names

        ++rows;
        const auto height = row.at(0).get<int>();
        const auto blockHash = stored(row.at(1).get<std::string>());
        auto scripts = BlockReader{UnhexString(row.at(2).get<std::string>())}
                           .OutputScripts();
        std::erase_if(scripts, [](const auto& script) {
            return (false == script.empty()) && ('\x6a' == script.front());
        });

        for (const auto& previous : row.at(3)) {
            scripts.emplace_back(UnhexString(previous.get<std::string>()));
        }

        const auto elements = arrays(scripts);
        const auto filter = lumvex::factory::GCS(
            api(), bits_, rate_, gcs::key(blockHash), elements, {});

        ASSERT_TRUE(filter.IsValid()) << height;
        EXPECT_EQ(Hex(native(filter)), row.at(5).get<std::string>()) << height;

        const auto previous = gcs::Header{stored(row.at(4).get<std::string>())};
        EXPECT_EQ(
            printed(filter.Internal().Header(previous).Bytes()),
            row.at(6).get<std::string>())
            << height;

        // Read back from the peer's bytes, the filter finds every element.
        const auto received = lumvex::factory::GCS(
            api(), gcs::Type::Basic_BIP158, gcs::key(blockHash), native(filter),
            {});
        ASSERT_TRUE(received.IsValid()) << height;
        EXPECT_EQ(received.Hash(), filter.Hash()) << height;
        EXPECT_TRUE(received.Internal().Test(std::span{elements}, {}))
            << height;

        for (const auto& script : scripts) {
            if (script.empty()) { continue; }

            EXPECT_TRUE(received.Internal().Test(std::string_view{script}, {}))
                << height;
        }
    }

    EXPECT_EQ(rows, 7);
}

// Elements found by search, so that their mapped values collide or are 0.
auto find_collision(const gcs::SipKey& key, std::uint64_t range)
    -> std::pair<std::string, std::string>
{
    auto seen = std::map<std::uint64_t, std::string>{};

    for (auto i = 0u;; ++i) {
        auto item = "element " + std::to_string(i);
        const auto value = gcs::hash_to_range(key, range, item);

        if (auto [it, added] = seen.try_emplace(value, item); false == added) {
            return {it->second, item};
        }
    }
}

TEST_F(Filters, CollisionsAndZeroValuesFollowTheType)
{
    const auto keyBytes = std::string(16, '\x5a');
    const auto key = gcs::make_key(keyBytes);

    struct Case
    {
        std::uint8_t bits_;
        std::uint32_t rate_;
        bool zeroDeltas_;
        // Found by search: maps to 0 under this key when it is the only
        // element.
        std::string_view zero_;
    };

    for (const auto& test :
         {Case{bits_, rate_, true, "zero 124744"},
          Case{es_bits_, es_rate_, false, "zero 10491756"}}) {
        const auto [a, b] = find_collision(key, 2u * std::uint64_t{test.rate_});
        const auto value = gcs::hash_to_range(key, 2u * test.rate_, a);
        const auto pair = lumvex::factory::GCS(
            api(), test.bits_, test.rate_, keyBytes, arrays({a, b}), {});

        ASSERT_TRUE(pair.IsValid());
        EXPECT_EQ(pair.Internal().ElementCount(), 2u);

        const auto repeated = std::vector<std::uint64_t>{value, value};
        const auto code =
            gcs::golomb_encode(test.bits_, repeated, test.zeroDeltas_, {});
        const auto expected =
            std::string{"\x02"} +
            std::string{
                reinterpret_cast<const char*>(code.data()), code.size()};
        EXPECT_EQ(native(pair), expected);
        // A BIP-158 pair holds two codes; ES writes the repeat as nothing.
        const auto single = gcs::golomb_encode(
            test.bits_, std::vector<std::uint64_t>{value}, true, {});
        EXPECT_EQ(pair.size() > single.size(), test.zeroDeltas_);
        EXPECT_TRUE(pair.Internal().Test(std::string_view{a}, {}));
        EXPECT_TRUE(pair.Internal().Test(std::string_view{b}, {}));

        const auto zero = std::string{test.zero_};
        ASSERT_EQ(gcs::hash_to_range(key, test.rate_, zero), 0u);
        const auto alone = lumvex::factory::GCS(
            api(), test.bits_, test.rate_, keyBytes, arrays({zero}), {});

        ASSERT_TRUE(alone.IsValid());

        if (test.zeroDeltas_) {
            // A zero bit and nineteen zero bits, padded: BIP-158's bytes.
            EXPECT_EQ(Hex(native(alone)), "01000000");
            EXPECT_TRUE(alone.Internal().Test(std::string_view{zero}, {}));
        } else {
            // No code at all; the decoder still yields 0, once.
            EXPECT_EQ(Hex(native(alone)), "01");
        }
    }
}

TEST_F(Filters, EmptyAndDuplicateElements)
{
    const auto key = std::string(16, '\x01');
    const auto none =
        lumvex::factory::GCS(api(), bits_, rate_, key, arrays({"", ""}), {});

    ASSERT_TRUE(none.IsValid());
    EXPECT_EQ(Hex(native(none)), "00");
    EXPECT_EQ(none.Internal().ElementCount(), 0u);
    EXPECT_EQ(none.Internal().Range(), 0u);
    EXPECT_FALSE(none.Internal().Test(std::string_view{"x"}, {}));
    auto targets = gcs::Targets{};
    targets.emplace_back("x");
    targets.emplace_back("");
    EXPECT_TRUE(none.Internal().Match(targets, {}, {}).empty());

    const auto once =
        lumvex::factory::GCS(api(), bits_, rate_, key, arrays({"b", "a"}), {});
    const auto twice = lumvex::factory::GCS(
        api(), bits_, rate_, key, arrays({"a", "b", "", "a", "b"}), {});
    EXPECT_EQ(native(once), native(twice));
    EXPECT_EQ(twice.Internal().ElementCount(), 2u);
}

TEST_F(Filters, MatchListsEveryPositionOfEachHit)
{
    const auto key = std::string(16, '\x02');
    auto members = std::vector<std::string>{};

    for (auto i = 0; i < 50; ++i) {
        members.emplace_back("member " + std::to_string(i));
    }

    const auto built =
        lumvex::factory::GCS(api(), bits_, rate_, key, arrays(members), {});
    // Decoding from the peer's bytes as well as from the built values.
    const auto received = lumvex::factory::GCS(
        api(), gcs::Type::Basic_BIP158, key, native(built), {});

    auto targets = gcs::Targets{};

    for (const auto* item :
         {"member 7", "stranger", "member 3", "member 7", "member 49"}) {
        targets.emplace_back(item);
    }

    for (const auto* filter : {&built, &received}) {
        const auto& imp = filter->Internal();
        const auto matches = imp.Match(targets, {}, {});
        auto found = std::multiset<std::string_view>{};

        for (const auto& i : matches) { found.emplace(*i); }

        EXPECT_EQ(found.count("member 7"), 2u);
        EXPECT_EQ(found.count("member 3"), 1u);
        EXPECT_EQ(found.count("member 49"), 1u);
        EXPECT_EQ(found.count("stranger"), 0u);  // 1 in 784931 otherwise

        const auto sipKey = gcs::make_key(key);
        auto prehashed = gcs::Prehashed{
            gcs::siphash(sipKey, "member 3"),
            gcs::siphash(sipKey, "stranger"),
        };
        std::sort(prehashed.begin(), prehashed.end());
        const auto hits = imp.Match(prehashed, {});
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(*hits.front(), gcs::siphash(sipKey, "member 3"));
        EXPECT_TRUE(imp.Test(prehashed, {}));
        EXPECT_FALSE(
            imp.Test(gcs::Prehashed{gcs::siphash(sipKey, "stranger")}, {}));
        EXPECT_TRUE(imp.Test(ByteArray{std::string_view{"member 0"}}, {}));
        const auto strangers = arrays({"stranger", "nobody"});
        EXPECT_FALSE(imp.Test(std::span{strangers}, {}));
    }
}

TEST_F(Filters, CountsTheBytesCannotHoldAreRefusedBeforeAllocating)
{
    auto resource = lumvex::test::LargestResource{};
    const auto alloc = lumvex::util::alloc::Default{&resource};
    const auto key = std::string(16, '\x03');
    // 2^32 claimed in front of a few bytes: too large for a count at all.
    const auto huge = UnhexString("ff000000000100000011223344556677");
    EXPECT_FALSE(
        lumvex::factory::GCS(api(), gcs::Type::ES, key, huge, alloc).IsValid());

    struct Case
    {
        std::uint8_t bits_;
        std::uint32_t rate_;
        std::uint32_t count_;
        std::size_t bytes_;
        bool valid_;
    };
    // Streams of whole codes: zero deltas of P + 1 bits, or (ES, which
    // writes no zero delta) deltas of 1.
    const auto cases = std::vector<Case>{
        {bits_, rate_, std::numeric_limits<std::uint32_t>::max(), 10, false},
        {bits_, rate_, 4, 10, true},  // 80 bits hold four 20-bit codes
        {bits_, rate_, 5, 10, false},
        {es_bits_, es_rate_, 4, 12, true},
        {es_bits_, es_rate_, std::numeric_limits<std::uint32_t>::max(), 12,
         false},
        {32, rate_, 1, 4, false},  // no Golomb parameter of 32 bits
        {31, rate_, 1, 4, true},
    };

    for (const auto& test : cases) {
        resource.largest_ = 0;
        auto stream = std::string(test.bytes_, '\0');

        if (es_bits_ == test.bits_) {
            for (auto i = std::size_t{2}; i < stream.size(); i += 3u) {
                stream[i] = '\x01';
            }
        }

        const auto filter = lumvex::factory::GCS(
            api(), test.bits_, test.rate_, key, test.count_, stream, alloc);

        EXPECT_EQ(filter.IsValid(), test.valid_) << test.count_;

        if (false == test.valid_) {
            // Nothing sized by the claimed count: the filter objects only.
            EXPECT_LE(resource.largest_, 1024u) << test.count_;
        }
    }

    auto record = lumvex::protobuf::GCS{};
    record.set_version(1);
    record.set_bits(40);
    record.set_fprate(rate_);
    record.set_key(key);
    record.set_count(1);
    record.set_filter(std::string(8, '\0'));
    EXPECT_FALSE(lumvex::factory::GCS(api(), record, {}).IsValid());
}

// Every maker that reads a code stream from outside (a peer's native form,
// a count with its stream, a stored record) takes exactly the streams the
// filter's own encoder writes, and all give one answer for the same bytes.
TEST_F(Filters, MakersTakeOnlyStreamsTheEncoderWrites)
{
    using lumvex::test::filter::bits;
    using lumvex::test::filter::field;
    using lumvex::test::filter::ones;

    struct Case
    {
        std::string_view name_;
        gcs::Type type_;
        std::uint32_t count_;
        std::string stream_;  // bit text, padded with zero bits
        bool valid_;
    };
    const auto code = [](std::uint64_t delta, unsigned P) {
        return ones(delta >> P) + "0" + field(delta, P);
    };
    constexpr auto basic = gcs::Type::Basic_BIP158;
    constexpr auto es = gcs::Type::ES;
    const auto cases = std::vector<Case>{
        {"two codes", basic, 2, code(9, 19) + code(1, 19), true},
        {"a repeat", basic, 2, code(9, 19) + code(0, 19), true},
        {"a first value of 0", basic, 1, code(0, 19), true},
        {"no elements", basic, 0, "", true},
        {"fewer codes than elements", basic, 2, code(20u << 19, 19), false},
        {"a stream of one bits", basic, 1, ones(24), false},
        {"a zero byte after the codes", basic, 2,
         code(9, 19) + code(1, 19) + "00000000", false},
        {"a byte after the codes", basic, 2,
         code(9, 19) + code(1, 19) + "10000000", false},
        {"padding bits not zero", basic, 1, code(9, 19) + "0001", false},
        {"a byte after no elements", basic, 0, "00000000", false},
        {"two codes", es, 2, code(9, 23) + code(1, 23), true},
        {"a repeat writes no code", es, 3, code(9, 23) + code(1, 23), true},
        {"a single value of 0 writes nothing", es, 1, "", true},
        {"a zero delta", es, 3, code(9, 23) + code(0, 23) + code(1, 23), false},
        {"a first zero delta", es, 2, code(0, 23) + code(1, 23), false},
        {"a trailing zero delta", es, 2, code(9, 23) + code(0, 23), false},
        {"a zero byte after the codes", es, 2,
         code(9, 23) + code(1, 23) + "00000000", false},
        {"padding bits not zero", es, 1, code(9u + (1u << 23), 23) + "0000001",
         false},
        {"a stream that ends inside a code", es, 2,
         code(9, 23) + "10" + field(3, 10), false},
    };
    const auto key = std::string(16, '\x06');

    for (const auto& test : cases) {
        const auto [P, M] = gcs::params(test.type_);
        const auto stream = bits(test.stream_);
        auto bytes = std::string{};
        ASSERT_TRUE(
            lumvex::network::blockchain::txo::CompactSize{test.count_}.Encode(
                lumvex::util::writer(bytes)));
        bytes += stream;
        auto record = lumvex::protobuf::GCS{};
        record.set_version(1);
        record.set_bits(P);
        record.set_fprate(M);
        record.set_key(key);
        record.set_count(test.count_);
        record.set_filter(stream);
        const auto filters = std::vector<GCS>{
            lumvex::factory::GCS(api(), test.type_, key, bytes, {}),
            lumvex::factory::GCS(api(), P, M, key, test.count_, stream, {}),
            lumvex::factory::GCS(api(), record, {}),
        };

        for (const auto& filter : filters) {
            EXPECT_EQ(filter.IsValid(), test.valid_)
                << gcs::print(test.type_) << ": " << test.name_;

            if (filter.IsValid()) {
                EXPECT_EQ(Hex(native(filter)), Hex(bytes)) << test.name_;
            }
        }
    }
}

TEST_F(Filters, ElementCountsTakeOnlyTheirShortestEncoding)
{
    struct Case
    {
        std::string_view bytes_;
        std::optional<std::uint32_t> count_;
    };
    const auto cases = std::vector<Case>{
        {"00", 0},
        {"fc", 252},
        {"fdfd00", 253},
        {"fdffff", 65535},
        {"fe00000100", 65536},
        {"feffffffff", 4294967295},
        {"fd0000", std::nullopt},
        {"fd0100", std::nullopt},
        {"fdfc00", std::nullopt},
        {"feffff0000", std::nullopt},
        {"fe01000000", std::nullopt},
        {"ff0100000000000000", std::nullopt},
        {"ffffffffff00000000", std::nullopt},
        {"ff0000000001000000", std::nullopt},  // above 32 bits
    };

    for (const auto& test : cases) {
        const auto bytes = UnhexString(test.bytes_);
        auto view = std::string_view{bytes};

        if (test.count_.has_value()) {
            EXPECT_EQ(internal::DecodeCfilterElementCount(view), *test.count_)
                << test.bytes_;
            EXPECT_TRUE(view.empty()) << test.bytes_;
        } else {
            EXPECT_ANY_THROW(
                [[maybe_unused]] const auto n =
                    internal::DecodeCfilterElementCount(view))
                << test.bytes_;
        }
    }

    // The genesis filter with its count of 1 in three bytes: the same
    // filter, but its hash would cover other bytes than it writes.
    const auto key = std::string(16, '\x07');
    EXPECT_TRUE(
        lumvex::factory::GCS(
            api(), gcs::Type::Basic_BIP158, key, UnhexString("017fa880"), {})
            .IsValid());
    EXPECT_FALSE(lumvex::factory::GCS(
                     api(), gcs::Type::Basic_BIP158, key,
                     UnhexString("fd01007fa880"), {})
                     .IsValid());
}

TEST_F(Filters, BadInputGivesBlankFilters)
{
    // Truncated count, a key longer than 16 bytes, an unknown type.
    EXPECT_FALSE(
        lumvex::factory::GCS(
            api(), gcs::Type::Basic_BIP158, "key", UnhexString("fd01"), {})
            .IsValid());
    EXPECT_FALSE(
        lumvex::factory::GCS(
            api(), bits_, rate_, std::string(17, 'k'), arrays({"a"}), {})
            .IsValid());
    EXPECT_FALSE(lumvex::factory::GCS(
                     api(), gcs::Type::Unknown, "key", UnhexString("00"), {})
                     .IsValid());

    auto view = std::string_view{"\xfe\x01\x02"};
    try {
        [[maybe_unused]] const auto n =
            internal::DecodeCfilterElementCount(view);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "failed to decode element count");
    }

    // A shorter key fills the first bytes.
    const auto shortKey =
        lumvex::factory::GCS(api(), bits_, rate_, "abc", arrays({"a"}), {});
    const auto padded = lumvex::factory::GCS(
        api(), bits_, rate_, std::string{"abc"} + std::string(13, '\0'),
        arrays({"a"}), {});
    ASSERT_TRUE(shortKey.IsValid());
    EXPECT_EQ(native(shortKey), native(padded));
}

TEST_F(Filters, StoredAndPeerForms)
{
    const auto key = std::string(16, '\x04');
    auto members = std::vector<std::string>{};

    // Enough elements for a count of three bytes and a long code stream.
    for (auto i = 0; i < 300; ++i) {
        members.emplace_back("m" + std::to_string(i));
    }

    const auto filter =
        lumvex::factory::GCS(api(), bits_, rate_, key, arrays(members), {});
    ASSERT_TRUE(filter.IsValid());
    const auto bytes = native(filter);
    EXPECT_EQ(Hex(bytes.substr(0, 3)), "fd2c01");
    EXPECT_EQ(filter.SerializedSize(Serialization::Native), bytes.size());
    EXPECT_EQ(filter.size(), bytes.size() - 3u);

    auto network = std::string{};
    ASSERT_TRUE(filter.Serialize(
        Serialization::Network, lumvex::util::writer(network)));
    EXPECT_EQ(filter.SerializedSize(Serialization::Network), network.size());
    auto rest = std::string_view{network};
    EXPECT_EQ(lumvex::util::decode_compact_size(rest, "length"), bytes.size());
    EXPECT_EQ(rest, bytes);

    auto record = lumvex::protobuf::GCS{};
    ASSERT_TRUE(filter.Internal().Serialize(record));
    EXPECT_EQ(record.version(), 1u);
    EXPECT_EQ(record.bits(), bits_);
    EXPECT_EQ(record.fprate(), rate_);
    EXPECT_EQ(record.key(), key);
    EXPECT_EQ(record.count(), 300u);
    EXPECT_EQ(record.filter(), bytes.substr(3));

    auto wire = std::string{};
    ASSERT_TRUE(
        filter.Serialize(Serialization::Protobuf, lumvex::util::writer(wire)));
    EXPECT_EQ(wire, record.SerializeAsString());
    EXPECT_EQ(filter.SerializedSize(Serialization::Protobuf), wire.size());

    const auto restored = lumvex::factory::GCS(api(), record, {});
    ASSERT_TRUE(restored.IsValid());
    EXPECT_EQ(native(restored), bytes);
    EXPECT_EQ(restored.Hash(), filter.Hash());
    EXPECT_TRUE(restored.Internal().Test(std::string_view{"m299"}, {}));

    auto other = std::string{};
    EXPECT_FALSE(filter.Serialize(
        static_cast<Serialization>(4), lumvex::util::writer(other)));
    EXPECT_EQ(filter.SerializedSize(static_cast<Serialization>(0)), 0u);
}

TEST_F(Filters, HandlesCopyMoveAndBlankAnswers)
{
    auto first = std::pmr::monotonic_buffer_resource{};
    auto second = std::pmr::monotonic_buffer_resource{};
    const auto key = std::string(16, '\x05');
    auto filter = lumvex::factory::GCS(
        api(), bits_, rate_, key, arrays({"a", "b"}), &first);
    const auto hash = filter.Hash();

    auto copy = GCS{filter, &second};
    EXPECT_EQ(copy.get_allocator().resource(), &second);
    EXPECT_EQ(copy.Hash(), hash);

    auto moved = GCS{std::move(filter)};
    EXPECT_EQ(moved.Hash(), hash);
    EXPECT_FALSE(filter.IsValid());  // NOLINT(bugprone-use-after-move)

    auto elsewhere = GCS{&second};
    elsewhere = std::move(moved);  // other resource: a copy
    EXPECT_EQ(elsewhere.Hash(), hash);
    EXPECT_EQ(elsewhere.get_allocator().resource(), &second);

    const auto blank = GCS{};
    const auto& imp = blank.Internal();
    auto out = std::string{};
    EXPECT_FALSE(blank.IsValid());
    EXPECT_EQ(blank.Hash(), gcs::Hash::Blank());
    EXPECT_EQ(imp.Header(gcs::Header::Blank()), gcs::Header::Blank());
    EXPECT_FALSE(
        blank.Serialize(Serialization::Native, lumvex::util::writer(out)));
    EXPECT_EQ(blank.SerializedSize(Serialization::Native), 0u);
    EXPECT_EQ(blank.size(), 0u);
    EXPECT_EQ(imp.ElementCount(), 0u);
    EXPECT_EQ(imp.Range(), 0u);
    EXPECT_FALSE(imp.Test(std::string_view{"a"}, {}));
    auto record = lumvex::protobuf::GCS{};
    EXPECT_FALSE(imp.Serialize(record));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(gcs::Hash::Blank().IsNull());
}
}  // namespace

namespace
{
TEST(FilterTypeCodes, PeerCodesFollowEachChainsTable)
{
    using lumvex::blockchain::Type;
    struct Case
    {
        Type chain_;
        std::uint8_t code_;
        gcs::Type expected_;
    };
    const auto cases = std::vector<Case>{
        {Type::Bitcoin, 0, gcs::Type::Basic_BIP158},
        {Type::Bitcoin, 88, gcs::Type::ES},
        {Type::Bitcoin, 1, gcs::Type::Unknown},
        {Type::Litecoin, 0, gcs::Type::Basic_BIP158},
        {Type::BitcoinCash, 0, gcs::Type::Basic_BCHVariant},
        {Type::BitcoinCash, 1, gcs::Type::Unknown},
        {Type::eCash, 0, gcs::Type::Basic_BCHVariant},
        {Type::Ethereum, 0, gcs::Type::Unknown},
        {Type::Ethereum, 88, gcs::Type::ES},
        {Type::UnknownBlockchain, 0, gcs::Type::Unknown},
        {Type::UnknownBlockchain, 88, gcs::Type::ES},
    };

    for (const auto& test : cases) {
        const auto type = internal::Deserialize(test.chain_, test.code_);
        EXPECT_EQ(type, test.expected_)
            << static_cast<int>(test.chain_) << ' ' << int{test.code_};

        if ((gcs::Type::Unknown != type) &&
            (1u == lumvex::blockchain::get_style(test.chain_))) {
            // The way back gives the code again on chains with a table.
            EXPECT_EQ(internal::Serialize(test.chain_, type), test.code_);
        }
    }

    EXPECT_EQ(internal::DefaultFilter(Type::Bitcoin), gcs::Type::ES);
    EXPECT_THROW(
        [[maybe_unused]] auto c =
            internal::Serialize(Type::Ethereum, gcs::Type::ES),
        std::runtime_error);
    EXPECT_EQ(
        internal::DefaultFilter(Type::UnknownBlockchain), gcs::Type::Unknown);

    try {
        [[maybe_unused]] const auto code =
            internal::Serialize(Type::Bitcoin, gcs::Type::Basic_BCHVariant);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(
            std::string{e.what()},
            "unable to determine type code for Basic_BCHVariant cfilter on " +
                std::string{lumvex::blockchain::print(Type::Bitcoin)});
    }
}
}  // namespace

namespace
{
TEST(StoredPositions, FortyBytesAndShortOrLongInput)
{
    const auto hash = std::string(32, '\x5c');
    const auto position = lumvex::blockchain::block::Position{
        0x0102030405060708, std::string_view{hash}};
    const auto bytes = internal::SerializePosition(position);

    ASSERT_EQ(bytes.size(), 40u);
    EXPECT_EQ(Hex(bytes.Bytes().substr(0, 8)), "0807060504030201");
    EXPECT_EQ(bytes.Bytes().substr(8), hash);
    EXPECT_EQ(internal::DeserializePosition(bytes.Bytes()), position);

    struct Case
    {
        std::string bytes_;
        std::int64_t height_;
        std::string hash_;
    };
    const auto height = std::string{"\x09\0\0\0\0\0\0\0", 8};
    const auto cases = std::vector<Case>{
        {"", -1, std::string(32, '\0')},
        {"\x09\x00", -1, std::string(32, '\0')},
        {height, 9, std::string(32, '\0')},
        {height + "\xab\xcd", 9,
         std::string{"\xab\xcd"} + std::string(30, '\0')},
        {height + hash + "x", 9, std::string(32, '\0')},
        {std::string(8, '\xff'), -1, std::string(32, '\0')},
    };

    for (const auto& test : cases) {
        const auto read = internal::DeserializePosition(test.bytes_);
        EXPECT_EQ(read.height_, test.height_) << Hex(test.bytes_);
        EXPECT_EQ(read.hash_.Bytes(), test.hash_) << Hex(test.bytes_);
    }
}
// Amounts in descriptions read in the default scale of the chain's unit.
TEST(FilterFunctions, AmountsFormatInTheChainsDefaultScale)
{
    struct Case
    {
        lumvex::blockchain::Type chain_;
        long long atomic_;
        std::string_view text_;
    };
    const auto cases = std::vector<Case>{
        {lumvex::blockchain::Type::Bitcoin, 150000000LL, "1.5 \u20bf"},
        {lumvex::blockchain::Type::Bitcoin, 1LL,
         "0.000\u202f000\u202f01 \u20bf"},
        {lumvex::blockchain::Type::Bitcoin, 0LL, "0 \u20bf"},
    };

    for (const auto& test : cases) {
        EXPECT_EQ(
            internal::Format(test.chain_, lumvex::base::Amount{test.atomic_}),
            test.text_)
            << test.atomic_;
    }
}
}  // namespace
