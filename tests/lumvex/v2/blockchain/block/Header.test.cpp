#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lumvex/base/Amount.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/blockchain/Work.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/merkle/Hash.hpp"
#include "lumvex/blockchain/style/txo/Auxpow.hpp"
#include "lumvex/blockchain/style/txo/block/Header.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/block/Header.internal.hpp"
#include "test/CountingResource.hpp"

namespace lumvex::blockchain::block
{
namespace
{
auto hash_of(char first) -> block::Hash
{
    auto bytes = std::string(32u, '\0');
    bytes[0] = first;

    return block::Hash{bytes};
}

// A header that only knows its hash and its parent's.
class Linked final : public internal::Header
{
public:
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> internal::Header* final
    {
        return util::pmr::construct<Linked>(alloc, *this, alloc);
    }
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }
    [[nodiscard]] auto Hash() const noexcept -> const block::Hash& final
    {
        return hash_;
    }
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    [[nodiscard]] auto ParentHash() const noexcept -> const block::Hash& final
    {
        return parent_;
    }

    Linked(char hash, char parent, allocator_type alloc)
        : util::pmr::Allocated(alloc)
        , internal::Header(alloc)
        , hash_(hash_of(hash))
        , parent_(hash_of(parent))
    {
    }
    Linked(const Linked& rhs, allocator_type alloc)
        : util::pmr::Allocated(alloc)
        , internal::Header(rhs, alloc)
        , hash_(rhs.hash_)
        , parent_(rhs.parent_)
    {
    }

private:
    block::Hash hash_;
    block::Hash parent_;
};

auto linked(char hash, char parent, util::alloc::Default alloc = {}) -> Header
{
    return Header{
        util::pmr::construct<Linked>(alloc, hash, parent, alloc), alloc};
}

auto amount(std::string_view hex) -> base::Amount
{
    return base::Amount::FromBytes(
        base::ByteArray{util::is_hex_, hex}.Bytes(), false);
}

TEST(BlockHeader, DecodeDifficultyExpandsCompactTargets)
{
    struct Case
    {
        std::uint32_t nBits_;
        std::string_view target_;  // big-endian hex
    };
    const Case cases[] = {
        {0x1d00ffffu,
         "ffff0000000000000000000000000000000000000000000000000000"},
        // the sign bit is ignored
        {0x1d80ffffu,
         "ffff0000000000000000000000000000000000000000000000000000"},
        {0x03123456u, "123456"},
        {0x02123456u, "1234"},
        {0x01123456u, "12"},
        {0x00123456u, "00"},
        {0x04123456u, "12345600"},
        {0x207fffffu,
         "7fffff0000000000000000000000000000000000000000000000000000000000"},
        // beyond 320 bits: an error line and zero
        {0xff7fffffu, "00"},
    };

    for (const auto& [nBits, target] : cases) {
        EXPECT_EQ(decode_difficulty(nBits), amount(target))
            << std::hex << nBits;
    }
}

TEST(BlockHeader, BlankHeaderRefusesEverything)
{
    const auto header = Header{};
    const auto& imp = header.Internal();

    EXPECT_FALSE(header.IsValid());
    EXPECT_EQ(header.Height(), 0);
    EXPECT_EQ(header.Position(), Position{});
    EXPECT_EQ(header.Position().height_, -1);
    EXPECT_TRUE(header.Hash().IsNull());
    EXPECT_EQ(&header.ParentHash(), &header.Hash());
    EXPECT_EQ(header.Type(), type::Type::UnknownBlockchain);
    EXPECT_EQ(header.Timestamp(), Time{});
    EXPECT_TRUE(header.Work().IsNull());
    EXPECT_TRUE(header.Print().empty());
    EXPECT_EQ(imp.Target(), base::Amount{0});
    EXPECT_EQ(imp.LocalState(), internal::Header::Status::Unknown);
    EXPECT_EQ(imp.EffectiveState(), internal::Header::Status::Unknown);
    EXPECT_FALSE(imp.IsBlacklisted());
    EXPECT_FALSE(imp.IsDisconnected());

    for (const auto form :
         {Serialization::Native, Serialization::Protobuf,
          Serialization::Network}) {
        EXPECT_EQ(imp.SerializedSize(form), 0u);
    }

    const auto& txo = header.AsTXO();
    EXPECT_EQ(&txo, &style::txo::block::Header::Blank());
    EXPECT_EQ(txo.NBits(), 0u);
    EXPECT_EQ(txo.Version(), 0);
    EXPECT_TRUE(txo.MerkleRoot().IsNull());
    EXPECT_FALSE(txo.IsValid());

    const auto& blankTxo = style::txo::block::internal::Header::Blank();
    EXPECT_EQ(&imp.AsTXO(), &blankTxo);
    EXPECT_EQ(&blankTxo.AsTXO(), &blankTxo);
    EXPECT_EQ(&blankTxo.AsTXOPublic().Internal(), &blankTxo);
    EXPECT_EQ(blankTxo.Nonce(), 0u);
    EXPECT_FALSE(blankTxo.Auxpow().IsValid());
    EXPECT_EQ(&blankTxo.Auxpow(), &style::txo::Auxpow::Blank());
}

TEST(BlockHeader, MovedFromHandlesHoldABlankHeader)
{
    auto source = linked('b', 'a');
    auto target = Header{std::move(source)};

    EXPECT_TRUE(target.IsValid());
    EXPECT_FALSE(source.IsValid());
    EXPECT_EQ(target.Hash(), hash_of('b'));

    auto other = linked('c', 'b');
    other = std::move(target);  // same resource: the two are exchanged
    EXPECT_EQ(other.Hash(), hash_of('b'));
    EXPECT_EQ(target.Hash(), hash_of('c'));
}

TEST(BlockHeader, HandlesKeepTheirImplementationOnTheirOwnResource)
{
    auto resource = test::CountingResource{};

    {
        const auto original = linked('b', 'a');
        auto copy = Header{original, &resource};

        EXPECT_EQ(copy.get_allocator().resource(), &resource);
        EXPECT_EQ(copy.Internal().get_allocator().resource(), &resource);
        EXPECT_EQ(copy.Hash(), hash_of('b'));

        // Adopting an implementation from another resource copies it.
        auto adopted = linked('d', 'c', &resource);
        auto elsewhere = Header{std::move(adopted), {}};
        EXPECT_EQ(elsewhere.Hash(), hash_of('d'));

        auto onDefault = linked('e', 'd');
        onDefault.swap(copy);
        EXPECT_EQ(onDefault.Hash(), hash_of('b'));
        EXPECT_EQ(copy.Hash(), hash_of('e'));
        EXPECT_EQ(copy.Internal().get_allocator().resource(), &resource);

        onDefault = copy;
        EXPECT_EQ(onDefault.Hash(), hash_of('e'));
    }

    EXPECT_EQ(resource.live(), 0u);
    EXPECT_EQ(resource.mismatched_, 0u);
}

TEST(BlockHeader, AncestorIsTheLastKnownPositionThatIsTheFirstHeadersParent)
{
    const auto& log = util::LogTrace();
    const auto positions = std::vector<Position>{
        {10, hash_of('a')},
        {11, hash_of('p')},
        {12, hash_of('p')}};
    const auto headers = std::vector<Header>{[] {
        auto out = std::vector<Header>{};
        out.emplace_back(linked('x', 'p'));

        return out;
    }()};

    EXPECT_EQ(ancestor(log, positions, headers), Position(12, hash_of('p')));
    EXPECT_EQ(
        ancestor(log, std::span{positions}.first(1), headers), std::nullopt);
    EXPECT_EQ(ancestor(log, {}, headers), std::nullopt);
    EXPECT_EQ(ancestor(log, positions, {}), std::nullopt);
}

TEST(BlockHeader, ContiguousBatchesEndAtTheirLastHeader)
{
    const auto& log = util::LogTrace();
    const auto root = Position{100, hash_of('a')};
    auto chain = std::vector<Header>{};
    chain.emplace_back(linked('b', 'a'));
    chain.emplace_back(linked('c', 'b'));
    chain.emplace_back(linked('d', 'c'));
    auto broken = std::vector<Header>{};
    broken.emplace_back(linked('b', 'a'));
    broken.emplace_back(linked('c', 'z'));

    EXPECT_EQ(
        is_contiguous(log, root, std::span{chain}.first(1)),
        Position(101, hash_of('b')));
    EXPECT_EQ(is_contiguous(log, root, chain), Position(103, hash_of('d')));
    EXPECT_EQ(is_contiguous(log, root, broken), std::nullopt);
    EXPECT_EQ(
        is_contiguous(log, Position{100, hash_of('q')}, chain), std::nullopt);
}
}  // namespace
}  // namespace lumvex::blockchain::block
