#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/style/txo/Auxpow.hpp"
#include "lumvex/blockchain/style/txo/block/Header.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/block/Header.internal.hpp"
#include "lumvex/v2/blockchain/merkle/Branch.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/block/AuxpowPrivate.hpp"
#include "lumvex/v2/blockchain/style/txo/block/HeaderPrivate.hpp"
#include "lumvex/v2/blockchain/style/txo/block/Parser.hpp"
#include "test/Hex.hpp"
#include "test/Vectors.hpp"

namespace lumvex::blockchain::style::txo
{
namespace
{
auto display(ReadView bytes) -> std::string
{
    return test::Hex(std::string{bytes.rbegin(), bytes.rend()});
}

auto put32(std::string& bytes, std::size_t at, std::uint32_t value) -> void
{
    for (auto i = 0u; i < 4u; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8u * i)) & 0xffu);
    }
}

auto get32(std::string_view bytes, std::size_t at) -> std::uint32_t
{
    auto out = std::uint32_t{};

    for (auto i = 0u; i < 4u; ++i) {
        out |= static_cast<std::uint32_t>(
                   static_cast<unsigned char>(bytes[at + i]))
               << (8u * i);
    }

    return out;
}

// Where the parts of a header followed by its proof lie.
struct Layout {
    std::size_t coinbase_{};
    std::size_t hash_{};
    std::size_t coinbase_index_{};
    std::size_t chain_branch_{};
    std::size_t chain_index_{};
    std::size_t parent_{};
};

class MergedMining : public ::testing::Test
{
protected:
    lumvex::test::FakeSession session_{};
    const api::Crypto& crypto_{session_.Context()};
    const api::Session& api_{session_.Self()};

    static auto chains(std::string_view name)
        -> std::pair<blockchain::Type, blockchain::Type>
    {
        if (name.starts_with("testnet")) {
            return {
                blockchain::Type::Namecoin_testnet3,
                blockchain::Type::Bitcoin_testnet3};
        }

        return {blockchain::Type::Namecoin, blockchain::Type::Bitcoin};
    }

    struct Parsed {
        blockchain::block::Header child_;
        Auxpow proof_;
        std::size_t size_{};
        Layout layout_{};
    };

    auto parse(blockchain::Type chain, blockchain::Type parent, std::string_view bytes)
        const -> Parsed
    {
        auto out = Parsed{
            blockchain::block::Header{
                factory::BitcoinBlockHeader(crypto_, chain, bytes, {}), {}},
            Auxpow{},
            0u,
            {}};
        auto view = bytes.substr(80u);
        out.proof_ = parse_auxpow(crypto_, parent, view, {});
        out.size_ = bytes.size() - 80u - view.size();
        const auto& imp =
            dynamic_cast<const AuxpowPrivate&>(out.proof_.Internal());
        auto& layout = out.layout_;
        layout.coinbase_ = 80u;
        layout.hash_ = layout.coinbase_ + imp.ParentCoinbase().size();
        const auto first = layout.hash_ + 32u;
        layout.coinbase_index_ =
            first + imp.CoinbaseProof().Internal().CalculateSize() - 4u;
        layout.chain_branch_ = layout.coinbase_index_ + 4u;
        layout.chain_index_ = layout.chain_branch_ +
                              imp.InclusionProof().Internal().CalculateSize() -
                              4u;
        layout.parent_ = layout.chain_index_ + 4u;

        return out;
    }

    auto verify(
        blockchain::Type chain,
        blockchain::Type parent,
        std::string_view bytes) const -> std::string
    {
        try {
            const auto parsed = parse(chain, parent, bytes);

            return verify_auxpow(
                crypto_, chain, parent, parsed.child_, parsed.proof_);
        } catch (const std::exception& e) {
            return e.what();
        }
    }
};

