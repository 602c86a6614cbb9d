// The session factory's verification forms over real nyms: the verifier is
// looked up in the session's wallet (or given), the verification is signed,
// and every rebuilding form gives back the same verification. Unknown
// verifiers, tampered records and bytes that are no record give the blank
// verification.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/base/web_of_trust/Verification.hpp"
#include "lumvex/base/web_of_trust/verification/Item.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/identity/Nym.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/protobuf/Verification.pb.h"
#include "lumvex/protobuf/VerificationItem.pb.h"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/api/session/Storage.internal.hpp"
#include "lumvex/v2/api/session/StoragePrivate.hpp"
#include "lumvex/v2/api/session/storage/Factory.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/v2/base/web_of_trust/Verification.internal.hpp"
#include "lumvex/v2/base/web_of_trust/verification/Item.internal.hpp"
#include "lumvex/v2/identity/Nym.internal.hpp"
#include "lumvex/v2/identity/nym/NymPrivate.hpp"
#include "test/zeromq/Fixture.hpp"
#include "tests/lumvex/v2/util/storage/driver/Helpers.hpp"

namespace lumvex::identity
{
namespace
{
namespace wot = base::web_of_trust;

using Verdict = wot::verification::Type;

const auto start_ = wot::Time{std::chrono::seconds{1700000000}};
const auto end_ = wot::Time{std::chrono::seconds{1800000000}};

class SessionVerifications : public network::zeromq::test::ContextFixture
{
protected:
    network::zeromq::Context zmq_{context_, util::alloc::System()};
    test::FakeSession session_{};
    std::optional<PasswordPrompt> reason_{};
    // The wallet finds nyms in the session's storage: LMDB in a temporary
    // folder.
    test::storage::Session files_{"lmdb"};
    std::shared_ptr<api::session::StoragePrivate> store_{};

    SessionVerifications()
    {
        session_.StartKeyServices(zmq_);
        reason_.emplace(session_.Prompt("test", "session verifications"));
        store_ = lumvex::factory::StorageAPI(
            session_.Context(), session_.ContextFactory(), files_.config_, 0,
            {});
        store_->InitBackup();
        store_->Start();
        store_->Upgrade();
        session_.UseStorage(store_.get());
    }
    ~SessionVerifications() override { session_.UseStorage(nullptr); }

