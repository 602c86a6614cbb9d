#pragma once

// What the contact tests share: a client session over the one session fake,
// and contact records written by hand, field by field, so that what a
// contact reads from a record does not come from the code under test.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/base/Contact.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/protobuf/Contact.pb.h"
#include "lumvex/protobuf/ContactData.pb.h"
#include "lumvex/protobuf/ContactItem.pb.h"
#include "lumvex/protobuf/ContactSection.pb.h"
#include "lumvex/v2/base/contact/Contact.internal.hpp"
#include "lumvex/v2/base/contact/ContactPrivate.hpp"
#include "lumvex/v2/base/contact/Factory.hpp"
#include "lumvex/v2/base/contact/Session.hpp"
#include "lumvex/v2/base/web_of_trust/imp/Factory.hpp"

#define LUMVEX_TEST_FAKE_CLIENT
#include "FakeSession.hpp"

namespace lumvex::test::contact
{
// Record numbers of the sections and claim types the tests write.
inline constexpr auto address_ = protobuf::CONTACTSECTION_ADDRESS;
inline constexpr auto identifier_ = protobuf::CONTACTSECTION_IDENTIFIER;
inline constexpr auto communication_ = protobuf::CONTACTSECTION_COMMUNICATION;
inline constexpr auto relationship_ = protobuf::CONTACTSECTION_RELATIONSHIP;
inline constexpr auto event_ = protobuf::CONTACTSECTION_EVENT;
inline constexpr auto procedure_ = protobuf::CONTACTSECTION_PROCEDURE;

struct ItemRow
{
    std::uint32_t type_{};
    std::string value_{};
    std::vector<protobuf::ContactItemAttribute> attributes_{};
    std::string subtype_{};
};

struct SectionRow
{
    protobuf::ContactSectionName name_{};
    std::vector<ItemRow> items_{};
};

// A ContactData record of version 6 with the sections and items given, in
// that order; items carry no id, as a stored contact writes them.
inline auto contact_data(const std::vector<SectionRow>& sections)
    -> protobuf::ContactData
{
    auto out = protobuf::ContactData{};
    out.set_version(6);

    for (const auto& section : sections) {
        auto& s = *out.add_section();
        s.set_version(6);
        s.set_name(section.name_);

        for (const auto& item : section.items_) {
            auto& i = *s.add_item();
            i.set_version(6);
            i.set_type(static_cast<protobuf::ContactItemType>(item.type_));
            i.set_value(item.value_);
            i.set_start(0);
            i.set_end(0);

            for (const auto a : item.attributes_) { i.add_attribute(a); }

            if (false == item.subtype_.empty()) {
                i.set_subtype(item.subtype_);
            }
        }
    }

    return out;
}

inline constexpr auto active_ = protobuf::CITEMATTR_ACTIVE;
inline constexpr auto primary_ = protobuf::CITEMATTR_PRIMARY;
inline constexpr auto local_ = protobuf::CITEMATTR_LOCAL;

// The session wallet as contacts reach it: the nyms a test gave it, and
// the aliases filed, in order. OnAlias runs for every alias filed, with no
// lock of the wallet held.
class TestWallet final : public base::contact::Wallet
{
public:
    std::function<void(const base::identifier::Nym&, std::string_view)>
        on_alias_{};

    [[nodiscard]] auto Nym(
        const api::session::Client&,
        const base::identifier::Nym& id) const noexcept -> identity::Nym final
    {
        auto lock = std::lock_guard{lock_};

        if (auto i = nyms_.find(id); nyms_.end() != i) { return i->second; }

        return {};
    }
    auto SetNymAlias(
        const api::session::Client&,
        const base::identifier::Nym& id,
        std::string_view alias) const noexcept -> bool final
    {
        {
            auto lock = std::lock_guard{lock_};
            aliases_.emplace_back(id, alias);
        }

        if (on_alias_) { on_alias_(id, alias); }

        return true;
    }

    auto Add(const identity::Nym& nym) -> void
    {
        auto lock = std::lock_guard{lock_};
        nyms_.insert_or_assign(nym.ID(), nym);
    }
    [[nodiscard]] auto Aliases() const
        -> std::vector<std::pair<base::identifier::Nym, std::string>>
    {
        auto lock = std::lock_guard{lock_};

        return aliases_;
    }
    auto ClearAliases() -> void
    {
        auto lock = std::lock_guard{lock_};
        aliases_.clear();
    }

private:
    mutable std::mutex lock_{};  // guards nyms_ and aliases_
    std::map<base::identifier::Nym, identity::Nym> nyms_{};
    mutable std::vector<std::pair<base::identifier::Nym, std::string>>
        aliases_{};
};

class Contacts : public ::testing::Test
{
protected:
    FakeClient client_{};
    TestWallet wallet_{};

    Contacts() { base::contact::install_wallet(&wallet_); }
    ~Contacts() override { base::contact::install_wallet(nullptr); }

    // A nym without keys whose claims have scope type (none when 0) with
    // name, and whose id source has code when it is valid.
    [[nodiscard]] auto nym(
        std::string_view name,
        base::web_of_trust::claim::Type scope = {},
        const base::PaymentCode& code = base::PaymentCode::Null()) -> FakeNym
    {
        auto out = FakeNym{client_.Session(), name, {}};
        auto alloc = util::alloc::Strategy{};
        auto claims = lumvex::factory::claim_data(
            base::web_of_trust::Claimant{out.ID()}, 6, alloc);

        if (base::web_of_trust::claim::Type{} != scope) {
            EXPECT_TRUE(claims.SetScope(api(), scope, name));
        }

        out.SetClaims(std::move(claims));

        if (code.IsValid()) { out.SetPaymentCode(code); }

        return out;
    }

    [[nodiscard]] auto api() const noexcept -> const api::session::Client&
    {
        return client_.AsClientPublic();
    }
    [[nodiscard]] auto text(const base::Identifier& id) const -> std::string
    {
        return id.AsBase58(api().Crypto());
    }
    [[nodiscard]] auto random_nym() const -> base::identifier::Nym
    {
        return api().Factory().NymIDFromRandom();
    }
    [[nodiscard]] auto random_id() const -> base::Identifier
    {
        return api().Factory().IdentifierFromRandom();
    }
    // A stored contact with that version and claims; label "stored",
    // revision 5.
    [[nodiscard]] auto record(
        const base::Identifier& id,
        std::uint32_t version,
        const std::vector<SectionRow>& sections) const -> protobuf::Contact
    {
        auto out = protobuf::Contact{};
        out.set_version(version);
        out.set_id(text(id));
        out.set_revision(5);
        out.set_label("stored");
        *out.mutable_contactdata() = contact_data(sections);
        out.set_mergedto("");

        return out;
    }
    [[nodiscard]] auto load(const protobuf::Contact& record) const
        -> std::shared_ptr<base::internal::Contact>
    {
        return lumvex::factory::Contact(api(), record);
    }
    [[nodiscard]] auto load(const std::vector<SectionRow>& sections) const
        -> std::shared_ptr<base::internal::Contact>
    {
        return load(record(random_id(), 3, sections));
    }
    [[nodiscard]] auto make(std::string_view label) const
        -> std::shared_ptr<base::internal::Contact>
    {
        return lumvex::factory::Contact(api(), label);
    }
    [[nodiscard]] static auto stored(const base::internal::Contact& contact)
        -> protobuf::Contact
    {
        auto out = protobuf::Contact{};
        EXPECT_TRUE(contact.Serialize(out));

        return out;
    }
};
}  // namespace lumvex::test::contact