TEST_F(MergedMining, NamecoinHeadersParseVerifyAndWriteBackByteForByte)
{
    const auto vectors =
        lumvex::test::LoadVectors("auxpow/namecoin_auxpow_headers.json");

    for (const auto& row : lumvex::test::Rows(vectors, "headers")) {
        const auto name = row["name"].get<std::string>();
        SCOPED_TRACE(name);
        const auto [chain, parent] = chains(name);
        const auto bytes =
            test::UnhexString(row["header_with_auxpow_hex"].get<std::string>());
        const auto parsed = parse(chain, parent, bytes);

        ASSERT_TRUE(parsed.child_.IsValid());
        ASSERT_TRUE(parsed.proof_.IsValid());
        EXPECT_EQ(parsed.size_, bytes.size() - 80u);
        EXPECT_EQ(parsed.proof_.Internal().CalculateSize(), parsed.size_);
        EXPECT_EQ(
            display(parsed.child_.Hash().Bytes()),
            row["block_hash"].get<std::string>());
        EXPECT_EQ(
            display(parsed.child_.ParentHash().Bytes()),
            row["prev_hash"].get<std::string>());
        const auto& parentHeader = parsed.proof_.ParentHeader();
        EXPECT_EQ(
            display(parentHeader.Hash().Bytes()),
            row["parent_pow_hash"].get<std::string>());
        // The parent block hash travels as read; Namecoin never checks it
        // (these proofs carry zeros there).
        EXPECT_EQ(
            test::Hex(parsed.proof_.Internal().ParentHash().Bytes()),
            test::Hex(std::string_view{bytes}.substr(parsed.layout_.hash_, 32u)));

        // The child's own hash misses its target: only the parent's counts.
        const auto& child = parsed.child_.AsTXO();
        EXPECT_FALSE(
            child.Internal().AsTXO().CheckWork(crypto_, Auxpow::Blank()));
        EXPECT_EQ(
            verify_auxpow(crypto_, chain, parent, parsed.child_, parsed.proof_),
            "");
        EXPECT_TRUE(child.Internal().AsTXO().CheckWork(crypto_, parsed.proof_));

        // The header carrying its proof writes back what was read.
        const auto carried = child.Internal().AsTXO().AddAuxpow(
            parsed.proof_, parsed.size_, {});
        auto written = std::string{};
        ASSERT_TRUE(carried.Serialize(
            api_, Serialization::Native, util::writer(written)));
        EXPECT_EQ(test::Hex(written), test::Hex(bytes));
        EXPECT_EQ(carried.Hash(), parsed.child_.Hash());
    }
}

TEST_F(MergedMining, TheBlockParserReadsChecksAndAttachesTheProof)
{
    const auto vectors =
        lumvex::test::LoadVectors("auxpow/namecoin_auxpow_headers.json");

    for (const auto& row : lumvex::test::Rows(vectors, "headers")) {
        const auto name = row["name"].get<std::string>();
        SCOPED_TRACE(name);
        const auto chain = chains(name).first;
        const auto bytes =
            test::UnhexString(row["header_with_auxpow_hex"].get<std::string>());

        auto view = ReadView{bytes};
        auto header = blockchain::block::Header{};
        ASSERT_TRUE(block::Parser::DecodeHeader(
            crypto_, chain, false, view, header, {}));
        EXPECT_TRUE(view.empty());
        EXPECT_EQ(
            display(header.Hash().Bytes()), row["block_hash"].get<std::string>());
        EXPECT_TRUE(header.Internal().AsTXO().Auxpow().IsValid());
        auto written = std::string{};
        ASSERT_TRUE(header.Serialize(
            api_, Serialization::Native, util::writer(written)));
        EXPECT_EQ(test::Hex(written), test::Hex(bytes));

        // A proof that does not check fails the header.
        auto tampered = bytes;
        tampered[tampered.size() - 80u + 36u] ^= 1;
        auto tamperedView = ReadView{tampered};
        auto refused = blockchain::block::Header{};
        EXPECT_FALSE(block::Parser::DecodeHeader(
            crypto_, chain, false, tamperedView, refused, {}));

        // The plain header of a chain that is not merge-mined keeps its
        // trailing bytes unread.
        auto plain = ReadView{bytes};
        auto bitcoin = blockchain::block::Header{};
        ASSERT_TRUE(block::Parser::DecodeHeader(
            crypto_, blockchain::Type::Bitcoin, false, plain, bitcoin, {}));
        EXPECT_EQ(plain.size(), bytes.size() - 80u);
        EXPECT_FALSE(bitcoin.Internal().AsTXO().Auxpow().IsValid());
    }

    // A Namecoin header without the flag is read alone.
    const auto plain = test::UnhexString(
        vectors["plain_header_19204"]["header_hex"].get<std::string>());
    auto view = ReadView{plain};
    auto header = blockchain::block::Header{};
    ASSERT_TRUE(block::Parser::DecodeHeader(
        crypto_, blockchain::Type::Namecoin, false, view, header, {}));
    EXPECT_TRUE(view.empty());
    EXPECT_FALSE(header.Internal().AsTXO().Auxpow().IsValid());
}

