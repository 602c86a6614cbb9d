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

namespace lumvex::blockchain::block
{
Hash::Hash() noexcept
    : base::Data()
    , blockchain::Hash()
{
}

Hash::Hash(ReadView bytes) noexcept(false)
    : base::Data()
    , blockchain::Hash(bytes)
{
}

Hash::Hash(const Hash& rhs) noexcept = default;

Hash::Hash(Hash&& rhs) noexcept
    : base::Data()
    , blockchain::Hash(std::move(rhs))
{
}

auto Hash::operator=(const Hash& rhs) noexcept -> Hash&
{
    blockchain::Hash::operator=(rhs);

    return *this;
}

auto Hash::operator=(Hash&& rhs) noexcept -> Hash&
{
    blockchain::Hash::operator=(std::move(rhs));

    return *this;
}

auto Hash::Null() noexcept -> const Hash&
{
    static const auto null = Hash{};

    return null;
}

Hash::~Hash() = default;
}  // namespace lumvex::blockchain::block

namespace lumvex::blockchain::transaction
{
Hash::Hash() noexcept
    : base::Data()
    , blockchain::Hash()
{
}

Hash::Hash(ReadView bytes) noexcept(false)
    : base::Data()
    , blockchain::Hash(bytes)
{
}

Hash::Hash(const util::HexType& tag, std::string_view hex) noexcept(false)
    : base::Data()
    , blockchain::Hash(tag, hex)
{
}

Hash::Hash(const Hash& rhs) noexcept = default;

Hash::Hash(Hash&& rhs) noexcept
    : base::Data()
    , blockchain::Hash(std::move(rhs))
{
}

auto Hash::operator=(const Hash& rhs) noexcept -> Hash&
{
    blockchain::Hash::operator=(rhs);

    return *this;
}

auto Hash::operator=(Hash&& rhs) noexcept -> Hash&
{
    blockchain::Hash::operator=(std::move(rhs));

    return *this;
}

Hash::~Hash() = default;
}  // namespace lumvex::blockchain::transaction

namespace lumvex::blockchain::merkle
{
Hash::Hash() noexcept
    : base::Data()
    , blockchain::Hash()
{
}

Hash::Hash(ReadView bytes) noexcept(false)
    : base::Data()
    , blockchain::Hash(bytes)
{
}

Hash::Hash(const Hash& rhs) noexcept = default;

Hash::Hash(Hash&& rhs) noexcept
    : base::Data()
    , blockchain::Hash(std::move(rhs))
{
}

auto Hash::operator=(const Hash& rhs) noexcept -> Hash&
{
    blockchain::Hash::operator=(rhs);

    return *this;
}

auto Hash::operator=(Hash&& rhs) noexcept -> Hash&
{
    blockchain::Hash::operator=(std::move(rhs));

    return *this;
}

Hash::~Hash() = default;
}  // namespace lumvex::blockchain::merkle

auto std::hash<lumvex::blockchain::transaction::Hash>::operator()(
    const lumvex::blockchain::transaction::Hash& data) const noexcept
    -> std::size_t
{
    auto out = std::uint64_t{};
    std::memcpy(&out, data.data(), sizeof(out));

    return static_cast<std::size_t>(out);
}
