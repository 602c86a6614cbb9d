// HD paths: the depth limit, the text form, the record form at every version
// with its validator, nym paths taken apart and the account-id preimage.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <lumvex/protobuf/HDPath.pb.h>
#include <lumvex/protobuf/Identifier.pb.h>

#include <array>
#include <memory>
#include <memory_resource>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumvex/api/Factory.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/util/log/Buffer.hpp"
#include "lumvex/v2/api/crypto/Service.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/crypto/hd/Path.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/HDPath.hpp"
#include "test/CountingResource.hpp"
#include "test/Hex.hpp"

namespace
{
using namespace lumvex;
using ::testing::StrEq;
using ::testing::ThrowsMessage;
namespace hd = crypto::hd;
using hd::Algorithm;
using hd::Index;

constexpr auto hardened = Index{0x80000000U};
constexpr auto nym_purpose = Index{0xCC564E4DU};
constexpr auto all_algorithms = std::array{
    Algorithm::invalid_algorithm, Algorithm::bip32, Algorithm::sodium,
    Algorithm::kestrio, Algorithm::qbip32};

struct HDPath : public ::testing::Test
{
    test::Service crypto{};
    std::shared_ptr<api::internal::Factory> imp{factory::FactoryAPI(crypto)};
    const api::Factory& factory{imp->Self()};
    const base::identifier::HDSeed seed{
        factory.SeedIDFromPreimage(std::string_view{"a seed's entropy"})};
    util::alloc::Strategy alloc{};

    auto make(Algorithm algorithm, std::vector<Index> children) -> hd::Path
    {
        return factory::HDPath(seed, algorithm, children, alloc);
    }

    static auto counting(std::size_t n) -> std::vector<Index>
    {
        auto out = std::vector<Index>(n);

        for (auto i = 0U; i < n; ++i) { out[i] = i | hardened; }

        return out;
    }

    static auto children(const hd::Path& path) -> std::vector<Index>
    {
        const auto list = path.Children();

        return {list.begin(), list.end()};
    }

    static auto expect_blank(const hd::Path& path) -> void
    {
        EXPECT_FALSE(path.IsValid());
        EXPECT_EQ(path.Type(), Algorithm::invalid_algorithm);
        EXPECT_TRUE(path.Children().empty());
        EXPECT_EQ(path.DerivedFrom(), base::identifier::HDSeed::Null());
    }

