// How a contact records the ways to pay it, payment codes and block-chain
// addresses held as claims, and which one to use on a chain.

#include <algorithm>
#include <array>
#include <exception>
#include <set>
#include <string>
#include <utility>

#include <boost/unordered/unordered_flat_map.hpp>

#include "lumvex/api/session/Client.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/display/Maps.hpp"
#include "lumvex/protobuf/ContactItemType.pb.h"
#include "lumvex/protobuf/ContactSectionName.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/base/contact/ContactPrivate.hpp"
#include "lumvex/v2/base/contact/Session.hpp"
#include "lumvex/base/web_of_trust/claim/Category.hpp"
#include "lumvex/base/web_of_trust/claim/Item.hpp"
#include "lumvex/base/web_of_trust/claim/Section.hpp"
#include "lumvex/v2/protobuf/syntax/ContactValidity.hpp"

namespace lumvex::base
{
namespace
{
using web_of_trust::claim::Attribute;
using web_of_trust::claim::SectionType;
using Style = lumvex::blockchain::crypto::AddressStyle;

// The subtype text of each address style; a style without a row is "0".
constexpr auto style_rows_ = std::array{
    std::pair{Style::P2PKH, std::string_view{"1"}},
    std::pair{Style::P2SH, std::string_view{"2"}},
    std::pair{Style::P2WPKH, std::string_view{"3"}},
    std::pair{Style::P2WSH, std::string_view{"4"}},
    std::pair{Style::P2TR, std::string_view{"5"}},
    std::pair{Style::Ethereum, std::string_view{"6"}},
};
static_assert(6u == style_rows_.size());

// Filled while the program starts, before any contact exists, and only read
// afterwards.
const auto string_to_style_ = [] {
    auto out = boost::unordered_flat_map<std::string_view, Style>{};

    for (const auto& [style, text] : style_rows_) { out.emplace(text, style); }

    return out;
}();

auto system_strategy() noexcept -> util::alloc::Strategy
{
    return {util::alloc::System(), util::alloc::System()};
}
}  // namespace

auto ContactPrivate::style_to_string(AddressStyle style) noexcept
    -> std::string_view
{
    for (const auto& [key, text] : style_rows_) {
        if (key == style) { return text; }
    }

    return "0";
}

auto ContactPrivate::translate_style(std::string_view text) noexcept
    -> AddressStyle
{
    if (auto i = string_to_style_.find(text); string_to_style_.end() != i) {
        return i->second;
    }

    return AddressStyle::Unknown;
}

auto ContactPrivate::AddBlockchainAddress(
    std::string_view address,
    Chain chain) noexcept -> bool
{
    const auto decoded = contact::decode_address(client_, address);

    if (decoded.data_.empty() || (AddressStyle::Unknown == decoded.style_) ||
        decoded.chains_.empty()) {
        util::LogError()(LVX_LOC)("Failed to decode address").Flush();

        return false;
    }

    if (false == decoded.chains_.contains(chain)) {
        util::LogError()(LVX_LOC)("Address is not valid for specified chain")
            .Flush();

        return false;
    }

    return AddBlockchainAddress(decoded.style_, chain, decoded.data_);
}

auto ContactPrivate::AddBlockchainAddress(
    const AddressStyle& style,
    Chain chain,
    const base::Data& bytes) noexcept -> bool
{
    static constexpr auto attributes =
        std::array{Attribute::Active, Attribute::Local};

    try {
        auto guard = lock();

        return add_claim(
            *guard, new_item(
                        SectionType::Address,
                        contract::UnitToClaim(
                            lumvex::blockchain::blockchain_to_unit(chain)),
                        bytes.AsHex(), style_to_string(style), attributes));
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto ContactPrivate::AddPaymentCode(
    const base::PaymentCode& code,
    bool primary,
    bool active) noexcept -> bool
{
    const auto unit = lumvex::blockchain::blockchain_to_unit(
        base::PaymentCode::ReferenceChain(code.Version()));

    return AddPaymentCode(code, primary, unit, active);
}

auto ContactPrivate::AddPaymentCode(
    const base::PaymentCode& code,
    bool primary,
    contract::unittype::UnitType unit,
    bool active) noexcept -> bool
{
    try {
        // Ascending, as a claim keeps them.
        auto attributes = std::vector<Attribute>{};

        if (active) { attributes.emplace_back(Attribute::Active); }

        if (primary) { attributes.emplace_back(Attribute::Primary); }

        attributes.emplace_back(Attribute::Local);
        const auto item = new_item(
            SectionType::Procedure, contract::UnitToClaim(unit),
            code.AsBase58(), {}, attributes);
        auto guard = lock();
        const auto ok = add_claim(*guard, item);

        if (false == ok) {
            util::LogError()(LVX_LOC)("Unable to add claim.").Flush();
        }

        return ok;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto ContactPrivate::AssociatedPaymentCodes(
    util::alloc::Strategy& alloc) const noexcept -> contact::PaymentCodes
{
    auto out = contact::PaymentCodes{alloc.result};
    const auto data = merged_data();

    for (const auto& id : nyms(*data, false)) {
        const auto nym = contact::wallet_nym(client_, id);

        if (false == nym.IsValid()) { continue; }

        if (auto code = contact::nym_payment_code(nym); code.IsValid()) {
            out.emplace(std::move(code));
        }
    }

    const auto& factory = client_.Factory();

    for (const auto& category : data->get(SectionType::Procedure).All()) {
        for (const auto& item : category.All()) {
            auto code = factory.PaymentCodeFromBase58(item.Value());

            if (code.IsValid()) { out.emplace(std::move(code)); }
        }
    }

    return out;
}

auto ContactPrivate::AssociatedPaymentCodes(
    Chain chain,
    util::alloc::Strategy& alloc) const noexcept -> contact::PaymentCodes
{
    auto out = contact::PaymentCodes{alloc.result};
    const auto data = merged_data();
    const auto sequence = payment_code_search_sequence(chain, alloc);
    const auto allowed = base::PaymentCode::AllowedVersions(chain);

    for (const auto& id : nyms(*data, false)) {
        const auto nym = contact::wallet_nym(client_, id);

        if (false == nym.IsValid()) { continue; }

        auto code = contact::nym_payment_code(nym);
        const auto version = std::uint32_t{code.Version()};

        if (allowed.end() !=
            std::find(allowed.begin(), allowed.end(), version)) {
            out.emplace(std::move(code));
        }
    }

    const auto& factory = client_.Factory();

    for (const auto unit : sequence) {
        const auto& category =
            data->get(SectionType::Procedure, contract::UnitToClaim(unit));

        for (const auto& item : category.All()) {
            auto code = factory.PaymentCodeFromBase58(item.Value());

            if (code.IsValid()) { out.emplace(std::move(code)); }
        }
    }

    return out;
}

auto ContactPrivate::BlockchainAddresses() const noexcept
    -> std::vector<contact::BlockchainAddress>
{
    auto out = std::vector<contact::BlockchainAddress>{};
    const auto data = merged_data();
    const auto version = data->Version();
    const auto& factory = client_.Factory();

    for (const auto& category : data->get(SectionType::Address).All()) {
        const auto type = category.Type();
        const auto allowed = protobuf::ValidContactItemType(
            {version, protobuf::CONTACTSECTION_CONTRACT},
            static_cast<protobuf::ContactItemType>(type));

        if (false == allowed) { continue; }

        const auto unit = web_of_trust::claim::ClaimToUnit(type);
        const auto chain = contract::unit_to_blockchain(unit);

        for (const auto& item : category.All()) {
            try {
                auto bytes = factory.DataFromHex(item.Value());

                if (bytes.empty()) { continue; }

                const auto style = translate_style(item.Subtype());

                if ((AddressStyle::Unknown == style) || (Chain{} == chain)) {
                    continue;
                }

                out.emplace_back(std::move(bytes), style, chain);
            } catch (...) {
            }
        }
    }

    return out;
}

auto ContactPrivate::FindPaymentMethod(
    Chain chain,
    util::alloc::Strategy& alloc) const noexcept -> contact::PaymentMethod
{
    const auto data = merged_data();

    for (const auto unit : payment_code_search_sequence(chain, alloc)) {
        auto code = data->BestPaymentCode(client_, unit, alloc);

        if (code.IsValid()) {
            return contact::PaymentMethod{
                std::in_place_index<2>, std::move(code)};
        }
    }

    const auto& category = data->get(
        SectionType::Address,
        contract::UnitToClaim(lumvex::blockchain::blockchain_to_unit(chain)));
    const auto& item = category.Best();

    if (item.IsNull()) { return {}; }

    return contact::PaymentMethod{std::in_place_index<1>, item.Value()};
}

auto ContactPrivate::payment_code_search_sequence(
    Chain chain,
    util::alloc::Strategy& alloc) const noexcept -> SearchSequence
{
    auto refs =
        std::set<Chain, std::less<>, std::pmr::polymorphic_allocator<Chain>>{
            alloc.work};

    for (const auto version : base::PaymentCode::AllowedVersions(chain)) {
        refs.emplace(base::PaymentCode::ReferenceChain(version));
    }

    refs.erase(chain);
    auto out = SearchSequence{alloc.result};
    out.reserve(refs.size() + 1u);
    out.emplace_back(lumvex::blockchain::blockchain_to_unit(chain));

    for (const auto ref : refs) {
        out.emplace_back(lumvex::blockchain::blockchain_to_unit(ref));
    }

    return out;
}
}  // namespace lumvex::base
