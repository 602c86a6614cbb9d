#pragma once

// Contact replies whose records carry real claim data of a session.

#include <string>
#include <string_view>
#include <utility>

#include "FakeSession.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/base/web_of_trust/claim/Data.hpp"
#include "lumvex/protobuf/Contact.pb.h"
#include "lumvex/protobuf/ContactData.pb.h"
#include "lumvex/rpc/message/request/GetContact.hpp"
#include "lumvex/rpc/message/response/GetContact.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Data.internal.hpp"
#include "lumvex/v2/base/web_of_trust/imp/Factory.hpp"
#include "lumvex/v2/rpc/message/response/GetContactPrivate.hpp"

namespace lumvex::rpc::message::test
{
namespace wot = base::web_of_trust;

constexpr auto individual_ = static_cast<wot::claim::Type>(1);

// A contact record named name, with a profile whose scope is that name.
inline auto contact_record(
    const api::Session& api,
    const api::Factory& factory,
    std::string_view name) -> protobuf::Contact
{
    const auto id = factory.IdentifierFromRandom();
    auto data = lumvex::factory::claim_data(
        wot::Claimant{std::in_place_index<1>, id}, 6U, {});
    EXPECT_TRUE(data.SetScope(api, individual_, name));
    auto out = protobuf::Contact{};
    out.set_version(3U);
    out.set_id(id.AsBase58(api.Crypto()));
    out.set_label(std::string{name});
    data.Internal().Serialize(false, *out.mutable_contactdata());

    return out;
}

// A version-5 reply carrying the given records.
inline auto contact_reply(response::GetContactPrivate::ContactList&& records)
    -> response::GetContact
{
    const std::string_view ids[] = {
        "lv2Contact000000000000000000000000000000C"};

    return response::GetContact{
        response::make<response::GetContactPrivate>(
            {}, request::GetContact{0, ids, {}, 5U},
            ResponsePrivate::Immediate{
                {ImmediateResponse{0U, ResponseCode::success}}},
            std::move(records)),
        {}};
}
}  // namespace lumvex::rpc::message::test
