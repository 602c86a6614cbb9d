#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/api/Session.hpp"
#include "lumvex/blockchain/Block.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/block/Block.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/block/Parser.hpp"
#include "lumvex/v2/blockchain/style/txo/block/bitcoin/Block.factory.hpp"
#include "lumvex/v2/blockchain/style/txo/block/bitcoin/pkt/Block.hpp"
#include "test/Vectors.hpp"

namespace lumvex::blockchain::style::txo::variation::pkt
{
namespace
{
using style::txo::block::Parser;

auto compact(std::uint64_t value) -> std::string
{
    auto out = std::string{};
    const auto size = network::blockchain::txo::CompactSize{value};
    out.resize(size.Size());
    EXPECT_TRUE(size.Encode(Writer{WriteBuffer{out.data(), out.size()}}));

    return out;
}

struct Entry {
    int type_;
    std::string data_;
};

auto section(const std::vector<Entry>& entries) -> std::string
{
    auto out = std::string{};

    for (const auto& [type, data] : entries) {
        out += static_cast<char>(type);
        out += compact(data.size());
        out += data;
    }

    return out;
}

// PKT block 277647 as that project stores it: an 8-byte prefix, then the
// block, whose 80-byte header is followed by 5,227 bytes of proofs in that
// project's own framing and then the transaction count (213) and the
// transactions.
class PktBlocks : public ::testing::Test
{
protected:
    static constexpr auto proof_end_ = std::size_t{5307};

    lumvex::test::FakeSession session_{};
    const api::Session& api_{session_.Self()};
    const api::Crypto& crypto_{api_.Crypto()};
    const std::string file_{lumvex::test::ReadDataFile("pkt/277647.withpcp.dat")};
    const std::string block_{file_.substr(8u)};
    const std::string header_{block_.substr(0u, 80u)};
    const std::string proofs_{block_.substr(80u, proof_end_ - 80u)};
    // The transaction count and the transactions.
    const std::string body_{block_.substr(proof_end_)};

    auto construct(Type chain, std::string_view bytes) -> blockchain::Block
    {
        return factory::BitcoinBlock(api_, chain, bytes, {});
    }

    auto serialize(const blockchain::Block& block) -> std::string
    {
        auto out = std::string{};
        EXPECT_TRUE(block.Serialize(api_, util::writer(out)));

        return out;
    }

