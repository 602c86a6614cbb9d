#pragma once

// Product constants of the Tarnhold skin: everything that differs between
// products built from this code lives here.

#include <QString>
#include <cstdint>
#include <qrcodegen.hpp>
#include <set>
#include <vector>

namespace lumvex::blockchain::type
{
enum class Type : std::uint32_t;
}  // namespace lumvex::blockchain::type

namespace kestrio::common
{
auto app_name() noexcept -> QString;
auto app_title() noexcept -> QString;
auto app_domain() noexcept -> QString;
// The chains the block-chain chooser offers.
auto allowed_chains() noexcept -> std::set<lumvex::blockchain::type::Type>;
// The chain that carries payment-code notifications for the other chains,
// and on which a faucet payment is requested.
auto signal_chain() noexcept -> lumvex::blockchain::type::Type;
auto qr_code_type() noexcept -> qrcodegen::QrCode::Ecc;
auto additional_faucet_chains() noexcept
    -> std::vector<lumvex::blockchain::type::Type>;
}  // namespace kestrio::common
