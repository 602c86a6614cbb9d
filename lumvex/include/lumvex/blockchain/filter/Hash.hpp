#pragma once

// The 32-byte filter hash and filter header of BIP-157, held and compared
// in their stored byte order.

#include <string_view>

#include "lumvex/base/Hash.hpp"
#include "lumvex/blockchain/Hash.hpp"

namespace lumvex::blockchain::filter::gcs
{
// Double SHA-256 of a filter's native form.
class Hash : public blockchain::Hash
{
public:
    // One all-zero instance for the life of the process.
    static auto Blank() noexcept -> const Hash&;

    Hash() noexcept;
    // Throws std::out_of_range unless the view holds exactly 32 bytes.
    explicit Hash(std::string_view bytes) noexcept(false);
    Hash(const Hash& rhs) noexcept;
    auto operator=(const Hash& rhs) noexcept -> Hash&;
    auto operator=(Hash&& rhs) noexcept -> Hash&;

    ~Hash() override;
};

// Double SHA-256 of a filter hash followed by the previous filter header;
// the first block of a chain chains from 32 zero bytes.
class Header : virtual public base::Hash
{
public:
    // One all-zero instance for the life of the process.
    static auto Blank() noexcept -> const Header&;

    Header() noexcept;
    // Throws std::out_of_range unless the view holds exactly 32 bytes.
    explicit Header(std::string_view bytes) noexcept(false);
    Header(const Header& rhs) noexcept;
    auto operator=(const Header& rhs) noexcept -> Header&;
    auto operator=(Header&& rhs) noexcept -> Header&;

    ~Header() override;
};
}  // namespace lumvex::blockchain::filter::gcs
