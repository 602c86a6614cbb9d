#include "kestrio/skins/tarnhold/skin/config.hpp"

namespace kestrio::common
{
namespace
{
using Chain = lumvex::blockchain::type::Type;

// Chain type numbers (lumvex::blockchain::type::Type).
constexpr auto litecoin_testnet4_ = Chain{8};
constexpr auto ethereum_sepolia_ = Chain{21};
constexpr auto bitcoin_testnet4_ = Chain{102};
constexpr auto zerog_galileo_ = Chain{104};
constexpr auto base_sepolia_ = Chain{107};
constexpr auto arbitrum_sepolia_ = Chain{109};
constexpr auto tron_nile_ = Chain{110};
constexpr auto bnbsmartchain_testnet_ = Chain{113};
constexpr auto bitcoincash_testnet4_ = Chain{17};
}  // namespace

auto app_name() noexcept -> QString
{
    return QString::fromUtf8("Tarnhold");
}

auto app_title() noexcept -> QString
{
    return QString::fromUtf8("Tarnhold");
}

auto app_domain() noexcept -> QString
{
    return QString::fromUtf8("tarnhold.app");
}

auto allowed_chains() noexcept -> std::set<lumvex::blockchain::type::Type>
{
    static const auto chains = std::set<Chain>{
        litecoin_testnet4_, ethereum_sepolia_,      bitcoin_testnet4_,
        zerog_galileo_,     base_sepolia_,          arbitrum_sepolia_,
        tron_nile_,         bnbsmartchain_testnet_,
    };

    return chains;
}

auto signal_chain() noexcept -> lumvex::blockchain::type::Type
{
    return bitcoincash_testnet4_;
}

auto qr_code_type() noexcept -> qrcodegen::QrCode::Ecc
{
    return qrcodegen::QrCode::Ecc::MEDIUM;
}

auto additional_faucet_chains() noexcept
    -> std::vector<lumvex::blockchain::type::Type>
{
    return {};
}
}  // namespace kestrio::common
