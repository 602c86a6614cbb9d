#pragma once

// What the verification tests share: a session, ids made from short texts,
// item records and items read from them, and a recording section and set
// that stand behind a party or a section under test.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/web_of_trust/verification/Item.hpp"
#include "lumvex/base/web_of_trust/verification/Types.hpp"
#include "lumvex/protobuf/VerificationItem.pb.h"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/v2/base/web_of_trust/Verification.internal.hpp"
#include "lumvex/v2/base/web_of_trust/verification/Data.internal.hpp"
#include "lumvex/v2/base/web_of_trust/verification/Item.internal.hpp"
#include "lumvex/v2/base/web_of_trust/imp/verification/Factory.hpp"
#include "lumvex/v2/base/web_of_trust/verification/Section.internal.hpp"
#include "FakeSession.hpp"

namespace lumvex::test::verification
{
namespace wot = base::web_of_trust;
using wot::Time;
using wot::verification::Type;
using Routines = wot::internal::Verification;

// Whole seconds since the epoch.
inline auto At(std::int64_t seconds) -> Time
{
    return Time{std::chrono::seconds{seconds}};
}

// Calls a section or set makes on its parent, in order.
struct Call
{
    std::string what_;
    std::string id_;

    auto operator==(const Call&) const -> bool = default;
};

// A blank set that records the sections' reports.
class RecordingData final : public wot::verification::internal::Data
{
public:
    std::vector<Call> calls_{};
    base::identifier::Nym nym_{};

    [[nodiscard]] auto NymID() const noexcept
        -> const base::identifier::Nym& final
    {
        return nym_;
    }
    auto Register(
        const wot::VerificationID& id,
        wot::verification::SectionType type) -> void final
    {
        calls_.push_back(
            {"register " + std::to_string(static_cast<int>(type)), id.AsHex()});
    }
    auto Unregister(const wot::VerificationID& id) noexcept -> void final
    {
        calls_.push_back({"unregister", id.AsHex()});
    }
    auto UpdateVersion(wot::VersionNumber version) noexcept -> void final
    {
        calls_.push_back({"version", std::to_string(version)});
    }

    RecordingData()
        : Data(util::alloc::System())
    {
    }
};

// A blank section that records the party's reports.
class RecordingSection final : public wot::verification::internal::Section
{
public:
    std::vector<Call> calls_{};

    auto Register(
        wot::verification::internal::Data&,
        const wot::VerificationID& id,
        const base::identifier::Nym&) -> void final
    {
        calls_.push_back({"register", id.AsHex()});
    }
    auto Unregister(
        wot::verification::internal::Data&,
        const wot::VerificationID& id) -> void final
    {
        calls_.push_back({"unregister", id.AsHex()});
    }
    auto UpdateVersion(
        wot::verification::internal::Data&,
        wot::VersionNumber version) -> void final
    {
        calls_.push_back({"version", std::to_string(version)});
    }

    RecordingSection()
        : Section(util::alloc::System())
    {
    }
};

struct Fixture : public ::testing::Test
{
    FakeSession session_{};
    util::alloc::Strategy alloc_{};

    auto api() const -> const api::Session& { return session_.Self(); }
    auto Factory() const -> const api::session::internal::Factory&
    {
        return session_.SessionFactory();
    }
    auto ID(std::string_view text) const -> base::Identifier
    {
        return Factory().IdentifierFromPreimage(text);
    }
    auto Nym(std::string_view text) const -> base::identifier::Nym
    {
        return Factory().NymIDFromPreimage(text);
    }
    // The item form of these fields, without id and signature.
    auto Record(
        std::string_view claim,
        Type value,
        Time start,
        Time end,
        std::vector<base::Identifier> superscedes = {},
        wot::VersionNumber version = 1) const -> protobuf::VerificationItem
    {
        return Routines::Serialize(
            ID(claim), version, value, start, end, superscedes);
    }
    // The item that record holds, made by verifier.
    auto Read(
        const base::identifier::Nym& verifier,
        const protobuf::VerificationItem& record) -> wot::verification::Item
    {
        return lumvex::factory::verification_item(
            api(), verifier, record, alloc_);
    }
    auto Read(
        std::string_view claim,
        Type value,
        std::int64_t start,
        std::int64_t end,
        std::string_view verifier = "verifier") -> wot::verification::Item
    {
        return Read(Nym(verifier), Record(claim, value, At(start), At(end)));
    }
};
}  // namespace lumvex::test::verification