TEST_F(MergedMining, TamperedProofsAreRefused)
{
    const auto vectors =
        lumvex::test::LoadVectors("auxpow/namecoin_auxpow_headers.json");

    struct Case {
        std::string_view what_;
        std::string_view reason_;
        void (*tamper_)(std::string&, const Layout&);
    };
    const auto cases = std::vector<Case>{
        {"proof flag cleared",
         "block header does not announce a merged-mining proof",
         [](std::string& b, const Layout&) {
             put32(b, 0u, get32(b, 0u) & ~0x100u);
         }},
        {"child chain id 2",
         "block does not have our chain ID",
         [](std::string& b, const Layout&) {
             put32(b, 0u, (get32(b, 0u) & 0xffffu) | 0x20000u);
         }},
        {"parent chain id ours",
         "parent block has our chain ID",
         [](std::string& b, const Layout& l) {
             put32(b, l.parent_, (get32(b, l.parent_) & 0xffffu) | 0x10000u);
         }},
        {"coinbase index 1",
         "parent generation transaction is not first in its block",
         [](std::string& b, const Layout& l) {
             put32(b, l.coinbase_index_, 1u);
         }},
        {"coinbase index above the branch",
         "parent generation transaction is not first in its block",
         [](std::string& b, const Layout& l) {
             put32(b, l.coinbase_index_, 0x80000000u);
         }},
        {"chain index above the tree",
         "wrong merged-mining index",
         [](std::string& b, const Layout& l) {
             put32(b, l.chain_index_, get32(b, l.chain_index_) | 0x80000000u);
         }},
        {"parent coinbase lock time altered",
         "generation transaction is not connected to parent block",
         [](std::string& b, const Layout& l) { b[l.hash_ - 1u] ^= 1; }},
        {"parent merkle root altered",
         "generation transaction is not connected to parent block",
         [](std::string& b, const Layout& l) { b[l.parent_ + 36u] ^= 1; }},
        {"chain branch of 31 leaves",
         "merged-mining branch too long",
         [](std::string& b, const Layout& l) {
             auto branch = std::string(1u, '\x1f');
             branch.append(31u * 32u, '\0');
             branch.append(4u, '\0');
             b = b.substr(0u, l.chain_branch_) + branch + b.substr(l.parent_);
         }},
    };

    for (const auto& row : lumvex::test::Rows(vectors, "headers")) {
        const auto name = row["name"].get<std::string>();
        const auto [chain, parent] = chains(name);
        const auto bytes =
            test::UnhexString(row["header_with_auxpow_hex"].get<std::string>());
        const auto layout = parse(chain, parent, bytes).layout_;

        for (const auto& c : cases) {
            SCOPED_TRACE(name + ": " + std::string{c.what_});
            auto tampered = bytes;
            c.tamper_(tampered, layout);
            EXPECT_EQ(verify(chain, parent, tampered), c.reason_);
        }
    }
}

TEST_F(MergedMining, TheNonceOfTheCoinbaseFixesTheChainIndex)
{
    // getExpectedIndex of Namecoin, worked by hand for chain id 1:
    // nonce 0, height 0 gives 0 whatever the arithmetic; the others follow
    // the two linear congruential steps in 32 bits.
    struct Case {
        std::uint32_t nonce_;
        std::size_t height_;
    };

    for (const auto& c : std::vector<Case>{{0u, 0u}, {0u, 3u}, {7u, 5u}, {0xffffffffu, 30u}}) {
        auto rand = c.nonce_;
        rand = rand * 1103515245u + 12345u;
        rand += 1u;
        rand = rand * 1103515245u + 12345u;
        const auto expected = rand % (std::uint32_t{1} << c.height_);
        EXPECT_EQ(expected_index(c.nonce_, 1u, c.height_), expected);
        EXPECT_LT(expected_index(c.nonce_, 1u, c.height_), std::uint32_t{1} << c.height_);
    }
}

