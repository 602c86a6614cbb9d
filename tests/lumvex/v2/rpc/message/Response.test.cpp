#include "lumvex/rpc/message/Response.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lumvex/base/Amount.hpp"
#include "lumvex/contract/UnitType.hpp"
#include "lumvex/display/Definition.hpp"
#include "lumvex/protobuf/Contact.pb.h"
#include "lumvex/protobuf/DisplayDefinition.pb.h"
#include "lumvex/protobuf/RPCGetDisplayScales.pb.h"
#include "lumvex/protobuf/RPCResponse.pb.h"
#include "lumvex/protobuf/RPCResult.pb.h"
#include "lumvex/protobuf/RPCResults.pb.h"
#include "lumvex/rpc/message/HumanReadable.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCResponse.hpp"
#include "lumvex/v2/rpc/message/Activity.factory.hpp"
#include "lumvex/v2/rpc/message/Response.factory.hpp"
#include "lumvex/v2/rpc/message/Result.factory.hpp"
#include "lumvex/v2/rpc/message/Result.internal.hpp"
#include "lumvex/v2/rpc/message/response/GetContactPrivate.hpp"
#include "lumvex/v2/rpc/message/response/GetDisplayScalesPrivate.hpp"
#include "lumvex/v2/rpc/message/response/Private.hpp"
#include "test/CountingResource.hpp"

