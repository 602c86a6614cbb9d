#include "lumvex/v2/base/paymentcode/Notification.hpp"

#include <stdexcept>

#include "lumvex/v2/base/paymentcode/Secrets.hpp"

namespace lumvex::base::paymentcode
{
namespace
{
constexpr auto uncompressed_prefix_ = '\x04';
constexpr auto compressed_prefix_ = '\x02';
constexpr auto long_element_ = std::size_t{65};
constexpr auto padding_ = std::size_t{16};
constexpr auto first_half_ = std::size_t{32};

auto is_v1(Version version) noexcept -> bool
{
    return (1U == version) || (2U == version);
}

auto element_error(char name, std::size_t size) -> std::runtime_error
{
    return std::runtime_error{
        std::string{"Invalid element"} + name + " (" + std::to_string(size) +
        ") bytes"};
}
}  // namespace

auto NotificationElements(
    Version sender,
    ReadView locator,
    ReadView blinded,
    ReadView padding) noexcept(false) -> std::pair<std::string, std::string>
{
    (void)ExpectedPubkeySize(sender);

    if (locator_size_ != locator.size()) {
        throw std::runtime_error{"Failed to copy locator"};
    }

    if (is_v1(sender)) {
        if ((BinaryPreimage::size_ != blinded.size()) ||
            (padding_ != padding.size())) {
            throw std::runtime_error{"Invalid blinded payment code"};
        }

        auto F = uncompressed_prefix_ + std::string{locator};
        F.append(blinded.substr(0, first_half_));
        auto G =
            uncompressed_prefix_ + std::string{blinded.substr(first_half_)};
        G.append(padding);

        return {std::move(F), std::move(G)};
    }

    if (key_field_size_ != blinded.size()) {
        throw std::runtime_error{"Invalid blinded payment code"};
    }

    if (5U == sender) {
        return {std::string{locator}, std::string{blinded.substr(1)}};
    }

    return {compressed_prefix_ + std::string{locator}, std::string{blinded}};
}

auto BlindedFromElements(Version sender, ReadView F, ReadView G) noexcept(false)
    -> std::string
{
    if (is_v1(sender)) {
        if (long_element_ != F.size()) { throw element_error('F', F.size()); }

        if (long_element_ != G.size()) { throw element_error('G', G.size()); }

        auto out = std::string{F.substr(1 + locator_size_)};
        out.append(G.substr(1, BinaryPreimage::size_ - first_half_));

        return out;
    }

    if (key_field_size_ - 1U == G.size()) { return '\0' + std::string{G}; }

    if (key_field_size_ == G.size()) { return std::string{G}; }

    throw element_error('G', G.size());
}
}  // namespace lumvex::base::paymentcode