    [[nodiscard]] auto api() const -> const api::Session&
    {
        return session_.Self();
    }
    [[nodiscard]] auto factory() const -> const api::session::internal::Factory&
    {
        return api().Internal().SessionFactory();
    }
    // A new nym; stored in the session's storage (and so known to its
    // wallet) when stored is set.
    [[nodiscard]] auto make(bool stored) -> identity::Nym
    {
        auto parameters = crypto::Parameters{
            crypto::ParameterType::secp256k1, CredentialType::Legacy,
            SourceType::PubKey};
        parameters.SetNymVersion(6);
        auto nym = lumvex::factory::nym(
            api(), parameters, Type::invalid, {}, *reason_, {});
        EXPECT_TRUE(nym);

        if (stored) {
            EXPECT_TRUE(nym->WriteCredentials());
            EXPECT_TRUE(api().Internal().Storage().Store(
                identity::Nym{nym}, "verifier"));
        }

        return identity::Nym{nym};
    }
    [[nodiscard]] static auto record(const wot::Verification& in)
        -> protobuf::Verification
    {
        auto out = protobuf::Verification{};
        in.Internal().Serialize(out);

        return out;
    }
    [[nodiscard]] static auto blank(const wot::Verification& in) -> bool
    {
        return in.Internal().IsNull();
    }
};

TEST_F(SessionVerifications, EveryFormBuildsTheSameVerification)
{
    const auto verifier = make(true);
    const auto claim = api().Factory().IdentifierFromRandom();
    const auto superseded = std::vector<wot::VerificationID>{
        api().Factory().IdentifierFromRandom()};

    const auto byID = factory().Verification(
        verifier.ID(), *reason_, claim, Verdict::Affirm, start_, end_,
        superseded, {});
    ASSERT_FALSE(blank(byID));
    EXPECT_EQ(byID.Verifier(), verifier.ID());
    const auto& item = byID.Item();
    EXPECT_EQ(item.Claim(), claim);
    EXPECT_EQ(item.Value(), Verdict::Affirm);
    EXPECT_EQ(item.Begin(), start_);
    EXPECT_EQ(item.End(), end_);
    ASSERT_EQ(item.Superscedes().size(), 1U);
    EXPECT_EQ(item.Superscedes()[0], superseded[0]);

    const auto byNym = factory().Verification(
        verifier, *reason_, claim, Verdict::Affirm, start_, end_, superseded,
        {});
    ASSERT_FALSE(blank(byNym));
    EXPECT_EQ(byNym.Internal().ID(), byID.Internal().ID())
        << "a nym and its id give the same verification";

    const auto serialized = record(byID);
    const auto bytes = serialized.SerializeAsString();
    const auto fromRecord = factory().Verification(serialized, {});
    const auto fromBytes = api().Factory().Verification(bytes, {});
    const auto fromItem =
        factory().Verification(verifier.ID(), serialized.item(), {});

    for (const auto* rebuilt : {&fromRecord, &fromBytes, &fromItem}) {
        ASSERT_FALSE(blank(*rebuilt));
        EXPECT_EQ(rebuilt->Internal().ID(), byID.Internal().ID());
        EXPECT_EQ(rebuilt->Verifier(), verifier.ID());
        EXPECT_EQ(record(*rebuilt).SerializeAsString(), bytes)
            << "a rebuilt verification writes the bytes it was read from";
    }
}

TEST_F(SessionVerifications, RefusedInputGivesTheBlankVerification)
{
    const auto verifier = make(true);
    const auto unknown = make(false);
    const auto other = make(true);
    const auto claim = api().Factory().IdentifierFromRandom();
    const auto good = record(factory().Verification(
        verifier, *reason_, claim, Verdict::Refute, start_, end_, {}, {}));
    ASSERT_TRUE(good.has_item());
    const auto tampered = [&] {
        auto out = good;
        out.mutable_item()->set_end(out.item().end() + 1);

        return out;
    }();
    const auto foreign = [&] {
        auto out = good;
        *out.mutable_verifier() = [&] {
            auto id = protobuf::Identifier{};
            other.ID().Internal().Serialize(id);

            return id;
        }();

        return out;
    }();
    const auto unsigned_ = [&] {
        auto out = good;
        out.mutable_item()->mutable_sig()->clear_signature();

        return out;
    }();
    const auto noVerifier = [&] {
        auto out = good;
        out.clear_verifier();

        return out;
    }();

    struct Case
    {
        std::string_view what_;
        std::function<wot::Verification()> make_;
    };
    const auto cases = std::vector<Case>{
        {"a verifier id the wallet does not hold",
         [&] {
             return factory().Verification(
                 unknown.ID(), *reason_, claim, Verdict::Affirm, start_, end_,
                 {}, {});
         }},
        {"the blank nym as verifier",
         [&] {
             return factory().Verification(
                 identity::Nym{}, *reason_, claim, Verdict::Affirm, start_,
                 end_, {}, {});
         }},
        {"a record whose verifier the wallet does not hold",
         [&] {
             auto out = good;
             *out.mutable_verifier() = [&] {
                 auto id = protobuf::Identifier{};
                 unknown.ID().Internal().Serialize(id);

                 return id;
             }();

             return factory().Verification(out, {});
         }},
        {"a record without a verifier",
         [&] { return factory().Verification(noVerifier, {}); }},
        {"a record naming another stored nym as verifier",
         [&] { return factory().Verification(foreign, {}); }},
        {"a record with a changed end time",
         [&] { return factory().Verification(tampered, {}); }},
        {"a record without signature bytes",
         [&] { return factory().Verification(unsigned_, {}); }},
        {"an item of a verifier the wallet does not hold",
         [&] { return factory().Verification(unknown.ID(), good.item(), {}); }},
        {"an item under another stored nym",
         [&] { return factory().Verification(other.ID(), good.item(), {}); }},
        {"an item with a changed end time",
         [&] {
             return factory().Verification(verifier.ID(), tampered.item(), {});
         }},
        {"empty bytes",
         [&] { return api().Factory().Verification(ReadView{}, {}); }},
        {"bytes that are no record",
         [&] {
             return api().Factory().Verification(
                 std::string_view{"\xff\xff\xff"}, {});
         }},
        {"the bytes of a tampered record",
         [&] {
             return api().Factory().Verification(
                 tampered.SerializeAsString(), {});
         }},
    };

    for (const auto& test : cases) {
        EXPECT_TRUE(blank(test.make_())) << test.what_;
    }

    EXPECT_FALSE(blank(factory().Verification(good, {})))
        << "the untouched record still builds";
}
}  // namespace
}  // namespace lumvex::identity
