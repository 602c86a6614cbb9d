#include "lumvex/blockchain/filter/Hash.hpp"

namespace lumvex::blockchain::filter::gcs
{
auto Hash::Blank() noexcept -> const Hash&
{
    static const auto blank = Hash{};

    return blank;
}

Hash::Hash() noexcept = default;

Hash::Hash(std::string_view bytes) noexcept(false)
    : blockchain::Hash(bytes)
{
}

Hash::Hash(const Hash& rhs) noexcept = default;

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

auto Header::Blank() noexcept -> const Header&
{
    static const auto blank = Header{};

    return blank;
}

Header::Header() noexcept = default;

Header::Header(std::string_view bytes) noexcept(false)
    : base::Hash(bytes)
{
}

Header::Header(const Header& rhs) noexcept
    : base::Data(rhs)
    , base::Hash(rhs)
{
}

auto Header::operator=(const Header& rhs) noexcept -> Header&
{
    base::Hash::operator=(rhs);

    return *this;
}

auto Header::operator=(Header&& rhs) noexcept -> Header&
{
    base::Hash::operator=(std::move(rhs));

    return *this;
}

Header::~Header() = default;
}  // namespace lumvex::blockchain::filter::gcs
