#include "lumvex/blockchain/Hash.hpp"

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "lumvex/base/Amount.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/merkle/Hash.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::blockchain
{
Hash::Hash() noexcept
    : base::Data()
    , base::Hash()
{
}

Hash::Hash(ReadView bytes) noexcept(false)
    : base::Data()
    , base::Hash(bytes)
{
}

Hash::Hash(const util::HexType&, std::string_view hex) noexcept(false)
    : Hash()
{
    if (false == DecodeHex(hex)) { throw std::runtime_error{"invalid hash"}; }
}

Hash::Hash(const Hash& rhs) noexcept = default;

Hash::Hash(Hash&& rhs) noexcept
    : base::Data()
    , base::Hash(rhs)
{
}

auto Hash::operator=(const Hash& rhs) noexcept -> Hash&
{
    base::Hash::operator=(rhs);

    return *this;
}

auto Hash::operator=(Hash&& rhs) noexcept -> Hash&
{
    base::Hash::operator=(rhs);

    return *this;
}

auto Hash::AsAmount() const noexcept(false) -> base::Amount
{
    return base::Amount::FromBytes(Bytes(), true);
}

Hash::~Hash() = default;

auto hash_to_number(const Hash& hash) noexcept -> std::string
{
    // The number's big-endian bytes are the hash's bytes in reverse.
    auto bytes = std::string{hash.Bytes()};
    std::reverse(bytes.begin(), bytes.end());

    return base::ByteArray{bytes}.AsHex();
}

auto number_to_hash(
    const util::HexType&,
    std::string_view hex,
    Writer&& out) noexcept -> bool
{
    try {
        const auto bytes = base::ByteArray{util::is_hex_, hex};
        const auto size = bytes.size();

        if (0u == size) { return false; }

        auto buf = out.Reserve(size);

        if (false == buf.IsValid(size)) { return false; }

        const auto view = bytes.Bytes();
        std::reverse_copy(
            view.begin(), view.end(), reinterpret_cast<char*>(buf.data()));

        return true;
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace lumvex::blockchain

// The members every kind of block-chain hash shares: each only forwards to
// blockchain::Hash, so that the kinds stay distinct types.
#define LUMVEX_BLOCKCHAIN_HASH_KIND(Kind)                                      \
    Kind::Hash::Hash() noexcept                                                \
        : base::Data()                                                         \
        , blockchain::Hash()                                                   \
    {                                                                          \
    }                                                                          \
    Kind::Hash::Hash(ReadView bytes) noexcept(false)                           \
        : base::Data()                                                         \
        , blockchain::Hash(bytes)                                              \
    {                                                                          \
    }                                                                          \
    Kind::Hash::Hash(const Hash& rhs) noexcept = default;                      \
    Kind::Hash::Hash(Hash&& rhs) noexcept                                      \
        : base::Data()                                                         \
        , blockchain::Hash(std::move(rhs))                                     \
    {                                                                          \
    }                                                                          \
    auto Kind::Hash::operator=(const Hash& rhs) noexcept->Hash&                \
    {                                                                          \
        blockchain::Hash::operator=(rhs);                                      \
        return *this;                                                          \
    }                                                                          \
    auto Kind::Hash::operator=(Hash&& rhs) noexcept->Hash&                     \
    {                                                                          \
        blockchain::Hash::operator=(std::move(rhs));                           \
        return *this;                                                          \
    }                                                                          \
    Kind::Hash::~Hash() = default;

namespace lumvex::blockchain
{
LUMVEX_BLOCKCHAIN_HASH_KIND(block)
LUMVEX_BLOCKCHAIN_HASH_KIND(merkle)
LUMVEX_BLOCKCHAIN_HASH_KIND(transaction)

#undef LUMVEX_BLOCKCHAIN_HASH_KIND
}  // namespace lumvex::blockchain

namespace lumvex::blockchain::block
{
auto Hash::Null() noexcept -> const Hash&
{
    static const auto null = Hash{};

    return null;
}
}  // namespace lumvex::blockchain::block

namespace lumvex::blockchain::transaction
{
Hash::Hash(const util::HexType& tag, std::string_view hex) noexcept(false)
    : base::Data()
    , blockchain::Hash(tag, hex)
{
}
}  // namespace lumvex::blockchain::transaction

auto std::hash<lumvex::blockchain::transaction::Hash>::operator()(
    const lumvex::blockchain::transaction::Hash& data) const noexcept
    -> std::size_t
{
    auto out = std::uint64_t{};
    std::memcpy(&out, data.data(), sizeof(out));

    return static_cast<std::size_t>(out);
}