namespace lumvex::rpc::message
{
namespace
{
using namespace std::literals;

constexpr auto nym_a_ = "lv2Nym0000000000000000000000000000000000A"sv;
constexpr auto nym_b_ = "lv2Nym0000000000000000000000000000000000B"sv;
constexpr auto id_1_ = "lv2Id00000000000000000000000000000000001"sv;
constexpr auto id_2_ = "lv2Id00000000000000000000000000000000002"sv;
constexpr auto unit_ = "lv2Unit000000000000000000000000000000000U"sv;
constexpr auto account_ = "lv2Account000000000000000000000000000000A"sv;
constexpr auto contact_ = "lv2Contact000000000000000000000000000000C"sv;
constexpr auto task_ = "lv2Task00000000000000000000000000000000T"sv;

using Immediate = ResponsePrivate::Immediate;
using Queued = ResponsePrivate::Queued;
using Strings = ResponsePrivate::Strings;

auto success(ResponseIndex index = 0U) -> Immediate
{
    return Immediate{{ImmediateResponse{index, ResponseCode::success}}};
}

auto contact(std::string_view id, std::string_view label) -> protobuf::Contact
{
    auto out = protobuf::Contact{};
    out.set_version(3U);
    out.set_id(std::string{id});
    out.set_label(std::string{label});

    return out;
}

auto contacts() -> response::GetContactPrivate::ContactList
{
    auto out = response::GetContactPrivate::ContactList{};
    out.emplace_back(contact(contact_, "Alice"));
    out.emplace_back(contact(id_1_, "Bob"));

    return out;
}

// Five scales: BTC, mBTC, bits, μBTC and satoshi; shown in 0, counted in 4.
auto btc() -> const display::Definition&
{
    return display::GetDefinition(contract::unittype::UnitType::Btc);
}

auto ids() -> Strings
{
    return Strings{Strings::value_type{id_1_}, Strings::value_type{id_2_}};
}

// A response to each typed request that has a typed response, as the
// processor answers it.
auto all_typed(VersionNumber version) -> std::vector<Response>
{
    namespace q = request;
    namespace r = response;
    using response::make;
    const std::string_view nyms[] = {nym_b_, nym_a_};
    const std::string_view items[] = {id_1_};
    const std::string_view to[] = {contact_};
    const auto messages =
        std::vector<HumanReadable>{HumanReadable{nym_a_, to, "hi"sv, 1U}};
    const auto alloc = util::alloc::Default{};
    auto out = std::vector<Response>{};
    const auto add = [&](auto imp) { out.emplace_back(std::move(imp), alloc); };

    add(make<r::AddContactPrivate>(
        alloc, q::AddContact{0, "label"sv, ""sv, nym_a_, version}, success(),
        ids()));
    add(make<r::ListAccountsPrivate>(
        alloc, q::ListAccounts{0, nym_a_, ""sv, unit_, nyms, version},
        success(), ids()));
    add(make<r::ListActiveBlockchainsPrivate>(
        alloc, q::ListActiveBlockchains{0, nyms, version}, success(), ids()));
    add(make<r::ListAvailableBlockchainsPrivate>(
        alloc, q::ListAvailableBlockchains{0, {}, version}, success(), ids()));
    add(make<r::ListContactsPrivate>(
        alloc, q::ListContacts{0, nyms, version}, success(), ids()));
    add(make<r::ListNymsPrivate>(
        alloc, q::ListNyms{0, nyms, version}, success(), ids()));
    {
        const auto request = q::SendMessage{0, messages, nyms, version};
        auto strategy = util::alloc::Strategy{};
        const Outcome outcomes[] = {ResponseCode::success};
        auto results = ResponsePrivate::ResultList{};
        results.emplace_back(
            factory::RPCResult(request, 0U, outcomes, strategy));
        add(make<r::SendMessagePrivate>(alloc, request, std::move(results)));
    }
    add(make<r::SendPaymentPrivate>(
        alloc,
        q::SendPayment{
            0, account_, "1BoatSLRHtKNngkdXEeobR76b53LETtpyT"sv,
            base::Amount{150}, contact_, "memo"sv, nyms, version},
        Immediate{}, Queued{QueuedResponse{0U, task_}}));
    add(make<r::StartBlockchainPrivate>(
        alloc, q::StartBlockchain{0, items, nyms, version}, success()));
    add(make<r::StopBlockchainPrivate>(
        alloc, q::StopBlockchain{0, items, nyms, version}, success()));
    {
        auto strategy = util::alloc::Strategy{};
        const auto balance = q::GetAccountBalance{0, items, nyms, version};
        auto data = r::GetAccountBalancePrivate::List{};
        data.emplace_back(factory::ActivityAccountData(
            balance, account_, "savings"sv, unit_, nym_a_, nym_b_, "1.00"sv,
            "2.00"sv, base::Amount{100}, base::Amount{200},
            base::activity::AccountType::Blockchain, strategy));
        add(make<r::GetAccountBalancePrivate>(
            alloc, balance, success(), std::move(data)));
        const auto activity = q::GetAccountActivity{0, items, nyms, version};
        auto events = r::GetAccountActivityPrivate::List{};
        events.emplace_back(factory::ActivityAccountEvent(
            activity, account_,
            base::activity::AccountEventType::IncomingBlockchain, contact_,
            id_2_, "1.50"sv, "0.25"sv, base::Amount{150}, base::Amount{25},
            util::Time{std::chrono::seconds{2}}, "memo"sv, id_1_,
            base::activity::PaymentWorkflowState::Completed, strategy));
        add(make<r::GetAccountActivityPrivate>(
            alloc, activity, success(), std::move(events)));
        const auto contacts = q::GetContactActivity{0, items, nyms, version};
        auto contactEvents = r::GetContactActivityPrivate::List{};
        contactEvents.emplace_back(factory::ActivityContactEvent(
            contacts, contact_,
            base::activity::ContactEventType::IncomingMessage,
            util::Time{std::chrono::seconds{3}}, "hi"sv, strategy));
        add(make<r::GetContactActivityPrivate>(
            alloc, contacts, success(), std::move(contactEvents)));
    }
    add(make<r::AmountToStringPrivate>(
        alloc, q::AmountToString{0, "150"sv, unit_, 2U, version}, success(),
        "1.50"sv));
    add(make<r::StringToAmountPrivate>(
        alloc, q::StringToAmount{0, "1.5"sv, unit_, 0U, version}, success(),
        "\x00\x01\x02"sv));
    add(make<r::GetContactPrivate>(
        alloc, q::GetContact{0, to, nyms, version}, success(), contacts()));
    add(make<r::GetDisplayScalesPrivate>(
        alloc, q::GetDisplayScales{0, unit_, version}, success(), unit_,
        btc()));

    return out;
}

auto record(const Response& in) -> protobuf::RPCResponse
{
    auto out = protobuf::RPCResponse{};
    EXPECT_TRUE(in.Serialize(out));

    return out;
}

auto bytes(const Response& in) -> std::string
{
    return record(in).SerializeAsString();
}

TEST(RPCResponse, EveryTypedResponseAtVersionFivePassesTheCheckAndRoundTrips)
{
    auto resource = test::CountingResource{};

    {
        auto alloc = util::alloc::Strategy{&resource, {}};

        for (const auto& response : all_typed(5U)) {
            SCOPED_TRACE(print(response.Type()));
            const auto in = record(response);

            EXPECT_TRUE(
                protobuf::check<protobuf::RPCResponse>(util::LogError(), in));
            EXPECT_EQ(in.status_size(), 0);
            EXPECT_EQ(in.task_size(), 0);
            EXPECT_EQ(in.results_size(), 1);

            const auto out =
                factory::RPCResponse(in.SerializeAsString(), alloc);

            EXPECT_EQ(out.Type(), response.Type());
            EXPECT_EQ(out.Cookie(), response.Cookie());
            EXPECT_EQ(out.get_allocator().resource(), &resource);
            EXPECT_EQ(bytes(out), bytes(response));
        }
    }

    EXPECT_EQ(resource.live(), 0U);
}

TEST(RPCResponse, TypedViewsAreHandlesOnTheSameImplementation)
{
    const auto responses = all_typed(5U);
    const auto& nyms = responses.at(5);
    const auto& payment = responses.at(7);
    ASSERT_EQ(nyms.Type(), CommandType::list_nyms);

    EXPECT_EQ(&nyms.AsListNyms().Internal(), &nyms.Internal());
    EXPECT_EQ(nyms.AsListNyms().Identifiers().size(), 2U);
    EXPECT_EQ(&payment.AsSendPayment().Internal(), &payment.Internal());
    // Another kind: the blank of the asked kind.
    EXPECT_EQ(nyms.AsSendPayment().Type(), CommandType::send_payment);
    EXPECT_EQ(nyms.AsSendPayment().Version(), 0U);
    EXPECT_EQ(payment.AsListNyms().Session(), -1);

    const auto copy = response::ListNyms{nyms.AsListNyms()};
    EXPECT_NE(&copy.Internal(), &nyms.Internal());
    EXPECT_EQ(bytes(copy), bytes(nyms));
}

TEST(RPCResponse, AmountConversionsCarryTheirValue)
{
    const auto responses = all_typed(5U);
    const auto& text = responses.at(13);
    const auto& bytes = responses.at(14);
    ASSERT_EQ(text.Type(), CommandType::amount_to_string);
    ASSERT_EQ(bytes.Type(), CommandType::string_to_amount);

    EXPECT_EQ(text.AsAmountToString().FormattedAmount(), "1.50"sv);
    EXPECT_EQ(bytes.AsStringToAmount().Bytes(), "\x00\x01\x02"sv);
    EXPECT_TRUE(text.AsStringToAmount().Bytes().empty());
    EXPECT_EQ(record(text).string_value(), "1.50");
    EXPECT_EQ(record(bytes).byte_value(), "\x00\x01\x02"s);

    // An empty value is still written.
    const auto blank = response::StringToAmount{};
    auto out = protobuf::RPCResponse{};
    ASSERT_TRUE(blank.Serialize(out));
    EXPECT_TRUE(out.has_byte_value());
    EXPECT_TRUE(out.byte_value().empty());
}

TEST(RPCResponse, ActivityRepliesCarryTheirRecords)
{
    const auto responses = all_typed(5U);
    const auto& balance = responses.at(10);
    const auto& activity = responses.at(11);
    const auto& contacts = responses.at(12);
    ASSERT_EQ(balance.Type(), CommandType::get_account_balance);
    ASSERT_EQ(activity.Type(), CommandType::get_account_activity);
    ASSERT_EQ(contacts.Type(), CommandType::get_contact_activity);

    EXPECT_EQ(balance.AsGetAccountBalance().Balances().size(), 1U);
    EXPECT_EQ(activity.AsGetAccountActivity().AccountEvents().size(), 1U);
    EXPECT_EQ(contacts.AsGetContactActivity().ContactEvents().size(), 1U);
    EXPECT_TRUE(balance.AsGetAccountActivity().AccountEvents().empty());
    EXPECT_EQ(record(balance).balance_size(), 1);
    EXPECT_EQ(record(activity).accountevent_size(), 1);
    EXPECT_EQ(record(contacts).contactevent_size(), 1);

    // A record that cannot be written makes the reply unwritable.
    auto events = response::GetAccountActivityPrivate::List{};
    events.emplace_back(base::activity::AccountEvent{});
    const auto broken = Response{
        response::make<response::GetAccountActivityPrivate>(
            {},
            request::GetAccountActivity{
                0,
                std::vector<std::string_view>{id_1_},
                {},
                5U},
            success(), std::move(events)),
        {}};
    auto out = protobuf::RPCResponse{};

    EXPECT_FALSE(broken.Serialize(out));
    EXPECT_EQ(out.accountevent_size(), 1);
    EXPECT_TRUE(broken.Print().empty());
}

TEST(RPCResponse, ContactRepliesCarryTheirRecordsAsJson)
{
    const auto responses = all_typed(5U);
    const auto& reply = responses.at(15);
    ASSERT_EQ(reply.Type(), CommandType::get_contact);
    const auto& typed = reply.AsGetContact();
    EXPECT_EQ(&typed.Internal(), &reply.Internal());

    // One JSON text per record, in record order.
    const auto json = typed.ContactJson();
    ASSERT_EQ(json.size(), 2U);
    EXPECT_NE(json[0].find(contact_), std::string_view::npos);
    EXPECT_NE(json[0].find("Alice"), std::string_view::npos);
    EXPECT_NE(json[1].find(id_1_), std::string_view::npos);
    EXPECT_NE(json[1].find("Bob"), std::string_view::npos);

    const auto out = record(reply);
    ASSERT_EQ(out.contact_size(), 2);
    EXPECT_EQ(out.contact(0).id(), contact_);
    EXPECT_EQ(out.contact(1).label(), "Bob");

    // A copy on another resource has texts of its own.
    auto resource = test::CountingResource{};
    {
        const auto copy = response::GetContact{typed, &resource};
        const auto copied = copy.ContactJson();
        ASSERT_EQ(copied.size(), 2U);
        EXPECT_EQ(copied[1], json[1]);
        EXPECT_NE(copied[1].data(), json[1].data());
        EXPECT_EQ(bytes(copy), bytes(reply));
    }
    EXPECT_EQ(resource.live(), 0U);

    // Other kinds and the blank carry none.
    EXPECT_TRUE(responses.at(0).AsGetContact().ContactJson().empty());
    EXPECT_TRUE(response::GetContact{}.ContactJson().empty());
}

TEST(RPCResponse, DisplayScalesViewTheirOwnDefinition)
{
    const auto responses = all_typed(5U);
    const auto& reply = responses.at(16);
    ASSERT_EQ(reply.Type(), CommandType::get_display_scales);
    const auto& definition = btc();
    ASSERT_EQ(definition.ScaleCount(), 5U);

    const auto expect_scales = [&](const response::GetDisplayScales& in) {
        const auto scales = in.DisplayScales();
        ASSERT_EQ(scales.size(), 5U);

        for (auto i = std::uint32_t{0}; i < 5U; ++i) {
            EXPECT_EQ(scales[i].index_, i);
            EXPECT_EQ(scales[i].name_, definition.ScaleName(i));
            // The names view the response's own copy of the definition.
            EXPECT_EQ(
                scales[i].name_.data(),
                in.DisplayDefinition().ScaleName(i).data());
            EXPECT_NE(scales[i].name_.data(), definition.ScaleName(i).data());
        }

        EXPECT_EQ(in.AtomicScale(), 4U);
        EXPECT_EQ(in.DefaultScale(), 0U);
    };
    expect_scales(reply.AsGetDisplayScales());

    // One entry, version 1, with the unit and the whole definition.
    const auto out = record(reply);
    ASSERT_EQ(out.displayscales_size(), 1);
    const auto& entry = out.displayscales(0);
    EXPECT_EQ(entry.version(), 1U);
    EXPECT_EQ(entry.unit_definition(), unit_);
    EXPECT_EQ(
        entry.definition().SerializeAsString(),
        definition.Internal().Serialize().SerializeAsString());

    // A copy outlives the response it was made from.
    auto copy = std::optional<response::GetDisplayScales>{};
    {
        const auto original = Response{reply};
        copy.emplace(original.AsGetDisplayScales());
    }
    expect_scales(*copy);

    // Read back from bytes, and from a record with a second entry: only the
    // first counts, and one entry is written.
    auto twice = out;
    auto& second = *twice.add_displayscales();
    second.set_version(1U);
    second.set_unit_definition(std::string{id_2_});
    auto strategy = util::alloc::Strategy{};

    for (const auto& in : {out, twice}) {
        const auto read =
            factory::RPCResponse(in.SerializeAsString(), strategy);
        ASSERT_EQ(read.Type(), CommandType::get_display_scales);
        expect_scales(read.AsGetDisplayScales());
        EXPECT_EQ(bytes(read), out.SerializeAsString());
    }
}

TEST(RPCResponse, DisplayScalesWithoutADefinition)
{
    // A record without entries: no unit, no scales, scales 0; written back
    // as one entry with an empty unit and an empty definition.
    auto in = record(all_typed(5U).at(16));
    in.clear_displayscales();
    const auto read =
        Response{response::make<response::GetDisplayScalesPrivate>({}, in), {}};
    const auto& typed = read.AsGetDisplayScales();

    EXPECT_TRUE(typed.DisplayScales().empty());
    EXPECT_EQ(typed.DisplayDefinition().ScaleCount(), 0U);
    EXPECT_EQ(typed.AtomicScale(), 0U);
    EXPECT_EQ(typed.DefaultScale(), 0U);

    const auto out = record(read);
    ASSERT_EQ(out.displayscales_size(), 1);
    EXPECT_EQ(out.displayscales(0).version(), 1U);
    EXPECT_TRUE(out.displayscales(0).has_unit_definition());
    EXPECT_TRUE(out.displayscales(0).unit_definition().empty());
    EXPECT_TRUE(out.displayscales(0).has_definition());
    EXPECT_EQ(out.displayscales(0).definition().ByteSizeLong(), 0U);

    // The blank holds the unity definition but lists no scales; an
    // implementation of another kind answers no scale at all.
    const auto blank = response::GetDisplayScales{};
    const auto& unity = display::UnityDefinition();
    EXPECT_TRUE(blank.DisplayScales().empty());
    EXPECT_EQ(blank.DisplayDefinition().ScaleCount(), unity.ScaleCount());
    EXPECT_EQ(blank.AtomicScale(), unity.AtomicScale());
    EXPECT_EQ(blank.DefaultScale(), unity.DefaultScale());
    EXPECT_TRUE(response::GetDisplayScales{blank}.DisplayScales().empty());

    const auto other = response::GetDisplayScales{
        response::make<response::ListNymsPrivate>(
            {}, record(all_typed(5U).at(5))),
        {}};
    EXPECT_EQ(other.AtomicScale(), 0xFFFFFFFFU);
    EXPECT_EQ(other.DefaultScale(), 0xFFFFFFFFU);
    EXPECT_EQ(&other.DisplayDefinition(), &unity);
}

TEST(RPCResponse, FallbacksAnswerWithOneOutcomeAtItemZero)
{
    // The processor's answers to a command it does not handle (invalid) and
    // to one whose handling failed (error): results from version 5, a status
    // entry below.
    struct Case
    {
        VersionNumber version;
        bool error;
        protobuf::RPCResponseCode code;
    };
    const Case cases[] = {
        {5U, false, protobuf::RPCRESPONSE_INVALID},
        {5U, true, protobuf::RPCRESPONSE_ERROR},
        {4U, false, protobuf::RPCRESPONSE_INVALID},
        {4U, true, protobuf::RPCRESPONSE_ERROR},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        SCOPED_TRACE(c.error);
        const auto request = request::ListContacts{
            3, std::vector<std::string_view>{}, c.version};
        const auto alloc = util::alloc::Default{};
        const auto response = Response{
            c.error ? response::make<response::InvalidPrivate>(
                          alloc, request, ResponseCode::error)
                    : response::make<response::InvalidPrivate>(alloc, request),
            alloc};
        const auto out = record(response);

        EXPECT_EQ(response.Type(), CommandType::list_contacts);
        EXPECT_EQ(response.Session(), 3);
        EXPECT_EQ(response.Cookie(), request.Cookie());
        // No typed handle: the blank of the kind.
        EXPECT_EQ(response.AsListContacts().Version(), 0U);
        EXPECT_EQ((Response{response, alloc}.Print()), response.Print());
        EXPECT_TRUE(
            protobuf::check<protobuf::RPCResponse>(util::LogError(), out));

        if (5U == c.version) {
            ASSERT_EQ(out.results_size(), 1);
            EXPECT_EQ(out.status_size(), 0);
            ASSERT_EQ(out.results(0).result_size(), 1);
            EXPECT_EQ(out.results(0).result(0).code(), c.code);
        } else {
            ASSERT_EQ(out.status_size(), 1);
            EXPECT_EQ(out.results_size(), 0);
            EXPECT_EQ(out.status(0).index(), 0U);
            EXPECT_EQ(out.status(0).code(), c.code);
        }
    }
}

TEST(RPCResponse, OutcomesAreWrittenByVersion)
{
    // (index 0, success) and (index 1, retry)
    struct Case
    {
        VersionNumber version;
        int results;
        int status;
        std::uint32_t statusVersion;
    };
    const Case cases[] = {
        {5U, 2, 0, 0U}, {6U, 2, 0, 0U}, {4U, 0, 2, 3U},
        {3U, 0, 2, 2U}, {2U, 0, 2, 2U}, {1U, 0, 2, 1U},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const auto response = Response{
            response::make<response::StartBlockchainPrivate>(
                {},
                request::StartBlockchain{
                    0,
                    std::vector<std::string_view>{id_1_},
                    {},
                    c.version},
                Immediate{
                    {0U, ResponseCode::success},
                    {1U, ResponseCode::retry}}),
            {}};
        const auto out = record(response);

        ASSERT_EQ(out.results_size(), c.results);
        ASSERT_EQ(out.status_size(), c.status);

        for (auto i = 0; i < c.results; ++i) {
            EXPECT_EQ(out.results(i).index(), static_cast<std::uint32_t>(i));
            EXPECT_EQ(out.results(i).version(), 1U);
        }

        if (0 < c.status) {
            EXPECT_EQ(out.status(0).version(), c.statusVersion);
            EXPECT_EQ(out.status(0).code(), 1);
            EXPECT_EQ(out.status(1).code(), 6);
            EXPECT_EQ(out.status(1).index(), 1U);
        }
    }
}

TEST(RPCResponse, VersionsWithoutRowsDoNotSerialize)
{
    // Outcomes need a nested record version: 1 to 7 have one.
    for (const auto version : {0U, 8U, 20U}) {
        SCOPED_TRACE(version);
        const auto response = Response{
            response::make<response::ListNymsPrivate>(
                {}, request::ListNyms{0, {}, version}, success(), ids()),
            {}};
        auto out = protobuf::RPCResponse{};

        EXPECT_FALSE(response.Serialize(out));
        EXPECT_TRUE(response.Print().empty());
    }
}

TEST(RPCResponse, ResultsFromOutcomesAreOnePerIndexInOrder)
{
    const auto alloc = util::alloc::Default{};
    const Immediate immediate{
        {3U, ResponseCode::success},
        {1U, ResponseCode::retry},
        {3U, ResponseCode::error}};
    const auto results = ResponsePrivate::make_results(
        5U, immediate, std::span<const QueuedResponse>{}, alloc);

    ASSERT_EQ(results.size(), 2U);
    EXPECT_EQ(results[0].Index(), 1U);
    EXPECT_EQ(results[1].Index(), 3U);
}

TEST(RPCResponse, QueuedTasksAreTaskEntriesUpToFourAndResultsFromFive)
{
    for (const auto version : {4U, 5U}) {
        SCOPED_TRACE(version);
        const auto response = Response{
            response::make<response::SendPaymentPrivate>(
                {},
                request::SendPayment{
                    0,
                    account_,
                    "1BoatSLRHtKNngkdXEeobR76b53LETtpyT"sv,
                    base::Amount{1},
                    contact_,
                    ""sv,
                    {},
                    version},
                Immediate{}, Queued{QueuedResponse{2U, task_}}),
            {}};
        const auto out = record(response);

        if (4U == version) {
            ASSERT_EQ(out.task_size(), 1);
            EXPECT_EQ(out.task(0).version(), 1U);
            EXPECT_EQ(out.task(0).index(), 2U);
            EXPECT_EQ(out.task(0).id(), task_);
            EXPECT_EQ(out.results_size(), 0);
        } else {
            EXPECT_EQ(out.task_size(), 0);
            ASSERT_EQ(out.results_size(), 1);
            EXPECT_EQ(out.results(0).index(), 2U);
            const auto& outcomes = response.Results()[0].Internal().Outcomes();
            ASSERT_EQ(outcomes.size(), 1U);
            EXPECT_EQ(std::get<TaskID>(outcomes[0]), task_);
        }
    }
}

TEST(RPCResponse, CookieAndSessionComeBackUnchanged)
{
    auto in = protobuf::RPCResponse{};
    in.set_version(5U);
    in.set_cookie("\x00\xff\x01 not text"s);
    in.set_type(protobuf::RPCCOMMAND_LISTNYMS);
    in.set_session(4294967295U);
    const auto response =
        Response{response::make<response::ListNymsPrivate>({}, in), {}};

    EXPECT_EQ(response.Session(), -1);
    EXPECT_EQ(response.Cookie(), "\x00\xff\x01 not text"sv);

    const auto out = record(response);

    EXPECT_EQ(out.session(), 4294967295U);
    EXPECT_EQ(out.cookie(), in.cookie());
}

TEST(RPCResponse, BlanksAndMoves)
{
    const auto blank = Response{};
    auto out = protobuf::RPCResponse{};

    EXPECT_EQ(blank.Type(), CommandType::error);
    EXPECT_FALSE(blank.Serialize(out));
    EXPECT_EQ(out.ByteSizeLong(), 0U);
    EXPECT_TRUE(blank.Print().empty());

    const auto plain = Response{
        std::unique_ptr<internal::Response, util::pmr::Deleter>{
            util::pmr::construct<ResponsePrivate>({}, util::alloc::Default{})},
        {}};
    EXPECT_EQ(plain.Version(), 0U);
    EXPECT_EQ(plain.Session(), -1);
    EXPECT_TRUE(plain.Cookie().empty());
    EXPECT_TRUE(plain.Serialize(out));

    auto responses = all_typed(5U);
    auto& from = responses.at(5);
    const auto* imp = &from.Internal();
    const auto moved = Response{std::move(from)};

    EXPECT_EQ(&moved.Internal(), imp);
    EXPECT_EQ(from.Type(), CommandType::list_nyms);
    EXPECT_EQ(from.Version(), 0U);
    EXPECT_FALSE(moved.Print().empty());
}

TEST(RPCResponseFactory, RefusedBytesGiveTheBlankResponse)
{
    auto alloc = util::alloc::Strategy{};
    auto session = protobuf::RPCResponse{};
    session.set_version(1U);
    session.set_cookie(std::string(20, 'c'));
    session.set_type(protobuf::RPCCOMMAND_ADDCLIENTSESSION);
    session.set_session(0U);
    auto* status = session.add_status();
    status->set_version(1U);
    status->set_index(0U);
    status->set_code(protobuf::RPCRESPONSE_SUCCESS);
    ASSERT_TRUE(
        protobuf::check<protobuf::RPCResponse>(util::LogError(), session));
    const auto good = bytes(all_typed(5U).at(5));

    const std::string inputs[] = {
        ""s,
        session.SerializeAsString(),
        good.substr(0, good.size() - 1),
        good + "\x0a"s,
        "\xff\xff\xff\xff"s,
    };

    for (const auto& input : inputs) {
        const auto out = factory::RPCResponse(input, alloc);

        EXPECT_EQ(out.Type(), CommandType::error);
        EXPECT_EQ(out.Version(), 0U);
    }

    EXPECT_EQ(factory::RPCResponse(good, alloc).Type(), CommandType::list_nyms);
}

TEST(RPCResponseFactory, RandomAndTruncatedBytesGiveBlanks)
{
    auto resource = test::CountingResource{};

    {
        auto alloc = util::alloc::Strategy{&resource, {}};
        auto engine = std::mt19937{20261218U};

        for (const auto& response : all_typed(5U)) {
            const auto whole = bytes(response);

            for (auto size = 0U; size < whole.size(); ++size) {
                const auto out = factory::RPCResponse(
                    std::string_view{whole}.substr(0, size), alloc);
                (void)out.Print();
            }

            for (auto i = 0; i < 50; ++i) {
                auto noisy = whole;
                noisy[engine() % noisy.size()] =
                    static_cast<char>(engine() & 0xffU);
                const auto out = factory::RPCResponse(noisy, alloc);
                (void)out.Print();
            }
        }
    }

    EXPECT_EQ(resource.live(), 0U);
}
}  // namespace
}  // namespace lumvex::rpc::message
