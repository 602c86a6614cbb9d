#include "lumvex/v2/base/contact/ContactPrivate.hpp"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Client.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/display/Maps.hpp"
#include "lumvex/protobuf/Contact.pb.h"
#include "lumvex/protobuf/ContactData.pb.h"
#include "lumvex/protobuf/ContactItemType.pb.h"
#include "lumvex/protobuf/ContactSectionName.pb.h"
#include "lumvex/protobuf/ContactItem.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lvx/common/String.internal.hpp"
#include "lumvex/v2/api/crypto/Encode.internal.hpp"
#include "lumvex/v2/base/contact/Factory.hpp"
#include "lumvex/v2/base/contact/Session.hpp"
#include "lumvex/v2/base/web_of_trust/imp/Factory.hpp"
#include "lumvex/base/web_of_trust/claim/Category.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Data.internal.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Item.internal.hpp"
#include "lumvex/base/web_of_trust/claim/Item.hpp"
#include "lumvex/base/web_of_trust/claim/Section.hpp"
#include "lumvex/v2/protobuf/syntax/check/ContactItem.hpp"

namespace lumvex::base
{
namespace
{
using web_of_trust::claim::Attribute;
using web_of_trust::claim::SectionType;
using ClaimType = web_of_trust::claim::Type;

constexpr auto contact_version_ = std::uint32_t{3};
constexpr auto contact_type_ = ClaimType{173};     // CITEMTYPE_CONTACT
constexpr auto refreshed_type_ = ClaimType{174};   // CITEMTYPE_REFRESHED
constexpr auto no_scope_type_ = ClaimType{180};    // CITEMTYPE_UNKNOWN
constexpr auto known_name_type_ = ClaimType{429};  // CITEMTYPE_TARNHOLD

auto system_strategy() noexcept -> util::alloc::Strategy
{
    return {util::alloc::System(), util::alloc::System()};
}

auto claimant_of(const Identifier& id) -> web_of_trust::Claimant
{
    return web_of_trust::Claimant{std::in_place_type<Identifier>, id};
}

auto empty_claims(const Identifier& id) -> web_of_trust::claim::Data
{
    auto alloc = system_strategy();

    return lumvex::factory::claim_data(
        claimant_of(id), web_of_trust::claim::DefaultVersion(), alloc);
}

template <typename Values>
auto join(const Values& values) -> std::string
{
    auto out = std::string{};

    for (const auto& value : values) {
        if (false == out.empty()) { out.append(","); }

        out.append(value);
    }

    return out;
}

auto new_contact_id(const api::session::Client& client) -> Identifier
{
    auto bytes = ByteArray{};

    // Only the random bytes are wanted, not their text.
    static_cast<void>(
        client.Crypto().Encode().InternalEncode().Nonce(32, bytes));

    if (32u != bytes.size()) {
        throw std::runtime_error{"unable to make a contact id"};
    }

    return client.Factory().IdentifierFromPreimage(bytes.Bytes());
}
}  // namespace

ContactPrivate::ContactPrivate(
    const api::session::Client& client,
    Identifier id,
    contact::Data data) noexcept(false)
    : client_(client)
    , id_(std::move(id))
    , lock_()
    , data_(std::move(data))
{
}

ContactPrivate::ContactPrivate(
    const api::session::Client& client,
    const protobuf::Contact& record) noexcept(false)
    : ContactPrivate(
          client,
          client.Factory().IdentifierFromBase58(record.id()),
          {})
{
    const auto& factory = client_.Factory();
    auto& data = data_;
    data.version_ = std::max(record.version(), contact_version_);
    data.revision_ = record.revision();
    data.label_ = record.label();
    data.parent_ = factory.IdentifierFromBase58(record.mergedto());

    for (const auto& merged : record.merged()) {
        data.merged_.emplace(factory.IdentifierFromBase58(merged));
    }

    if (record.has_contactdata()) {
        auto alloc = system_strategy();
        data.claims_.emplace(lumvex::factory::claim_data(
            client_, claimant_of(id_), record.contactdata(), alloc));
    } else {
        data.claims_.emplace(empty_claims(id_));
    }

    auto guard = lock();
    guard->InitNyms(client_);
}

ContactPrivate::ContactPrivate(
    const api::session::Client& client,
    std::string_view label) noexcept(false)
    : ContactPrivate(client, new_contact_id(client), {})
{
    data_.version_ = contact_version_;
    data_.revision_ = 1;
    data_.label_ = label;
    data_.claims_.emplace(empty_claims(id_));
}

auto ContactPrivate::add_claim(
    contact::Data& data,
    const std::shared_ptr<Item>& item) const noexcept -> bool
{
    if (false == static_cast<bool>(item)) {
        util::LogError()(LVX_LOC)("Null claim.").Flush();

        return false;
    }

    auto record = protobuf::ContactItem{};
    item->Internal().Serialize(record, true);
    const auto parent = protobuf::contact::ContactSectionVersion{
        item->Version(), web_of_trust::claim::translate(item->Section())};

    if (false == protobuf::check(
                     util::LogError(), record, protobuf::ClaimCheckType::WithId,
                     parent)) {
        util::LogError()(LVX_LOC)("Invalid claim.").Flush();

        return false;
    }

    add_verified_claim(data, *item);

    return true;
}

auto ContactPrivate::add_nym(
    contact::Data& data,
    const identity::Nym& nym,
    bool primary) const noexcept -> bool
{
    if (false == nym.IsValid()) { return false; }

    const auto contactType = merged_data(data)->Scope();
    const auto nymType = ExtractType(nym);
    const auto typed =
        (ClaimType{0} != contactType) && (no_scope_type_ != contactType);

    if (typed && (contactType != nymType)) {
        util::LogError()(LVX_LOC)("Wrong nym type.").Flush();

        return false;
    }

    const auto hadNyms = (false == data.nyms_.empty());
    const auto& id = nym.ID();
    data.nyms_.insert_or_assign(id, nym);

    if (primary || (false == hadNyms)) { data.primary_nym_ = id; }

    return add_nym_claim(data, id, hadNyms ? primary : true);
}

auto ContactPrivate::add_nym_claim(
    contact::Data& data,
    const identifier::Nym& id,
    bool primary) const noexcept -> bool
{
    try {
        static constexpr auto plain =
            std::array{Attribute::Active, Attribute::Local};
        static constexpr auto first =
            std::array{Attribute::Active, Attribute::Primary, Attribute::Local};
        const auto attributes = primary ? std::span<const Attribute>{first}
                                        : std::span<const Attribute>{plain};

        return add_claim(
            data, new_item(
                      SectionType::Relationship, contact_type_,
                      id.AsBase58(client_.Crypto()), {}, attributes));
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

template <typename Add>
auto ContactPrivate::add_value(std::string_view value, Add add) noexcept -> bool
{
    if (value.empty()) { return false; }

    auto guard = lock();
    auto& data = *guard;

    if (false == add(claims(data))) { return false; }

    ++data.revision_;
    data.cache_.reset();

    return true;
}

auto ContactPrivate::add_verified_claim(contact::Data& data, const Item& item)
    const noexcept -> void
{
    if (claims(data).AddItem(item)) {
        ++data.revision_;
        data.cache_.reset();
    }
}

auto ContactPrivate::AddEmail(
    std::string_view value,
    bool primary,
    bool active) noexcept -> bool
{
    return add_value(value, [&](ClaimData& claims) {
        return claims.AddEmail(client_, value, primary, active);
    });
}

auto ContactPrivate::AddNym(const identity::Nym& nym, bool primary) noexcept
    -> bool
{
    auto guard = lock();

    return add_nym(*guard, nym, primary);
}

auto ContactPrivate::AddNym(const identifier::Nym& id, bool primary) noexcept
    -> bool
{
    auto guard = lock();
    auto& data = *guard;

    if (data.nyms_.empty()) { primary = true; }

    if (primary) { data.primary_nym_ = id; }

    const auto ok = add_nym_claim(data, id, primary);

    if (ok) { ++data.revision_; }

    return ok;
}

auto ContactPrivate::AddPhoneNumber(
    std::string_view value,
    bool primary,
    bool active) noexcept -> bool
{
    return add_value(value, [&](ClaimData& claims) {
        return claims.AddPhoneNumber(client_, value, primary, active);
    });
}

auto ContactPrivate::AddSocialMediaProfile(
    std::string_view value,
    ClaimType type,
    bool primary,
    bool active) noexcept -> bool
{
    return add_value(value, [&](ClaimData& claims) {
        return claims.AddSocialMediaProfile(
            client_, value, type, primary, active);
    });
}

auto ContactPrivate::BestEmail() const noexcept -> std::string
{
    return std::string{merged_data()->BestEmail()};
}

auto ContactPrivate::BestPhoneNumber() const noexcept -> std::string
{
    return std::string{merged_data()->BestPhoneNumber()};
}

auto ContactPrivate::BestSocialMediaProfile(ClaimType type) const noexcept
    -> std::string
{
    return std::string{merged_data()->BestSocialMediaProfile(type)};
}

auto ContactPrivate::claims(contact::Data& data) const noexcept -> ClaimData&
{
    if (false == data.claims_.has_value()) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    return *data.claims_;
}

auto ContactPrivate::Data() const noexcept -> std::shared_ptr<const ClaimData>
{
    return merged_data();
}

auto ContactPrivate::EmailAddresses(bool active) const noexcept -> std::string
{
    return join(merged_data()->EmailAddresses(active));
}

auto ContactPrivate::handle() noexcept -> contact::Lock
{
    return lock();
}

auto ContactPrivate::ID() const noexcept -> const Identifier&
{
    return id_;
}

auto ContactPrivate::IsValid() const noexcept -> bool
{
    return true;
}

auto ContactPrivate::Label() const noexcept -> std::string
{
    return lock()->label_;
}

auto ContactPrivate::LastUpdated() const noexcept -> util::Time
{
    const auto value = [&]() -> std::string {
        auto guard = lock();
        const auto& category =
            claims(*guard).get(SectionType::Event, refreshed_type_);

        if (category.IsNull()) { return {}; }

        const auto& item = category.Primary();

        if (item.IsNull()) { return {}; }

        return std::string{item.Value()};
    }();

    if (value.empty()) { return {}; }

    // As std::stoll reads base 10: leading white space and a sign are taken,
    // trailing characters ignored.
    errno = 0;
    char* end = nullptr;
    const auto seconds = std::strtoll(value.c_str(), &end, 10);

    if ((end == value.c_str()) || (ERANGE == errno)) { return {}; }

    using namespace std::chrono;

    return util::Time{duration_cast<microseconds>(seconds * 1s)};
}

auto ContactPrivate::lock() const noexcept -> contact::Lock
{
    return {lock_, const_cast<contact::Data&>(data_)};
}

auto ContactPrivate::merge(
    const Identifier& lhsID,
    const Identifier& rhsID,
    contact::Data& lhs,
    contact::Data& rhs) noexcept -> void
{
    if (lhs.merged_.contains(rhsID) || rhs.merged_.contains(lhsID)) { return; }

    if (lhs.label_.empty()) { lhs.label_ = rhs.label_; }

    rhs.parent_ = lhsID;

    if (lhs.primary_nym_.empty()) { lhs.primary_nym_ = rhs.primary_nym_; }

    for (auto& [id, nym] : rhs.nyms_) { lhs.nyms_.try_emplace(id, nym); }

    rhs.nyms_.clear();
    lhs.merged_.merge(rhs.merged_);
    lhs.merged_.emplace(rhsID);
    rhs.merged_.clear();

    if (lhs.claims_.has_value() && rhs.claims_.has_value()) {
        lhs.claims_->Merge(*rhs.claims_);
    } else if (rhs.claims_.has_value()) {
        lhs.claims_.emplace(*rhs.claims_);
    }

    lhs.cache_.reset();
    rhs.cache_.reset();

    try {
        rhs.claims_.emplace(empty_claims(rhsID));
    } catch (const std::exception& e) {
        util::LogAbort()(LVX_LOC)(e.what()).Abort();
    }
}

auto ContactPrivate::merged_data() const noexcept
    -> std::shared_ptr<const ClaimData>
{
    auto guard = lock();

    return merged_data(*guard);
}

auto ContactPrivate::merged_data(contact::Data& data) const noexcept
    -> std::shared_ptr<const ClaimData>
{
    auto& own = claims(data);

    if (data.cache_) { return data.cache_; }

    try {
        auto cache = std::make_shared<ClaimData>(own, util::alloc::Default{});
        const auto& primary = data.primary_nym_;

        if (false == primary.empty()) {
            if (auto i = data.nyms_.find(primary); data.nyms_.end() != i) {
                if (const auto& nym = i->second; nym.IsValid()) {
                    cache->Merge(contact::nym_claims(nym));
                }
            }
        }

        for (const auto& [id, nym] : data.nyms_) {
            if (nym.IsValid() && (id != primary)) {
                cache->Merge(contact::nym_claims(nym));
            }
        }

        data.cache_ = std::move(cache);
    } catch (const std::exception& e) {
        util::LogAbort()(LVX_LOC)("assertion failure: ")(e.what()).Abort();
    }

    return data.cache_;
}

auto ContactPrivate::Name(std::ostream& out) const noexcept -> std::ostream&
{
    if (auto label = Label(); false == label.empty()) { return out << label; }

    const auto merged = merged_data();
    const auto& category =
        merged->get(SectionType::Identifier, known_name_type_);

    if (false == category.IsNull()) {
        if (const auto& best = category.Best(); false == best.IsNull()) {
            if (const auto value = best.Value(); false == value.empty()) {
                return out << value;
            }
        }
    }

    const auto ids = nyms(*merged, false);

    for (const auto& id : ids) {
        const auto nym = contact::wallet_nym(client_, id);

        if (false == nym.IsValid()) { continue; }

        if (const auto code = contact::nym_payment_code(nym); code.IsValid()) {
            return out << code.AsBase58();
        }
    }

    if (ids.empty()) { return out << "unknown"; }

    return out << ids.front().AsBase58(client_.Crypto());
}

auto ContactPrivate::new_item(
    SectionType section,
    ClaimType type,
    std::string_view value,
    std::string_view subtype,
    std::span<const Attribute> attributes) const noexcept(false)
    -> std::shared_ptr<Item>
{
    auto alloc = system_strategy();
    const auto version = web_of_trust::claim::DefaultVersion();
    auto claim = client_.Factory().Claim(
        claimant_of(id_), section, type, value, subtype, attributes, {}, {},
        version, alloc);
    auto item = std::make_shared<Item>(
        lumvex::factory::claim_item(std::move(claim), alloc));
    item->SetVersion(version);

    return item;
}

auto ContactPrivate::nyms(const ClaimData& claims, bool includeInactive)
    const noexcept -> std::vector<identifier::Nym>
{
    auto out = std::vector<identifier::Nym>{};
    const auto& category = claims.get(SectionType::Relationship, contact_type_);

    if (category.IsNull()) { return out; }

    const auto& primary = category.Primary().ID();
    const auto& factory = client_.Factory();

    for (const auto& item : category.All()) {
        if ((false == includeInactive) &&
            (false == item.HasAttribute(Attribute::Active))) {
            continue;
        }

        auto id = factory.NymIDFromBase58(item.Value());

        if (item.ID() == primary) {
            out.emplace(out.begin(), std::move(id));
        } else {
            out.emplace_back(std::move(id));
        }
    }

    return out;
}

auto ContactPrivate::Nyms(bool includeInactive) const noexcept
    -> std::vector<identifier::Nym>
{
    return nyms(*merged_data(), includeInactive);
}

auto ContactPrivate::operator+=(internal::Contact& other) noexcept
    -> internal::Contact&
{
    const auto& otherID = other.ID();

    if ((id_ == otherID) || id_.empty() || otherID.empty()) { return *this; }

    // Always the smaller id's lock first, whichever side merges.
    if (id_ < otherID) {
        auto mine = lock();
        auto theirs = other.handle();
        merge(id_, otherID, *mine, *theirs);
    } else {
        auto theirs = other.handle();
        auto mine = lock();
        merge(id_, otherID, *mine, *theirs);
    }

    return *this;
}

auto ContactPrivate::PhoneNumbers(bool active) const noexcept -> std::string
{
    return join(merged_data()->PhoneNumbers(active));
}

auto ContactPrivate::Print() const noexcept -> std::string
{
    auto out = std::stringstream{};
    const auto& crypto = client_.Crypto();
    auto guard = lock();
    auto& data = *guard;
    out << "Contact: " << id_.AsBase58(crypto) << ", version " << data.version_
        << "revision " << data.revision_ << '\n'
        << "Label: " << data.label_ << '\n';

    if (false == data.parent_.empty()) {
        out << "Merged to: " << data.parent_.AsBase58(crypto) << '\n';
    }

    if (false == data.merged_.empty()) {
        out << "Merged contacts:\n";

        for (const auto& id : data.merged_) {
            out << " * " << id.AsBase58(crypto) << '\n';
        }
    }

    if (false == data.nyms_.empty()) {
        out << "Contains nyms:\n";

        for (const auto& [id, nym] : data.nyms_) {
            out << " * " << id.AsBase58(crypto);

            if (id == data.primary_nym_) { out << " (primary)"; }

            out << '\n';
        }
    }

    out << merged_data(data)->Print() << '\n';

    return out.str();
}

auto ContactPrivate::RemoveNym(const identifier::Nym& id) noexcept -> bool
{
    auto guard = lock();
    auto& data = *guard;

    if (data.primary_nym_ == id) { data.primary_nym_ = {}; }

    return 0u < data.nyms_.erase(id);
}

auto ContactPrivate::Serialize(protobuf::Contact& output) const noexcept -> bool
{
    const auto& crypto = client_.Crypto();
    auto guard = lock();
    const auto& data = *guard;
    output.set_version(data.version_);
    output.set_id(id_.AsBase58(crypto));
    output.set_revision(data.revision_);
    output.set_label(data.label_);

    if (data.claims_.has_value()) {
        data.claims_->Internal().Serialize(
            false, *output.mutable_contactdata());
    }

    output.set_mergedto(
        data.parent_.empty() ? std::string{} : data.parent_.AsBase58(crypto));

    for (const auto& id : data.merged_) {
        output.add_merged(id.AsBase58(crypto));
    }

    return true;
}

auto ContactPrivate::SetLabel(std::string_view label) noexcept -> void
{
    auto ids = std::vector<identifier::Nym>{};
    const auto value = std::string{label};

    {
        auto guard = lock();
        auto& data = *guard;
        data.label_ = value;
        ++data.revision_;
        ids.reserve(data.nyms_.size());

        for (const auto& [id, nym] : data.nyms_) { ids.emplace_back(id); }
    }

    // The wallet may call back into this contact (Update when the alias
    // changes the nym), so its lock is released first.
    for (const auto& id : ids) { contact::set_nym_alias(client_, id, value); }
}

auto ContactPrivate::SocialMediaProfiles(ClaimType type, bool active)
    const noexcept -> std::string
{
    return join(merged_data()->SocialMediaProfiles(type, active));
}

auto ContactPrivate::SocialMediaProfileTypes() const noexcept
    -> std::set<ClaimType>
{
    try {
        return ClaimData::AllowedSocialMediaProfileTypes();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}

auto ContactPrivate::Type() const noexcept -> ClaimType
{
    auto guard = lock();

    return merged_data(*guard)->Scope();
}

auto ContactPrivate::Update(
    const identity::Nym& nym,
    contact::ChangedNyms& changed) noexcept -> bool
{
    if (false == nym.IsValid()) {
        util::LogError()(LVX_LOC)("invalid nym").Flush();

        return false;
    }

    auto ids = contact::nym_alternates(nym);
    ids.emplace(ids.begin(), nym.ID());

    try {
        auto guard = lock();
        auto& data = *guard;

        for (const auto& id : ids) {
            if (auto i = data.nyms_.find(id); data.nyms_.end() != i) {
                i->second = nym;
            } else if (add_nym(data, nym, false)) {
                changed.emplace(id);
            } else {
                util::LogError()(LVX_LOC)("failed to add nym to contact")
                    .Flush();

                return false;
            }
        }

        if (data.label_.empty()) { data.label_ = ExtractLabel(nym); }

        const auto now = std::chrono::time_point_cast<std::chrono::seconds>(
            std::chrono::system_clock::now());
        const auto value = std::to_string(now.time_since_epoch().count());
        static constexpr auto attributes =
            std::array{Attribute::Primary, Attribute::Active, Attribute::Local};

        return add_claim(
            data,
            new_item(
                SectionType::Event, refreshed_type_, value, {}, attributes));
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

ContactPrivate::~ContactPrivate() = default;
}  // namespace lumvex::base

namespace lumvex::factory
{
auto Contact(
    const api::session::Client& client,
    const protobuf::Contact& record) noexcept
    -> std::shared_ptr<base::internal::Contact>
{
    try {
        return std::make_shared<base::ContactPrivate>(client, record);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return base::internal::Contact::Null();
    }
}

auto Contact(
    const api::session::Client& client,
    std::string_view label) noexcept -> std::shared_ptr<base::internal::Contact>
{
    try {
        return std::make_shared<base::ContactPrivate>(client, label);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return base::internal::Contact::Null();
    }
}
}  // namespace lumvex::factory