    // Returns the error lines written while call runs.
    template <typename F>
    static auto logged(F&& call) -> std::string
    {
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        call();
        auto out = ::testing::internal::GetCapturedStdout();

        return ::testing::internal::GetCapturedStderr() + out;
    }
};

TEST_F(HDPath, TextFormWritesHardenedIndicesWithAnApostrophe)
{
    const auto path =
        make(Algorithm::bip32, {44U | hardened, 0U | hardened, 5U});

    EXPECT_EQ(hd::print(path, false), "m / 44' / 0' / 5");
    EXPECT_EQ(hd::print(path), seed.AsHex() + " / 44' / 0' / 5");
    EXPECT_EQ(hd::print(make(Algorithm::bip32, {})), seed.AsHex());
    EXPECT_EQ(
        hd::print(make(Algorithm::bip32, {0x7FFFFFFFU, 0xFFFFFFFFU}), false),
        "m / 2147483647 / 2147483647'");
}

TEST_F(HDPath, HoldsAtMost255Children)
{
    const auto full = make(Algorithm::sodium, counting(255));
    EXPECT_TRUE(full.IsValid());
    EXPECT_EQ(full.Depth(), 255U);
    EXPECT_EQ(full.Children().size(), 255U);

    // AddChild reports the failure and answers the blank path.
    auto added = hd::Path{hd::Path::Null()};
    const auto log = logged([&] { added = full.AddChild(7U, alloc); });
    EXPECT_NE(log.find("maximum depth exceeded"), std::string::npos) << log;
    expect_blank(added);

    // Extend throws and leaves the path as it was.
    const auto more = std::array<Index, 1>{7U};
    EXPECT_THAT(
        [&] { (void)full.Extend(more, alloc); },
        ThrowsMessage<std::invalid_argument>(StrEq("maximum depth exceeded")));
    EXPECT_EQ(full.Children().size(), 255U);

    EXPECT_THAT(
        [&] { (void)make(Algorithm::bip32, counting(256)); },
        ThrowsMessage<std::invalid_argument>(StrEq("maximum depth exceeded")));

    // Below the limit both append in order and leave the original alone.
    const auto short_path = make(Algorithm::bip32, {1U, 2U});
    const auto extended =
        short_path.Extend(std::array<Index, 2>{3U, 4U}, alloc);
    EXPECT_EQ(children(extended), (std::vector<Index>{1U, 2U, 3U, 4U}));
    EXPECT_EQ(
        children(short_path.AddChild(9U)), (std::vector<Index>{1U, 2U, 9U}));
    EXPECT_EQ(children(short_path), (std::vector<Index>{1U, 2U}));
    EXPECT_EQ(extended.DerivedFrom(), seed);
    EXPECT_EQ(extended.Type(), Algorithm::bip32);

    auto* internal = &const_cast<hd::Path&>(short_path).Internal();
    internal->DropLast();
    internal->DropLast();
    EXPECT_THAT(
        [&] { internal->DropLast(); },
        ThrowsMessage<std::out_of_range>(StrEq("no children to drop")));
}

TEST_F(HDPath, NullIsBlank)
{
    expect_blank(hd::Path::Null());
    EXPECT_EQ(&hd::Path::Null(), &hd::Path::Null());
    EXPECT_EQ(hd::Path::Null().Internal().Version(), 0U);
}

// Every algorithm at both record versions: written, validated, read back.
TEST_F(HDPath, RecordsRoundTripAtEveryVersionAndPassTheirValidator)
{
    for (const auto depth : {0U, 3U, 255U}) {
        for (const auto algorithm : all_algorithms) {
            for (const auto version : {1U, 2U}) {
                const auto path = make(algorithm, counting(depth));
                auto record = protobuf::HDPath{};
                path.Internal().serialize(version, record);
                SCOPED_TRACE(
                    std::string{hd::print(algorithm)} + " version " +
                    std::to_string(version) + " depth " +
                    std::to_string(depth));

                EXPECT_TRUE(protobuf::check(util::LogError(), record));
                EXPECT_EQ(record.version(), version);
                // Version 1 names no algorithm for bip32 only.
                const auto omitted =
                    (1U == version) && (Algorithm::bip32 == algorithm);
                EXPECT_EQ(record.has_algorithm(), false == omitted);

                const auto read = factory::HDPath(factory, record, alloc);
                EXPECT_TRUE(read.IsValid());
                EXPECT_EQ(read.Internal().Version(), version);
                EXPECT_EQ(read.Type(), algorithm);
                EXPECT_EQ(read.DerivedFrom(), seed);
                EXPECT_EQ(children(read), children(path));
            }
        }
    }
}

TEST_F(HDPath, AlgorithmFieldDependsOnTheVersion)
{
    struct Case
    {
        Algorithm algorithm;
        std::uint32_t version;
        bool present;
        std::uint32_t value;
    };
    for (const auto& [algorithm, version, present, value] :
         std::array<Case, 5>{{
             {Algorithm::bip32, 1U, false, 0U},
             {Algorithm::bip32, 2U, true, 1U},
             {Algorithm::sodium, 1U, true, 2U},
             {Algorithm::invalid_algorithm, 1U, true, 0U},
             {Algorithm::qbip32, 2U, true, 4U},
         }}) {
        auto record = protobuf::HDPath{};
        make(algorithm, {}).Internal().serialize(version, record);
        EXPECT_EQ(record.has_algorithm(), present) << hd::print(algorithm);
        EXPECT_EQ(record.algorithm(), value) << hd::print(algorithm);
    }
}

TEST_F(HDPath, RecordsThatCannotBeRead)
{
    auto good = protobuf::HDPath{};
    make(Algorithm::kestrio, {1U, 2U}).Internal().serialize(2, good);

    // Without an algorithm a record names a bip32 path.
    auto bare = good;
    bare.clear_algorithm();
    EXPECT_EQ(factory::HDPath(factory, bare, alloc).Type(), Algorithm::bip32);

    // Without a version it reads as a path that is not valid.
    auto unversioned = good;
    unversioned.clear_version();
    const auto invalid = factory::HDPath(factory, unversioned, alloc);
    EXPECT_FALSE(invalid.IsValid());
    EXPECT_EQ(children(invalid), (std::vector<Index>{1U, 2U}));

    for (const auto value : {5U, 7U, 256U, 0xFFFFFFFFU}) {
        auto unknown = good;
        unknown.set_algorithm(value);
        EXPECT_THAT(
            [&] { (void)factory::HDPath(factory, unknown, alloc); },
            ThrowsMessage<std::invalid_argument>(
                StrEq("undefined hd algorithm")));
    }

    auto deep = good;
    deep.clear_child();
    for (auto i = 0U; i < 255U; ++i) { deep.add_child(i); }
    EXPECT_EQ(factory::HDPath(factory, deep, alloc).Depth(), 255U);
    deep.add_child(255U);
    EXPECT_THAT(
        [&] { (void)factory::HDPath(factory, deep, alloc); },
        ThrowsMessage<std::invalid_argument>(StrEq("maximum depth exceeded")));
}

// A parent's record version picks the path's version from its table.
TEST_F(HDPath, SerializeTakesTheLowestVersionTheParentAdmits)
{
    const auto path = make(Algorithm::bip32, {44U | hardened});
    const auto& table = protobuf::AsymmetricKeyAllowedHDPath();

    for (const auto& [parent, expected] :
         std::array<std::pair<std::uint32_t, std::uint32_t>, 3>{
             {{1U, 1U}, {2U, 1U}, {3U, 2U}}}) {
        auto record = protobuf::HDPath{};
        path.Internal().Serialize(table, parent, "AsymmetricKey", record);
        EXPECT_EQ(record.version(), expected) << parent;
        EXPECT_TRUE(protobuf::check(util::LogError(), record));
    }

    auto record = protobuf::HDPath{};
    try {
        path.Internal().Serialize(table, 9U, "AsymmetricKey", record);
        ADD_FAILURE() << "no error for a parent version without a table entry";
    } catch (const std::runtime_error& e) {
        const auto text = std::string{e.what()};
        EXPECT_EQ(text.rfind("Path serialization error: ", 0), 0U) << text;
        EXPECT_NE(text.find("AsymmetricKey"), std::string::npos) << text;
        EXPECT_NE(text.find("HDPath"), std::string::npos) << text;
    }
}

TEST_F(HDPath, NymPathsComeApartIntoIndexAndRoot)
{
    const auto nym = make(Algorithm::kestrio, {nym_purpose, 5U | hardened});
    auto [index, root] =
        nym.Internal().clone_as_nym(Algorithm::sodium, alloc.result);
    EXPECT_EQ(index, 5U | hardened);
    EXPECT_TRUE(root->Children().empty());
    EXPECT_EQ(root->Type(), Algorithm::sodium);
    EXPECT_EQ(root->DerivedFrom(), seed);
    EXPECT_EQ(root->Version(), 1U);
    // The source is untouched.
    EXPECT_EQ(nym.Children().size(), 2U);

    for (const auto& bad : std::vector<std::vector<Index>>{
             {},
             {44U | hardened, 5U | hardened},
             {nym_purpose},
             {nym_purpose, 5U | hardened, 1U},
             {nym_purpose & ~hardened, 5U | hardened},
         }) {
        EXPECT_THAT(
            [&] {
                (void)make(Algorithm::bip32, bad)
                    .Internal()
                    .clone_as_nym(Algorithm::bip32, alloc.result);
            },
            ThrowsMessage<std::invalid_argument>(
                StrEq("path does not contain a bip43 nym")));
    }
}

// A nym path is the seed's root, the nym purpose and the hardened nym index.
TEST_F(HDPath, PaymentCodePathsComeFromANym)
{
    using Chain = blockchain::Type;
    const auto nym = make(Algorithm::qbip32, {nym_purpose, 5U | hardened});
    struct Case
    {
        Chain chain_;
        unsigned int version_;
        Algorithm algorithm_;
        Index coin_;
    };

    for (const auto& c : std::vector<Case>{
             {Chain::Bitcoin, 3U, Algorithm::bip32, 0U},
             {Chain::Litecoin, 1U, Algorithm::bip32, 2U},
             {Chain::Bitcoin_testnet3, 4U, Algorithm::bip32, 1U},
             {Chain::Cardano, 5U, Algorithm::kestrio, 1815U},
             {Chain::BitcoinCash, 6U, Algorithm::invalid_algorithm, 145U},
         }) {
        const auto path = nym.Internal().PaymentCodeFromNym(
            c.chain_, c.version_, alloc.result);
        EXPECT_EQ(path->Type(), c.algorithm_) << c.version_;
        EXPECT_EQ(path->DerivedFrom(), seed);
        EXPECT_EQ(
            std::vector<Index>(
                path->Children().begin(), path->Children().end()),
            (std::vector<Index>{
                47U | hardened, c.coin_ | hardened, 5U | hardened}))
            << c.version_;
    }

    // Without a version the chain's default one decides: 3 on Bitcoin.
    const auto bitcoin = nym.Internal().PaymentCodeFromNym(
        blockchain::Type::Bitcoin, alloc.result);
    EXPECT_EQ(bitcoin->Type(), Algorithm::bip32);
    EXPECT_EQ(
        hd::print(hd::Path{bitcoin->clone(alloc.result), alloc.result}, false),
        "m / 47' / 0' / 5'");
    // The source is untouched.
    EXPECT_EQ(children(nym), (std::vector<Index>{nym_purpose, 5U | hardened}));
}

TEST_F(HDPath, PaymentCodePathsRefuseWhatTheyCannotBuild)
{
    const auto& bitcoin = blockchain::Type::Bitcoin;
    EXPECT_THAT(
        [&] {
            (void)make(Algorithm::bip32, {44U | hardened, 5U | hardened})
                .Internal()
                .PaymentCodeFromNym(bitcoin, 3U, alloc.result);
        },
        ThrowsMessage<std::invalid_argument>(
            StrEq("path does not contain a bip43 nym")));
    EXPECT_THAT(
        [&] {
            (void)make(Algorithm::bip32, {nym_purpose, 5U | hardened})
                .Internal()
                .PaymentCodeFromNym(
                    blockchain::Type::UnknownBlockchain, 3U, alloc.result);
        },
        ThrowsMessage<std::out_of_range>(StrEq("undefined chain 0")));

    // The three children need room below the 255-child limit.
    const auto nym_below = [&](std::size_t depth) {
        auto list = counting(depth);
        list.emplace_back(nym_purpose);
        list.emplace_back(5U | hardened);

        return make(Algorithm::bip32, list);
    };
    const auto fits = nym_below(252U).Internal().PaymentCodeFromNym(
        bitcoin, 3U, alloc.result);
    EXPECT_EQ(fits->Depth(), 255U);
    EXPECT_THAT(
        [&] {
            (void)nym_below(253U).Internal().PaymentCodeFromNym(
                bitcoin, 3U, alloc.result);
        },
        ThrowsMessage<std::invalid_argument>(StrEq("maximum depth exceeded")));
}

TEST_F(HDPath, PaymentCodePathsFromARootNameTheAccount)
{
    const auto root = make(Algorithm::sodium, {});
    const auto path = root.Internal().PaymentCodeFromRoot(
        blockchain::Type::Ethereum, 5U, 2U, alloc.result);
    EXPECT_EQ(path->Type(), Algorithm::kestrio);
    EXPECT_EQ(path->DerivedFrom(), seed);
    EXPECT_EQ(
        std::vector<Index>(path->Children().begin(), path->Children().end()),
        (std::vector<Index>{47U | hardened, 60U | hardened, 2U | hardened}));

    // Whatever the path holds stays in front; a hardened account stays so.
    const auto below =
        make(Algorithm::bip32, {9U})
            .Internal()
            .PaymentCodeFromRoot(
                blockchain::Type::Dash, 3U, 7U | hardened, alloc.result);
    EXPECT_EQ(below->Type(), Algorithm::bip32);
    EXPECT_EQ(
        std::vector<Index>(below->Children().begin(), below->Children().end()),
        (std::vector<Index>{9U, 47U | hardened, 5U | hardened, 7U | hardened}));
    EXPECT_THAT(
        [&] {
            (void)make(Algorithm::bip32, counting(253U))
                .Internal()
                .PaymentCodeFromRoot(
                    blockchain::Type::Bitcoin, 3U, 0U, alloc.result);
        },
        ThrowsMessage<std::invalid_argument>(StrEq("maximum depth exceeded")));
}

TEST_F(HDPath, SubaccountPathsFollowTheirStandard)
{
    using blockchain::crypto::HDProtocol;
    const auto nym = make(Algorithm::qbip32, {nym_purpose, 5U | hardened});
    struct Case
    {
        HDProtocol protocol_;
        std::vector<Index> children_;
    };

    for (const auto& c : std::vector<Case>{
             {HDProtocol::BIP32, {5U | hardened}},
             {HDProtocol::BIP44,
              {44U | hardened, 2U | hardened, 5U | hardened}},
             {HDProtocol::BIP49,
              {49U | hardened, 2U | hardened, 5U | hardened}},
             {HDProtocol::BIP84,
              {84U | hardened, 2U | hardened, 5U | hardened}},
         }) {
        // The path keeps the nym path's algorithm, whatever the caller asks.
        const auto path = nym.Internal().BlockchainSubaccountFromNym(
            blockchain::Type::Litecoin, c.protocol_, Algorithm::bip32,
            alloc.result);
        EXPECT_EQ(path->Type(), Algorithm::qbip32);
        EXPECT_EQ(path->DerivedFrom(), seed);
        EXPECT_EQ(
            std::vector<Index>(
                path->Children().begin(), path->Children().end()),
            c.children_)
            << static_cast<int>(c.protocol_);
    }

    for (const auto protocol :
         {HDProtocol::Invalid, static_cast<HDProtocol>(86)}) {
        EXPECT_THAT(
            [&] {
                (void)nym.Internal().BlockchainSubaccountFromNym(
                    blockchain::Type::Litecoin, protocol, Algorithm::qbip32,
                    alloc.result);
            },
            ThrowsMessage<std::invalid_argument>(
                StrEq("unsupported blockchain hd key standard")));
    }

    EXPECT_THAT(
        [&] {
            (void)make(Algorithm::qbip32, {5U | hardened})
                .Internal()
                .BlockchainSubaccountFromNym(
                    blockchain::Type::Litecoin, HDProtocol::BIP84,
                    Algorithm::qbip32, alloc.result);
        },
        ThrowsMessage<std::invalid_argument>(
            StrEq("path does not contain a bip43 nym")));
}

// The version 1 record's bytes identify block-chain accounts.
TEST_F(HDPath, AccountPreimageIsTheVersionOneRecord)
{
    const auto write = [](const hd::Path& path) {
        auto out = std::string{};
        EXPECT_TRUE(path.Internal().SerializeForAccountID(util::writer(out)));

        return out;
    };
    const auto a = make(Algorithm::bip32, {44U | hardened, 0U | hardened});
    const auto b = make(Algorithm::bip32, {44U | hardened, 0U | hardened});
    const auto bytes = write(a);
    EXPECT_EQ(bytes, write(b));
    EXPECT_NE(bytes, write(make(Algorithm::bip32, {44U | hardened})));

    auto record = protobuf::HDPath{};
    ASSERT_TRUE(record.ParseFromString(bytes));
    EXPECT_EQ(record.version(), 1U);
    EXPECT_FALSE(record.has_algorithm());
    EXPECT_EQ(record.child_size(), 2);

    auto sodium = protobuf::HDPath{};
    ASSERT_TRUE(sodium.ParseFromString(write(make(Algorithm::sodium, {}))));
    EXPECT_EQ(sodium.algorithm(), 2U);

    // Known answers, written out from the definition rather than by this
    // code's records: the seed id's hash is BLAKE2b-256 of "a seed's entropy"
    // (python3: hashlib.blake2b(b"a seed's entropy", digest_size=32)), its
    // record fields 1 (version 1), 2 (the hash), 3 (algorithm 3) and 4 (type
    // 6, hdseed); the path record holds field 1 (version 1), field 2 (that
    // record), each child as a field 3 varint, and field 4 (the algorithm)
    // only when it is not bip32, in field order as protobuf writes them.
    const auto seed_record = std::string{
        "08011220"
        "c9e91ec03ed6f024ebaf26e47b7739f901a6ee0f77679ed2b95146e565541388"
        "18032006"};
    EXPECT_EQ(
        test::Hex(bytes), "080112"
                          "28" +
                              seed_record +
                              "18"
                              "ac80808008"
                              "18"
                              "8080808008");
    EXPECT_EQ(
        test::Hex(write(make(Algorithm::sodium, {}))), "080112"
                                                       "28" +
                                                           seed_record +
                                                           "20"
                                                           "02");
}

// A subaccount id is the identifier digest of the path's account-id bytes
// and the chain's claim type as 4 little-endian bytes: the same path on the
// same chain gives the same id in any factory; another chain or another path
// gives another id.
TEST_F(HDPath, SubaccountIdsComeFromThePathAndTheChain)
{
    using Claim = base::web_of_trust::claim::Type;
    const auto path = make(Algorithm::bip32, {44U | hardened, 0U | hardened});
    const auto one = imp->AccountID(static_cast<Claim>(1U), path);
    const auto two = imp->AccountID(static_cast<Claim>(2U), path);
    EXPECT_EQ(
        one.Subtype(), base::identifier::AccountSubtype::blockchain_subaccount);
    EXPECT_EQ(one.Type(), base::identifier::Type::account);
    // BLAKE2b-256 of the path record of the test above followed by 01 00 00
    // 00 and by 02 00 00 00 (python3: hashlib.blake2b(preimage,
    // digest_size=32)).
    EXPECT_EQ(
        test::Hex(one.Bytes()),
        "e07fe4b7fa940102b223f025bb726bcc6eade6b1ba1831b071b672847da1d333");
    EXPECT_EQ(
        test::Hex(two.Bytes()),
        "0d1a519cf99f4d1610a836e4069d7e43f1fac1a508bcf87afad132c647a1848e");

    const auto other = factory::FactoryAPI(crypto);
    EXPECT_EQ(other->AccountID(static_cast<Claim>(1U), path), one);
    EXPECT_NE(
        imp->AccountID(
            static_cast<Claim>(1U),
            make(Algorithm::bip32, {44U | hardened, 1U | hardened})),
        one);
}

// A path copied or moved onto another resource lives there and keeps its
// content; the original's memory all goes back.
TEST_F(HDPath, CopiesLiveOnTheirOwnResource)
{
    auto resource = test::CountingResource{};
    {
        const auto original = make(Algorithm::qbip32, {1U, 2U, 3U});
        auto copy = hd::Path{original, &resource};
        EXPECT_GT(resource.live(), 0U);
        EXPECT_EQ(copy.get_allocator().resource(), &resource);
        EXPECT_EQ(children(copy), children(original));
        EXPECT_EQ(copy.DerivedFrom(), seed);

        auto moved = hd::Path{std::move(copy), {}};
        EXPECT_EQ(children(moved), (std::vector<Index>{1U, 2U, 3U}));
        EXPECT_EQ(moved.Type(), Algorithm::qbip32);

        auto assigned = hd::Path{hd::Path::Null(), &resource};
        assigned = original;
        EXPECT_EQ(children(assigned), children(original));
        assigned = std::move(moved);
        EXPECT_EQ(assigned.Type(), Algorithm::qbip32);
    }
    EXPECT_EQ(resource.live(), 0U);
}
}  // namespace
