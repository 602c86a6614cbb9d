#include "lumvex/blockchain/crypto/Key.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "lumvex/util/Expects.hpp"
#include "lumvex/v2/crypto/provider/Functions.hpp"

namespace lumvex::blockchain::crypto
{
namespace
{
constexpr auto suffix_ = std::size_t{5};
}  // namespace

Key::Key(
    const base::identifier::Account& account,
    crypto::Subchain subchain,
    std::uint32_t index,
    allocator_type alloc) noexcept
    : account_(account, alloc)
    , subchain_(subchain)
    , index_(index)
{
}

Key::Key(allocator_type alloc) noexcept
    : account_(alloc)
    , subchain_(crypto::Subchain::Invalid)
    , index_(0)
{
}

Key::Key(const Key& rhs, allocator_type alloc) noexcept
    : Key(rhs.account_, rhs.subchain_, rhs.index_, alloc)
{
}

Key::Key(Key&& rhs) noexcept
    : account_(std::move(rhs.account_))
    , subchain_(rhs.subchain_)
    , index_(rhs.index_)
{
}

Key::Key(Key&& rhs, allocator_type alloc) noexcept
    : account_(std::move(rhs.account_), alloc)
    , subchain_(rhs.subchain_)
    , index_(rhs.index_)
{
}

auto Key::operator=(const Key& rhs) noexcept -> Key&
{
    if (this != std::addressof(rhs)) {
        account_ = rhs.account_;
        subchain_ = rhs.subchain_;
        index_ = rhs.index_;
    }

    return *this;
}

auto Key::operator=(Key&& rhs) noexcept -> Key&
{
    if (this != std::addressof(rhs)) {
        account_ = std::move(rhs.account_);
        subchain_ = rhs.subchain_;
        index_ = rhs.index_;
    }

    return *this;
}

auto Key::Account() const noexcept -> const base::identifier::Account&
{
    return account_;
}

auto Key::Blank() noexcept -> const Key&
{
    static const auto blank = Key{};

    return blank;
}

auto Key::Deserialize(std::string_view bytes, allocator_type alloc) noexcept
    -> Key
{
    auto out = Key{alloc};

    if (bytes.size() < suffix_) { return out; }

    const auto split = bytes.size() - suffix_;

    if (0u < split) { out.account_.Assign(bytes.substr(0, split)); }

    out.subchain_ = static_cast<crypto::Subchain>(bytes[split]);
    out.index_ = 0;

    for (auto i = 0u; i < 4u; ++i) {
        out.index_ |=
            std::uint32_t{static_cast<unsigned char>(bytes[split + 1u + i])}
            << (8u * i);
    }

    return out;
}

auto Key::get_allocator() const noexcept -> allocator_type
{
    return account_.get_allocator();
}

auto Key::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Key::Hash() const noexcept -> std::uint64_t
{
    const auto bytes = Serialize();

    return lumvex::crypto::provider::siphash_2_4(
        lumvex::crypto::provider::blank_siphash_key(), bytes.Bytes());
}

auto Key::Index() const noexcept -> std::uint32_t
{
    return index_;
}

auto Key::Print(const api::Crypto& crypto) const noexcept -> std::string
{
    auto out = account_.AsBase58(crypto);
    out.append(" / ");
    out.append(print(subchain_));
    out.append(" / ");
    out.append(std::to_string(index_));

    return out;
}

auto Key::Serialize(util::alloc::Default alloc) const noexcept
    -> base::ByteArray
{
    const auto id = account_.Bytes();
    // Identifier hashes are at most 64 bytes: the form is built on the stack
    // and copied once into its array.
    auto buffer = std::array<char, 64u + suffix_>{};
    util::Expects(id.size() <= 64u);
    const auto size = id.size() + suffix_;
    auto* out = std::copy_n(id.data(), size - suffix_, buffer.data());
    *out++ = static_cast<char>(subchain_);

    for (auto i = 0u; i < 4u; ++i) {
        *out++ = static_cast<char>((index_ >> (8u * i)) & 0xffu);
    }

    return base::ByteArray{std::string_view{buffer.data(), size}, alloc};
}

auto Key::Subchain() const noexcept -> crypto::Subchain
{
    return subchain_;
}

Key::~Key() = default;

auto operator==(const Key& lhs, const Key& rhs) noexcept -> bool
{
    return (lhs.Account().Bytes() == rhs.Account().Bytes()) &&
           (lhs.Subchain() == rhs.Subchain()) && (lhs.Index() == rhs.Index());
}

auto operator<=>(const Key& lhs, const Key& rhs) noexcept
    -> std::strong_ordering
{
    if (const auto id = lhs.Account().Bytes().compare(rhs.Account().Bytes());
        0 != id) {
        return (id < 0) ? std::strong_ordering::less
                        : std::strong_ordering::greater;
    }

    if (lhs.Subchain() != rhs.Subchain()) {
        return static_cast<std::uint8_t>(lhs.Subchain()) <=>
               static_cast<std::uint8_t>(rhs.Subchain());
    }

    return lhs.Index() <=> rhs.Index();
}
}  // namespace lumvex::blockchain::crypto

auto std::hash<lumvex::blockchain::crypto::Key>::operator()(
    const lumvex::blockchain::crypto::Key& key) const noexcept -> std::size_t
{
    return static_cast<std::size_t>(key.Hash());
}