    // What a parse logs at error level when bytes are refused.
    auto refusal(std::string_view bytes) -> std::string
    {
        const auto hash = Parser::GetBlockHash(
            crypto_, Type::Bitcoin, header_ + body_, {});
        testing::internal::CaptureStderr();
        const auto checked =
            Parser::Check(crypto_, Type::PKT, hash, bytes, {});
        const auto built = construct(Type::PKT, bytes);
        const auto written = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(hash.IsNull());
        EXPECT_FALSE(checked);
        EXPECT_FALSE(built.IsValid());

        return written;
    }
};

TEST_F(PktBlocks, ProofsBetweenHeaderAndCountAreKeptAndWrittenBack)
{
    ASSERT_EQ(file_.size(), 154458u);
    ASSERT_EQ(static_cast<unsigned char>(body_.front()), 213u);

    // The same header and transactions without proofs, as a plain
    // Bitcoin-family block: the ids the PKT parse must give.
    const auto plain = construct(Type::Bitcoin, header_ + body_);
    ASSERT_TRUE(plain.IsValid());
    ASSERT_EQ(plain.Internal().size(), 213u);

    struct Case {
        const char* name_;
        std::vector<Entry> entries_;
    };
    const auto cases = std::vector<Case>{
        {"the end entry alone", {{0, ""}}},
        {"one-, three- and five-byte lengths",
         {{1, "abc"}, {2, std::string(300u, 'p')}, {9, std::string(0x10000u, 'q')},
          {0, ""}}},
        {"empty entries and data in the end entry",
         {{3, ""}, {255, ""}, {0, "end"}}},
        {"the block's own proofs carried as one entry", {{1, proofs_}, {0, ""}}},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(test.name_);
        const auto proofs = section(test.entries_);
        const auto bytes = header_ + proofs + body_;
        EXPECT_TRUE(Parser::Check(crypto_, Type::PKT, plain.ID(), bytes, {}));
        const auto block = construct(Type::PKT, bytes);
        ASSERT_TRUE(block.IsValid());
        const auto* imp = dynamic_cast<const Block*>(&block.Internal());
        ASSERT_NE(imp, nullptr);

        EXPECT_EQ(block.ID(), plain.ID());
        EXPECT_EQ(serialize(block), bytes);
        // The bytes between the header and the count are the section.
        EXPECT_EQ(imp->CalculateSize(), bytes.size());
        EXPECT_EQ(imp->CalculateSize() - header_.size() - body_.size(), proofs.size());
        EXPECT_EQ(Block::SectionSize(imp->Proofs()), proofs.size());
        ASSERT_EQ(imp->Proofs().size(), test.entries_.size());

        for (auto i = std::size_t{0}; i < test.entries_.size(); ++i) {
            const auto& [type, data] = imp->Proofs()[i];
            EXPECT_EQ(std::to_integer<int>(type), test.entries_[i].type_);
            EXPECT_EQ(std::string_view{data}, test.entries_[i].data_);
        }

        ASSERT_EQ(imp->size(), plain.Internal().size());

        for (auto i = std::size_t{0}; i < imp->size(); ++i) {
            EXPECT_EQ(imp->get()[i].ID(), plain.Internal().get()[i].ID());
            EXPECT_EQ(imp->get()[i].Hash(), plain.Internal().get()[i].Hash());
        }

        // A copy on another memory resource keeps the proofs.
        auto arena = std::pmr::monotonic_buffer_resource{};
        const auto copy = blockchain::Block{block, &arena};
        EXPECT_EQ(serialize(copy), bytes);

        // Reading the header with its count passes over the proofs.
        auto view = ReadView{bytes};
        auto header = blockchain::block::Header{};
        EXPECT_TRUE(Parser::DecodeHeader(crypto_, Type::PKT, true, view, header, {}));
        EXPECT_EQ(header.Hash(), plain.ID());
        EXPECT_EQ(view, ReadView{body_}.substr(1u));
        EXPECT_EQ(Parser::GetBlockHash(crypto_, Type::PKT, bytes, {}), plain.ID());

        // The same bytes on the test network.
        EXPECT_TRUE(construct(Type::PKT_testnet, bytes).IsValid());
    }
}

TEST_F(PktBlocks, CutOrUndecodableProofsAreRefusedWithTheirField)
{
    const auto huge = std::string{"\xff\x00\x00\x00\x00\x01\x00\x00\x00", 9u};

    struct Case {
        const char* name_;
        std::string after_header_;
        std::string_view logged_;
    };
    const auto cases = std::vector<Case>{
        {"no proofs at all", "", "as entries, input too short: proof type;"},
        {"input ends after a type", "\x01",
         "as entries, failed to decode: proof size;"},
        {"input ends inside a length", "\x01\xfd\x2c",
         "as entries, failed to decode: proof size;"},
        {"input ends inside the data",
         "\x01\x05"
         "abc",
         "as entries, input too short: proof;"},
        {"a length of 2^32 with three bytes", "\x02" + huge + "xyz",
         "as entries, input too short: proof;"},
        {"input ends after an entry that is not the last", section({{1, "ab"}}),
         "as entries, input too short: proof type;"},
        {"an empty end entry ends the input", std::string{"\x00\x00", 2u},
         "as entries, input too short: proof;"},
        {"the end entry's data ends the input", std::string{"\x00\x02zz", 4u},
         "as entries, failed to decode transaction count;"},
        // Written back in one byte, it would make other bytes.
        {"a length of 3 in three bytes",
         std::string{
             "\x01\xfd\x03\x00"
             "abc"
             "\x00\x00",
             9u} +
             body_,
         "as entries, failed to decode: proof size;"},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(test.name_);
        const auto written = refusal(header_ + test.after_header_);
        EXPECT_NE(written.find(test.logged_), std::string::npos) << written;
        EXPECT_NE(written.find("PKT failed to locate transactions"), std::string::npos)
            << written;
    }
}

TEST_F(PktBlocks, EveryBlockHoldsAGenerationTransaction)
{
    // A header over no transactions (its merkle root is the null hash, the
    // root of an empty list), proofs, and a count of 0.
    auto header = header_;
    header.replace(36u, 32u, std::string(32u, '\0'));
    const auto none = compact(0u);

    for (const auto& proofs :
         {section({{0, ""}}), section({{1, "ab"}, {0, "c"}})}) {
        const auto bytes = header + proofs + none;
        const auto hash = Parser::GetBlockHash(crypto_, Type::PKT, bytes, {});
        ASSERT_FALSE(hash.IsNull());

        testing::internal::CaptureStderr();
        EXPECT_FALSE(Parser::Check(crypto_, Type::PKT, hash, bytes, {}));
        EXPECT_FALSE(construct(Type::PKT, bytes).IsValid());
        const auto written = testing::internal::GetCapturedStderr();
        EXPECT_NE(
            written.find("PKT block holds no generation transaction"),
            std::string::npos)
            << written;

        // Reading the header with its count passes over the proofs and
        // takes the count of 0.
        auto view = ReadView{bytes};
        auto decoded = blockchain::block::Header{};
        EXPECT_TRUE(
            Parser::DecodeHeader(crypto_, Type::PKT, true, view, decoded, {}));
        EXPECT_EQ(decoded.Hash(), hash);
        EXPECT_TRUE(view.empty());
    }
}

TEST_F(PktBlocks, TheRealBlockRoundTripsInTheAnnouncementsFraming)
{
    // Its section: a 4-byte word, the length of the trailing bytes (440),
    // four announcements of 1,024 bytes each followed by a CompactSize
    // length and that many bytes (106, 119, 333 and 119), then the 440
    // trailing bytes.
    ASSERT_EQ(proofs_.substr(4u, 4u), std::string("\xb8\x01\x00\x00", 4u));
    ASSERT_EQ(proofs_.size(), 8u + 4u * 1024u + 107u + 120u + 336u + 120u + 440u);

    const auto plain = construct(Type::Bitcoin, header_ + body_);
    ASSERT_TRUE(plain.IsValid());

    for (const auto chain : {Type::PKT, Type::PKT_testnet}) {
        SCOPED_TRACE(static_cast<int>(chain));
        EXPECT_TRUE(Parser::Check(crypto_, chain, plain.ID(), block_, {}));
        const auto block = construct(chain, block_);
        ASSERT_TRUE(block.IsValid());
        const auto* imp = dynamic_cast<const Block*>(&block.Internal());
        ASSERT_NE(imp, nullptr);

        EXPECT_EQ(imp->ProofFraming(), Block::Framing::announcements);
        EXPECT_EQ(imp->SectionBytes(), ReadView{proofs_});
        EXPECT_TRUE(imp->Proofs().empty());
        EXPECT_EQ(block.ID(), plain.ID());
        EXPECT_EQ(serialize(block), block_);
        EXPECT_EQ(imp->CalculateSize(), block_.size());
        // The bytes between the header and the count are the section.
        EXPECT_EQ(
            imp->CalculateSize() - header_.size() - body_.size(), proofs_.size());
        ASSERT_EQ(imp->size(), 213u);

        for (auto i = std::size_t{0}; i < imp->size(); ++i) {
            EXPECT_EQ(imp->get()[i].ID(), plain.Internal().get()[i].ID());
        }

        auto arena = std::pmr::monotonic_buffer_resource{};
        const auto copy = blockchain::Block{block, &arena};
        EXPECT_EQ(serialize(copy), block_);

        auto view = ReadView{block_};
        auto header = blockchain::block::Header{};
        EXPECT_TRUE(Parser::DecodeHeader(crypto_, chain, true, view, header, {}));
        EXPECT_EQ(header.Hash(), plain.ID());
        EXPECT_EQ(view, ReadView{body_}.substr(1u));
    }

    // The section's content is carried, not read: other bytes in an
    // announcement make a block all the same, written back as they came.
    auto other = block_;
    other[80u + 8u + 500u] ^= 0x5a;
    const auto carried = construct(Type::PKT, other);
    ASSERT_TRUE(carried.IsValid());
    EXPECT_EQ(serialize(carried), other);
}

TEST_F(PktBlocks, SectionsThatFitNeitherFramingAreRefused)
{
    const auto tamper = [&](std::size_t at, std::string_view bytes) {
        auto out = block_;
        out.replace(at, bytes.size(), bytes);

        return out;
    };
    // Where the second announcement's content length sits.
    const auto second = std::size_t{80u + 8u + 1024u + 107u + 1024u};
    ASSERT_EQ(static_cast<unsigned char>(block_[second]), 0x77u);

    // The bytes after a section that reads are checked for a transaction
    // count and the start of a generation transaction.
    constexpr auto none = std::string_view{"no generation transaction follows"};

    struct Case {
        const char* name_;
        std::string bytes_;
        std::string_view entries_;
        std::string_view announcements_;
    };
    const auto cases = std::vector<Case>{
        {"the file with its prefix", file_, "input too short: proof", none},
        {"trailing bytes one longer", tamper(84u, std::string("\xb9\x01", 2u)),
         none, none},
        {"trailing bytes one shorter", tamper(84u, std::string("\xb7\x01", 2u)),
         none, none},
        {"a content length one longer", tamper(second, "\x78"), none, none},
        {"a content length past the end",
         tamper(second, "\xfe\xff\xff\xff\x7f"), none,
         "input too short: announcement content"},
        {"cut inside the last announcement", block_.substr(0u, 80u + 4000u),
         none, "input too short: announcement"},
        {"cut inside the trailing bytes", block_.substr(0u, proof_end_ - 1u),
         none, "input too short: trailing proof"},
        {"without its proofs", header_ + body_, none, none},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(test.name_);
        const auto written = refusal(test.bytes_);
        const auto expected =
            std::string{"PKT proof section fits neither framing: as entries, "}
                .append(test.entries_)
                .append("; as announcements, ")
                .append(test.announcements_)
                .append("\n");
        EXPECT_NE(written.find(expected), std::string::npos) << written;
        EXPECT_NE(
            written.find("PKT failed to locate transactions"),
            std::string::npos)
            << written;
    }
}
}  // namespace
}  // namespace lumvex::blockchain::style::txo::variation::pkt