TEST_F(MergedMining, TheRootFollowsItsMarkerOrSitsInTheFirstTwentyBytes)
{
    const auto root = std::string(32u, '\x11');
    const auto marker = std::string{merged_mining_marker_};
    const auto pad = [](std::size_t n) { return std::string(n, '\x22'); };
    const auto near = std::string{"\xfa\xbe\x6d\x6e", 4u};

    struct Case {
        std::string what_;
        std::string script_;
        std::optional<std::size_t> at_;
    };
    const auto cases = std::vector<Case>{
        {"marker then root", pad(3) + marker + root + pad(8), 7u},
        {"marker then root late", pad(60) + marker + root + pad(8), 64u},
        {"marker, gap, root", pad(3) + marker + pad(1) + root, std::nullopt},
        {"two markers", marker + root + marker, std::nullopt},
        {"marker without root", marker + pad(40), std::nullopt},
        {"no marker, root at 0", root + pad(8), 0u},
        {"no marker, root at 20", pad(20) + root, 20u},
        {"no marker, root at 21", pad(21) + root, std::nullopt},
        {"a near-marker is no marker", pad(40) + near + root, std::nullopt},
        {"a near-marker before an early root", near + root, 4u},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what_);
        const auto [at, why] = find_aux_root(c.script_, root);
        EXPECT_EQ(at, c.at_);
        EXPECT_EQ(why.empty(), c.at_.has_value());
    }
}

TEST_F(MergedMining, ShortOrOverlongProofsFailToParse)
{
    const auto vectors =
        lumvex::test::LoadVectors("auxpow/namecoin_auxpow_headers.json");
    const auto& row = lumvex::test::Rows(vectors, "headers").at(0);
    const auto bytes =
        test::UnhexString(row["header_with_auxpow_hex"].get<std::string>());
    const auto layout =
        parse(blockchain::Type::Namecoin, blockchain::Type::Bitcoin, bytes)
            .layout_;

    // Cut inside the parent block hash, which follows the coinbase.
    const auto cut = bytes.substr(0u, layout.hash_ + 10u);
    EXPECT_EQ(
        verify(blockchain::Type::Namecoin, blockchain::Type::Bitcoin, cut),
        "expected 32 bytes for parent block hash but only have 10 bytes "
        "available");

    const auto noParent = bytes.substr(0u, layout.parent_ + 79u);
    EXPECT_EQ(
        verify(blockchain::Type::Namecoin, blockchain::Type::Bitcoin, noParent),
        "expected 80 bytes for parent block header but only have 79 bytes "
        "available");

    auto overlong = bytes.substr(0u, layout.chain_branch_);
    overlong.push_back('\x21');
    overlong.append(33u * 32u + 4u, '\0');
    overlong += bytes.substr(layout.parent_);
    EXPECT_NE(
        verify(blockchain::Type::Namecoin, blockchain::Type::Bitcoin, overlong),
        "");

    EXPECT_EQ(
        verify(blockchain::Type::Namecoin, blockchain::Type::Bitcoin, bytes.substr(0u, 80u)),
        "failed to decode parent generation transaction");
}
}  // namespace
}  // namespace lumvex::blockchain::style::txo

namespace lumvex::blockchain::style::txo
{
namespace
{
TEST_F(MergedMining, WithAProofOnlyTheParentsWorkCounts)
{
    const auto vectors =
        lumvex::test::LoadVectors("auxpow/namecoin_auxpow_headers.json");
    const auto plain = test::UnhexString(
        vectors["plain_header_19204"]["header_hex"].get<std::string>());
    const auto child = blockchain::block::Header{
        factory::BitcoinBlockHeader(crypto_, blockchain::Type::Namecoin, plain, {}),
        {}};
    ASSERT_TRUE(child.IsValid());
    // The header meets its own target.
    EXPECT_TRUE(child.Internal().AsTXO().CheckWork(crypto_, Auxpow::Blank()));

    const auto proofOver = [&](std::string parentBytes) {
        return Auxpow{
            util::pmr::construct<AuxpowPrivate>(
                util::alloc::Default{},
                blockchain::block::Header{
                    factory::BitcoinBlockHeader(
                        crypto_, blockchain::Type::Bitcoin, parentBytes, {}),
                    {}},
                blockchain::block::Hash{},
                ReadView{},
                blockchain::transaction::Hash{},
                ReadView{},
                merkle::Branch{},
                0u,
                merkle::Branch{},
                0u,
                util::alloc::Default{}),
            {}};
    };

    // A parent whose hash misses the child's target: the child's own work no
    // longer helps.
    auto missing = plain;
    missing[76] ^= 0x55;
    EXPECT_FALSE(
        child.Internal().AsTXO().CheckWork(crypto_, proofOver(missing)));
    // A parent whose hash meets it (the header itself) is enough.
    EXPECT_TRUE(child.Internal().AsTXO().CheckWork(crypto_, proofOver(plain)));
}
}  // namespace
}  // namespace lumvex::blockchain::style::txo
