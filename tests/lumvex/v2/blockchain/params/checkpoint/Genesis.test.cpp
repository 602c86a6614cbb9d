// The built-in genesis checkpoints against what the library computes from
// the genesis blocks they hold, and the chain data files written from them.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/blockchain/Serialization.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/filter/GCS.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/blockchain/style/txo/Outpoint.hpp"
#include "lumvex/blockchain/style/txo/Script.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/util/EmbeddedData.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/filter/Factory.hpp"
#include "lumvex/v2/blockchain/filter/GCS.internal.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/params/ChainDataPrivate.hpp"
#include "lumvex/v2/blockchain/params/checkpoint/Checkpoint.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "lumvex/v2/blockchain/style/txo/Match.hpp"
#include "lumvex/v2/blockchain/style/txo/Script.internal.hpp"
#include "test/Hex.hpp"
#include "test/TemporaryFolder.hpp"

namespace lumvex::blockchain::params
{
namespace
{
using namespace std::literals;
using lumvex::test::Hex;
using FilterType = filter::gcs::Type;

constexpr auto zero_ =
    "0000000000000000000000000000000000000000000000000000000000000000"sv;

class Genesis : public ::testing::Test
{
protected:
    lumvex::test::FakeSession session_{};

    auto api() const -> const api::Session& { return session_.Self(); }
};

// The one transaction of a genesis block: its bytes and its output script.
struct Coinbase
{
    std::string tx_;
    std::string script_;
};

auto take(std::string_view& in, std::size_t bytes) -> std::string_view
{
    EXPECT_LE(bytes, in.size());
    const auto out = in.substr(0, bytes);
    in.remove_prefix(out.size());

    return out;
}

auto size(std::string_view& in) -> std::size_t
{
    const auto out = network::blockchain::txo::DecodeCompactSize(in);
    EXPECT_TRUE(out.has_value());

    return out.value_or(0);
}

auto coinbase(std::string_view block) -> Coinbase
{
    auto in = block.substr(80);
    EXPECT_EQ(size(in), 1u);
    const auto tx = in;
    take(in, 4);
    EXPECT_EQ(size(in), 1u);
    take(in, 36);
    take(in, size(in));
    take(in, 4);
    EXPECT_EQ(size(in), 1u);
    take(in, 8);
    const auto script = take(in, size(in));
    take(in, 4);
    EXPECT_TRUE(in.empty());

    return {std::string{tx}, std::string{script}};
}

auto native(const filter::GCS& filter) -> std::string
{
    auto out = std::string{};
    EXPECT_TRUE(filter.Serialize(Serialization::Native, util::writer(out)));

    return out;
}

auto file(const std::filesystem::path& path) -> std::string
{
    auto stream = std::ifstream{path, std::ios::binary};

    return {std::istreambuf_iterator<char>{stream}, {}};
}

TEST_F(Genesis, BitcoinsGenesisCheckpoint)
{
    const auto& genesis = get(Type::Bitcoin).Genesis();
    EXPECT_EQ(genesis.position_.height_, 0);
    EXPECT_EQ(
        Hex(genesis.position_.hash_.Bytes()),
        "6fe28c0ab6f1b372c1a6a246ae63f74f931e8365e15a089c68d6190000000000");
    EXPECT_EQ(genesis.prior_.height_, -1);
    EXPECT_TRUE(genesis.prior_.hash_.IsNull());
    EXPECT_EQ(genesis.time_.time_since_epoch().count(), 1231006505000000);
    EXPECT_EQ(genesis.work_.AsHex(), "01");
    EXPECT_EQ(genesis.block_.size(), 285u);
    const auto basic = FilterType::Basic_BIP158;
    const auto es = FilterType::ES;
    EXPECT_EQ(Hex(genesis.cfilters_.at(basic).Bytes()), "017fa880");
    EXPECT_EQ(
        Hex(genesis.cfheaders_.at(basic).Bytes()),
        "9f3c30f0c37fb977cf3e1a3173c631e8ff119ad3088b6f5b2bced0802139c202");
    EXPECT_TRUE(genesis.prior_cfheaders_.at(basic).IsNull());
    EXPECT_FALSE(genesis.cfhashes_.contains(basic));
    EXPECT_EQ(
        Hex(genesis.cfilters_.at(es).Bytes()), "049dc75e0d584a300293ef3d3980");
    EXPECT_EQ(
        Hex(genesis.cfhashes_.at(es).Bytes()),
        "de68ca0fa291a27943eccfd3ada8ed226cc57927d2732112f45791284da10b55");
    EXPECT_EQ(
        Hex(genesis.cfheaders_.at(es).Bytes()),
        "0354578634dd178058ad5f3addf0d97c45911f483c99a1022ce51502e142e99f");
    EXPECT_TRUE(genesis.IsCurrentFormat(es));
    EXPECT_FALSE(genesis.IsCurrentFormat(basic));
    // A genesis checkpoint has no parent.
    EXPECT_FALSE(genesis.IsCurrentFormat());
}

TEST_F(Genesis, FiltersOfEveryGenesisBlockAreComputedAgain)
{
    auto checked = 0;

    for (const auto chain : defined_chains()) {
        const auto& data = get(chain);
        const auto& genesis = data.Genesis();
        const auto number = static_cast<unsigned>(chain);
        SCOPED_TRACE(number);

        if (1u != data.Style()) {
            // Parameter rows only: the genesis hash, a zero filter header.
            EXPECT_TRUE(genesis.block_.empty());
            EXPECT_EQ(genesis.time_.time_since_epoch().count(), 0);
            EXPECT_EQ(genesis.cfheaders_.size(), 1u);
            EXPECT_TRUE(
                genesis.cfheaders_.at(FilterType::Basic_BIP158).IsNull());
            continue;
        }

        // The PKT chains' first blocks carry a proof section that no data
        // at hand holds; their genesis entries name only the height.
        if ((Type::PKT == chain) || (Type::PKT_testnet == chain)) {
            EXPECT_TRUE(genesis.block_.empty());
            EXPECT_TRUE(genesis.position_.hash_.IsNull());
            continue;
        }

        ASSERT_FALSE(genesis.block_.empty());
        const auto block = genesis.block_.Bytes();
        auto hash = std::string{};
        ASSERT_TRUE(block_hash(
            session_.Self().Crypto(), chain, block.substr(0, 80),
            util::writer(hash)));
        EXPECT_EQ(Hex(hash), Hex(genesis.position_.hash_.Bytes()));
        EXPECT_TRUE(genesis.prior_.hash_.IsNull());
        const auto [tx, script] = coinbase(block);
        auto txid = std::string{};
        ASSERT_TRUE(merkle_hash(
            session_.Self().Crypto(), chain, tx, util::writer(txid)));
        // The merkle root of one transaction is its id.
        EXPECT_EQ(Hex(txid), Hex(block.substr(36, 32)));
        const auto parsed = factory::BitcoinScript(
            chain, script, style::txo::script::Position::Output, true, false,
            {});
        ASSERT_TRUE(parsed.IsValid());
        const auto outpoint = style::txo::Outpoint{transaction::Hash{txid}, 0U};

        auto types = std::vector<FilterType>{};

        if (Type::UnitTest == chain) {
            types = {FilterType::Basic_BIP158, FilterType::Basic_BCHVariant};
        } else if (data.TranslateBip158(FilterType::Basic_BIP158)) {
            types = {FilterType::Basic_BIP158};
        } else {
            types = {FilterType::Basic_BCHVariant};
        }

        types.emplace_back(FilterType::ES);
        EXPECT_EQ(genesis.cfilters_.size(), types.size());

        for (const auto type : types) {
            SCOPED_TRACE(static_cast<unsigned>(type));
            const auto stored = [&]() -> std::string {
                if (const auto i = genesis.cfilters_.find(type);
                    genesis.cfilters_.end() != i) {
                    return Hex(i->second.Bytes());
                }

                return {};
            }();
            const auto header = [&]() -> std::string {
                if (const auto i = genesis.cfheaders_.find(type);
                    genesis.cfheaders_.end() != i) {
                    return Hex(i->second.Bytes());
                }

                return {};
            }();
            auto indexed = block::IndexedElements{};
            parsed.Internal().ExtractElements(type, true, outpoint, indexed);

            // The transaction id itself is an element of the library's own
            // filters.
            if (FilterType::ES == type) { indexed.Add(txid, true, outpoint); }

            auto elements = std::vector<base::ByteArray>{};

            for (const auto& element : indexed.elements_) {
                elements.emplace_back(std::string_view{
                    reinterpret_cast<const char*>(element.data()),
                    element.size()});
            }

            const auto [bits, rate] = filter::gcs::params(type);
            const auto computed = lumvex::factory::GCS(
                api(), bits, rate, filter::gcs::key(hash), elements, {});
            ASSERT_TRUE(computed.IsValid());
            const auto computedHeader =
                computed.Internal().Header(filter::gcs::Header::Blank());
            const auto cfhash = computed.Hash();
            const auto ok = (Hex(native(computed)) == stored) &&
                            (Hex(computedHeader.Bytes()) == header);
            EXPECT_TRUE(ok)
                << "FILTER " << number << "/" << static_cast<unsigned>(type)
                << " " << Hex(native(computed)) << " "
                << Hex(computedHeader.Bytes()) << " " << Hex(cfhash.Bytes());

            if (const auto i = genesis.prior_cfheaders_.find(type);
                genesis.prior_cfheaders_.end() != i) {
                EXPECT_TRUE(i->second.IsNull());
            } else {
                ADD_FAILURE() << "no parent filter header";
            }

            if (const auto i = genesis.cfhashes_.find(type);
                genesis.cfhashes_.end() != i) {
                EXPECT_EQ(Hex(i->second.Bytes()), Hex(cfhash.Bytes()));
            }
        }

        ++checked;
    }

    // Every Bitcoin-family chain but the two PKT chains.
    EXPECT_EQ(checked, 17);
}

TEST_F(Genesis, FirstFiltersAreBuiltOnceAndKept)
{
    struct Case {
        Type chain_;
        FilterType type_;
        bool present_;
    };
    const auto cases = std::vector<Case>{
        {Type::Bitcoin, FilterType::Unknown, false},
        {Type::Bitcoin, FilterType::Basic_BIP158, true},
        {Type::Bitcoin, FilterType::ES, true},
        {Type::BitcoinCash, FilterType::Basic_BCHVariant, true},
        {Type::Ethereum, FilterType::ES, false},
    };

    for (const auto& test : cases) {
        const auto& data = get(test.chain_);
        const auto& first = data.GenesisCfilter(api(), test.type_);
        SCOPED_TRACE(static_cast<unsigned>(test.chain_));
        SCOPED_TRACE(static_cast<unsigned>(test.type_));

        EXPECT_EQ(first.IsValid(), test.present_);
        EXPECT_EQ(&data.GenesisCfilter(api(), test.type_), &first);

        if (false == test.present_) { continue; }

        const auto& genesis = data.Genesis();
        const auto direct = factory::GCS(
            api(),
            test.type_,
            filter::gcs::key(genesis.position_.hash_.Bytes()),
            genesis.cfilters_.at(test.type_).Bytes(),
            {});
        ASSERT_TRUE(direct.IsValid());
        EXPECT_EQ(first.Hash(), direct.Hash());
        EXPECT_EQ(
            Hex(first.Internal().Header(filter::gcs::Header{}).Bytes()),
            Hex(genesis.cfheaders_.at(test.type_).Bytes()));
    }
}

TEST_F(Genesis, ChainDataFilesAreWrittenAsBuiltIn)
{
    const auto folder = lumvex::test::TemporaryFolder{};
    const auto out = folder.path() / "blockchain" / "checkpoints";
    ASSERT_TRUE(write_checkpoints(out));
    auto count = 0u;

    for (const auto chain : chains()) {
        const auto name = std::string{data_file(chain)};
        const auto written = file(out / name);
        const auto builtin = lumvex_data::get_embedded_file(
            std::filesystem::path{builtin_folder_} / name);
        EXPECT_EQ(written, builtin) << name;
        ++count;
    }

    EXPECT_EQ(count, 114u);
    EXPECT_EQ(
        std::distance(
            std::filesystem::directory_iterator{out},
            std::filesystem::directory_iterator{}),
        114);
}

TEST_F(Genesis, SessionsWriteIntoTheirDataFolder)
{
    const auto& api = session_.Self();
    const auto folder = checkpoint_directory(api);
    EXPECT_EQ(folder, api.DataFolder() / "blockchain" / "checkpoints");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    ASSERT_TRUE(write_checkpoint(api, Type::Litecoin_testnet4));
    EXPECT_EQ(
        file(folder / "tnLTC.json"),
        lumvex_data::get_embedded_file(
            std::filesystem::path{builtin_folder_} / "tnLTC.json"));
}

TEST_F(Genesis, WritingIntoAFolderThatCannotBeMadeFailsForEveryChain)
{
    const auto folder = lumvex::test::TemporaryFolder{};
    const auto blocker = folder.path() / "file";
    std::ofstream{blocker} << "in the way";
    EXPECT_FALSE(write_checkpoints(blocker / "checkpoints"));
    EXPECT_FALSE(write_checkpoint(blocker / "checkpoints", Type::Bitcoin));
    EXPECT_FALSE(write_checkpoint(blocker, Type::Litecoin));
}
}  // namespace
}  // namespace lumvex::blockchain::params
