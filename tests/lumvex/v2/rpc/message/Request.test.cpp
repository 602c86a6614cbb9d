#include "lumvex/rpc/message/Request.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory_resource>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lumvex/base/Amount.hpp"
#include "lumvex/protobuf/RPCCommand.pb.h"
#include "lumvex/rpc/message/HumanReadable.hpp"
#include "lumvex/rpc/message/request/AddContact.hpp"
#include "lumvex/rpc/message/request/AmountToString.hpp"
#include "lumvex/rpc/message/request/GetAccountActivity.hpp"
#include "lumvex/rpc/message/request/GetAccountBalance.hpp"
#include "lumvex/rpc/message/request/GetContact.hpp"
#include "lumvex/rpc/message/request/GetContactActivity.hpp"
#include "lumvex/rpc/message/request/GetDisplayScales.hpp"
#include "lumvex/rpc/message/request/ListAccounts.hpp"
#include "lumvex/rpc/message/request/ListActiveBlockchains.hpp"
#include "lumvex/rpc/message/request/ListAvailableBlockchains.hpp"
#include "lumvex/rpc/message/request/ListContacts.hpp"
#include "lumvex/rpc/message/request/ListNyms.hpp"
#include "lumvex/rpc/message/request/SendMessage.hpp"
#include "lumvex/rpc/message/request/SendPayment.hpp"
#include "lumvex/rpc/message/request/StartBlockchain.hpp"
#include "lumvex/rpc/message/request/StopBlockchain.hpp"
#include "lumvex/rpc/message/request/StringToAmount.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/rpc/message/request/Private.hpp"
#include "test/CountingResource.hpp"
#include "test/Vectors.hpp"

namespace lumvex::rpc::message
{
namespace
{
using namespace std::literals;
using Alloc = std::pmr::polymorphic_allocator<std::byte>;

constexpr auto fixed_cookie_ =
    "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14"sv;

auto bytes(const Request& in) -> std::string
{
    auto out = std::string{};
    EXPECT_TRUE(in.Serialize(util::writer(out)));

    return out;
}

auto record(const Request& in) -> protobuf::RPCCommand
{
    auto out = protobuf::RPCCommand{};
    EXPECT_TRUE(out.ParseFromString(bytes(in)));

    return out;
}

// What the request factory builds once a record has passed its check.
template <typename Imp>
auto from_record(const protobuf::RPCCommand& in, Alloc alloc = {}) -> Request
{
    return Request{request::make<Imp>(alloc, in), alloc};
}

auto list(Identifiers in) -> std::vector<std::string_view>
{
    return {in.begin(), in.end()};
}

struct RoundTrip
{
    std::string_view name;
    CommandType type;
    int record_type;
    std::function<Request()> build;
    std::function<Request(const protobuf::RPCCommand&)> rebuild;
};

auto round_trips() -> std::vector<RoundTrip>
{
    namespace r = request;
    const std::string_view nyms[] = {"lvNymB"sv, "lvNymA"sv, "lvNymB"sv};
    const std::string_view ids[] = {"lvId2"sv, "lvId1"sv, "lvId2"sv};
    static const auto to = std::vector<std::string_view>{"lvC1"sv, "lvC2"sv};
    static const auto messages = std::vector<HumanReadable>{
        HumanReadable{"lvSender"sv, to, "hi"sv, 1U},
        HumanReadable{"lvSender2"sv, {}, ""sv, 1U}};

    return {
        {"AddContact", CommandType::add_contact, 25,
         [] {
             return Request{r::AddContact{1, "label"sv, "PM8T"sv, "lvNym"sv}};
         },
         [](const auto& in) { return from_record<r::AddContactPrivate>(in); }},
        {"AmountToString", CommandType::amount_to_string, 48,
         [] {
             return Request{r::AmountToString{2, "123"sv, "lvUnit"sv, 3U}};
         },
         [](const auto& in) {
             return from_record<r::AmountToStringPrivate>(in);
         }},
        {"GetAccountActivity", CommandType::get_account_activity, 22,
         [=] {
             return Request{r::GetAccountActivity{0, ids, nyms}};
         },
         [](const auto& in) {
             return from_record<r::GetAccountActivityPrivate>(in);
         }},
        {"GetAccountBalance", CommandType::get_account_balance, 21,
         [=] {
             return Request{r::GetAccountBalance{0, ids, nyms}};
         },
         [](const auto& in) {
             return from_record<r::GetAccountBalancePrivate>(in);
         }},
        {"GetContact", CommandType::get_contact, 27,
         [=] {
             return Request{r::GetContact{0, ids, nyms}};
         },
         [](const auto& in) { return from_record<r::GetContactPrivate>(in); }},
        {"GetContactActivity", CommandType::get_contact_activity, 33,
         [=] {
             return Request{r::GetContactActivity{0, ids, nyms}};
         },
         [](const auto& in) {
             return from_record<r::GetContactActivityPrivate>(in);
         }},
        {"GetDisplayScales", CommandType::get_display_scales, 46,
         [] {
             return Request{r::GetDisplayScales{0, "lvUnit"sv}};
         },
         [](const auto& in) {
             return from_record<r::GetDisplayScalesPrivate>(in);
         }},
        {"ListAccounts", CommandType::list_accounts, 20,
         [=] {
             return Request{
                 r::ListAccounts{0, "lvNym"sv, "lvNotary"sv, ""sv, nyms}};
         },
         [](const auto& in) {
             return from_record<r::ListAccountsPrivate>(in);
         }},
        {"ListActiveBlockchains", CommandType::list_active_blockchains, 50,
         [=] {
             return Request{r::ListActiveBlockchains{0, nyms}};
         },
         [](const auto& in) {
             return from_record<r::ListActiveBlockchainsPrivate>(in);
         }},
        {"ListAvailableBlockchains", CommandType::list_available_blockchains,
         49, [] { return Request{r::ListAvailableBlockchains{-3}}; },
         [](const auto& in) {
             return from_record<r::ListAvailableBlockchainsPrivate>(in);
         }},
        {"ListContacts", CommandType::list_contacts, 26,
         [=] {
             return Request{r::ListContacts{0, nyms}};
         },
         [](const auto& in) {
             return from_record<r::ListContactsPrivate>(in);
         }},
        {"ListNyms", CommandType::list_nyms, 9,
         [=] {
             return Request{r::ListNyms{0, nyms}};
         },
         [](const auto& in) { return from_record<r::ListNymsPrivate>(in); }},
        {"SendMessage", CommandType::send_contact_message, 32,
         [=] {
             return Request{r::SendMessage{0, messages, nyms}};
         },
         [](const auto& in) { return from_record<r::SendMessagePrivate>(in); }},
        {"SendPayment", CommandType::send_payment, 23,
         [=] {
             return Request{r::SendPayment{
                 0, "lvAccount"sv, "1BoatSLRHtKNngkdXEeobR76b53LETtpyT"sv,
                 base::Amount{150}, "lvContact"sv, "memo"sv, nyms}};
         },
         [](const auto& in) { return from_record<r::SendPaymentPrivate>(in); }},
        {"StartBlockchain", CommandType::start_blockchain, 51,
         [=] {
             return Request{r::StartBlockchain{0, ids, nyms}};
         },
         [](const auto& in) {
             return from_record<r::StartBlockchainPrivate>(in);
         }},
        {"StopBlockchain", CommandType::stop_blockchain, 52,
         [=] {
             return Request{r::StopBlockchain{0, ids, nyms}};
         },
         [](const auto& in) {
             return from_record<r::StopBlockchainPrivate>(in);
         }},
        {"StringToAmount", CommandType::string_to_amount, 47,
         [] {
             return Request{r::StringToAmount{0, "1.5"sv, "lvUnit"sv, 0U}};
         },
         [](const auto& in) {
             return from_record<r::StringToAmountPrivate>(in);
         }},
    };
}

TEST(RPCRequest, EveryTypedRequestRoundTripsThroughItsRecord)
{
    const auto cases = round_trips();
    ASSERT_EQ(cases.size(), 17U);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto request = c.build();
        const auto written = record(request);

        EXPECT_EQ(request.Type(), c.type);
        EXPECT_EQ(request.Version(), 5U);
        EXPECT_EQ(request.Cookie().size(), 20U);
        EXPECT_EQ(static_cast<int>(written.type()), c.record_type);
        EXPECT_EQ(written.version(), 5U);
        EXPECT_EQ(written.cookie(), request.Cookie());

        const auto back = c.rebuild(written);

        EXPECT_EQ(back.Type(), c.type);
        EXPECT_EQ(back.Version(), request.Version());
        EXPECT_EQ(back.Cookie(), request.Cookie());
        EXPECT_EQ(back.Session(), request.Session());
        EXPECT_EQ(list(back.AssociatedNyms()), list(request.AssociatedNyms()));
        EXPECT_EQ(bytes(back), bytes(request));
        EXPECT_FALSE(back.Print().empty());
    }
}

TEST(RPCRequest, CommonFields)
{
    const std::string_view nyms[] = {"b"sv, "a"sv, "b"sv};
    const std::string_view accounts[] = {"x"sv, "x"sv};
    const auto one = request::GetAccountBalance{4, accounts, nyms};
    const auto two = request::GetAccountBalance{4, accounts, nyms};
    const auto written = record(one);

    EXPECT_EQ(one.Cookie().size(), 20U);
    EXPECT_NE(one.Cookie(), two.Cookie());
    EXPECT_EQ(one.Session(), 4);
    EXPECT_EQ(list(one.AssociatedNyms()), (std::vector{"a"sv, "b"sv}));
    EXPECT_EQ(list(one.Accounts()), (std::vector{"x"sv, "x"sv}));
    ASSERT_EQ(written.associatenym_size(), 2);
    EXPECT_EQ(written.associatenym(0), "a");
    EXPECT_EQ(written.associatenym(1), "b");
    ASSERT_EQ(written.identifier_size(), 2);
    EXPECT_FALSE(written.has_owner());
    EXPECT_FALSE(written.has_notary());
    EXPECT_FALSE(written.has_unit());
}

TEST(RPCRequest, GoldenBytes)
{
    // The values path: the written record, with the random cookie replaced
    // by the fixed one, is the encoding the protobuf compiler makes of the
    // text beside the bytes.
    struct Case
    {
        std::string_view file;
        std::function<Request()> build;
        std::function<Request(const protobuf::RPCCommand&)> rebuild;
    };
    const std::string_view nym[] = {"lvNym"sv};
    const Case cases[] = {
        {"rpc-message/ListNyms.v5.bin"sv,
         [] { return Request{request::ListNyms{0}}; },
         [](const auto& in) {
             return from_record<request::ListNymsPrivate>(in);
         }},
        {"rpc-message/AmountToString.v5.bin"sv,
         [&] {
             return Request{request::AmountToString{
                 0, "27670116110564327424"sv, "lvUnit"sv, 2U}};
         },
         [](const auto& in) {
             return from_record<request::AmountToStringPrivate>(in);
         }},
    };

    for (const auto& [file, build, rebuild] : cases) {
        SCOPED_TRACE(file);
        const auto golden = test::ReadDataFile(file);
        ASSERT_FALSE(golden.empty());
        auto written = record(build());

        if (file.find("AmountToString") != std::string_view::npos) {
            written.add_associatenym(std::string{nym[0]});
        }

        written.set_cookie(std::string{fixed_cookie_});
        EXPECT_EQ(written.SerializeAsString(), golden);

        // The record path: the bytes read back into a typed request write
        // the same bytes again, cookie included.
        auto in = protobuf::RPCCommand{};
        ASSERT_TRUE(in.ParseFromString(golden));
        const auto back = rebuild(in);
        EXPECT_EQ(back.Cookie(), fixed_cookie_);
        EXPECT_EQ(bytes(back), golden);
    }
}

TEST(RPCRequest, GoldenListNymsBytes)
{
    const auto golden = test::ReadDataFile("rpc-message/ListNyms.v5.bin");
    auto expected = std::string{"\x08\x05\x12\x14"sv};
    expected.append(fixed_cookie_);
    expected.append("\x18\x09\x20\x00"sv);

    EXPECT_EQ(golden, expected);
}

TEST(RPCRequest, ConstructorChecks)
{
    const std::string_view none[] = {""sv};
    const std::string_view some[] = {"a"sv, ""sv};
    const std::string_view good[] = {"a"sv};
    const auto expect_throw = [](const std::function<void()>& f,
                                 std::string_view text) {
        try {
            f();
            ADD_FAILURE() << "no exception, expected " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), text);
        }
    };

    expect_throw(
        [] {
            (void)request::GetAccountBalance{0, {}};
        },
        "Missing identifier"sv);
    expect_throw(
        [&] {
            (void)request::GetAccountBalance{0, some};
        },
        "Empty identifier"sv);
    expect_throw(
        [&] {
            (void)request::GetContact{0, none};
        },
        "Empty identifier"sv);
    // The session is tested first.
    expect_throw(
        [] {
            (void)request::GetAccountBalance{-1, {}};
        },
        "Invalid session"sv);
    expect_throw(
        [&] {
            (void)request::StartBlockchain{0, {}};
        },
        "Missing identifier"sv);
    expect_throw([] { (void)request::ListNyms{-1}; }, "Invalid session"sv);
    expect_throw(
        [] { (void)request::SendPayment{-2, ""sv, ""sv, {}, ""sv, ""sv}; },
        "Invalid session"sv);
    expect_throw(
        [] {
            (void)request::AddContact{-1, ""sv, ""sv, ""sv};
        },
        "Invalid session"sv);
    EXPECT_NO_THROW((void)request::GetAccountBalance(0, good));
    EXPECT_NO_THROW((void)request::ListAvailableBlockchains(-5));

    // The same checks from records.
    auto in = protobuf::RPCCommand{};
    in.set_version(5U);
    in.set_session(-5);
    in.set_type(protobuf::RPCCOMMAND_LISTAVAILABLEBLOCKCHAINS);
    EXPECT_EQ(
        from_record<request::ListAvailableBlockchainsPrivate>(in).Session(),
        -5);
    in.set_type(protobuf::RPCCOMMAND_LISTACTIVEBLOCKCHAINS);
    expect_throw(
        [&] { (void)from_record<request::ListActiveBlockchainsPrivate>(in); },
        "Invalid session"sv);
    in.set_session(0);
    in.set_type(protobuf::RPCCOMMAND_STOPBLOCKCHAIN);
    expect_throw(
        [&] { (void)from_record<request::StopBlockchainPrivate>(in); },
        "Missing identifier"sv);
}

TEST(RPCRequest, ThrowingConstructorsGiveTheirStorageBack)
{
    auto resource = test::CountingResource{};
    const std::string_view some[] = {"a"sv, ""sv};

    EXPECT_THROW(
        (void)request::GetAccountBalance(0, some, {}, 5U, &resource),
        std::runtime_error);
    EXPECT_THROW(
        (void)request::ListNyms(-1, {}, 5U, &resource), std::runtime_error);
    EXPECT_GT(resource.taken_, 0U);
    EXPECT_EQ(resource.live(), 0U);
    EXPECT_EQ(resource.mismatched_, 0U);
}

TEST(RPCRequest, SendPayment)
{
    const auto payment = request::SendPayment{
        1, "lvAccount"sv, "lvDest"sv, base::Amount{7}, ""sv, ""sv};
    const auto written = record(payment);

    EXPECT_EQ(payment.PaymentType(), base::activity::PaymentType::Blockchain);
    EXPECT_EQ(payment.Amount(), base::Amount{7});
    EXPECT_EQ(payment.SourceAccount(), "lvAccount");
    EXPECT_EQ(payment.DestinationAccount(), "lvDest");
    ASSERT_TRUE(written.has_sendpayment());
    const auto& out = written.sendpayment();
    EXPECT_EQ(out.version(), 1U);
    EXPECT_EQ(static_cast<int>(out.type()), 6);
    EXPECT_FALSE(out.has_memo());
    EXPECT_FALSE(out.has_contact());
    EXPECT_TRUE(out.has_amount());
    EXPECT_EQ(factory::AmountFromSerialized(out.amount()), base::Amount{7});

    // A record's payment type outside 0 to 6 reads as 0; a record without
    // the payment part reads as version 0, type 0, empty texts.
    auto in = written;
    // Type 9 is no member of the record enumeration: it can only come from
    // bytes, where it parses as an unknown field.
    in.mutable_sendpayment()->clear_type();
    auto raw = in.sendpayment().SerializeAsString();
    raw.append("\x10\x09"sv);
    ASSERT_TRUE(in.mutable_sendpayment()->ParseFromString(raw));
    EXPECT_EQ(
        from_record<request::SendPaymentPrivate>(in)
            .AsSendPayment()
            .PaymentType(),
        base::activity::PaymentType::Error);
    in.clear_sendpayment();
    const auto bare = from_record<request::SendPaymentPrivate>(in);
    const auto& view = bare.AsSendPayment();
    EXPECT_EQ(view.PaymentType(), base::activity::PaymentType::Error);
    EXPECT_EQ(view.SourceAccount(), "");
    EXPECT_EQ(view.Amount(), base::Amount{});
    EXPECT_EQ(record(bare).sendpayment().version(), 0U);
}

TEST(RPCRequest, AddContact)
{
    const auto contact = request::AddContact{0, ""sv, "PM8T"sv, "lvNym"sv};
    auto written = record(contact);

    ASSERT_EQ(written.addcontact_size(), 1);
    EXPECT_EQ(written.addcontact(0).version(), 1U);
    EXPECT_TRUE(written.addcontact(0).has_label());
    EXPECT_EQ(written.addcontact(0).label(), "");
    EXPECT_EQ(written.addcontact(0).paymentcode(), "PM8T");
    EXPECT_EQ(written.addcontact(0).nymid(), "lvNym");

    // Only the first entry counts; none gives empty fields.
    auto* second = written.add_addcontact();
    second->set_label("second");
    written.add_addcontact()->set_label("third");
    const auto three = from_record<request::AddContactPrivate>(written);
    EXPECT_EQ(three.AsAddContact().Nymid(), "lvNym");
    EXPECT_EQ(record(three).addcontact_size(), 1);

    written.clear_addcontact();
    const auto none = from_record<request::AddContactPrivate>(written);
    EXPECT_EQ(none.AsAddContact().Label(), "");
    EXPECT_EQ(none.AsAddContact().Paymentcode(), "");
}

TEST(RPCRequest, AmountConversions)
{
    const auto to_text = request::AmountToString{0, ""sv, ""sv, 0U};
    const auto to_amount = request::StringToAmount{0, "1.5"sv, "lvUnit"sv, 4U};
    const auto a = record(to_text);
    const auto b = record(to_amount);

    EXPECT_EQ(static_cast<int>(a.type()), 48);
    EXPECT_TRUE(a.has_param());
    EXPECT_TRUE(a.has_integer_param());
    EXPECT_FALSE(a.has_unit());
    EXPECT_EQ(static_cast<int>(b.type()), 47);
    EXPECT_EQ(b.param(), "1.5");
    EXPECT_EQ(b.unit(), "lvUnit");
    EXPECT_EQ(b.integer_param(), 4U);
    EXPECT_EQ(to_amount.FormattedAmount(), "1.5");
    EXPECT_EQ(to_amount.ScaleIndex(), 4U);
    EXPECT_EQ(to_amount.Unit(), "lvUnit");

    // A record of type 47 reads as string_to_amount (48).
    const auto back = from_record<request::StringToAmountPrivate>(b);
    EXPECT_EQ(back.Type(), CommandType::string_to_amount);
    EXPECT_EQ(back.AsStringToAmount().FormattedAmount(), "1.5");
}

TEST(RPCRequest, ListAccountsAndDisplayScales)
{
    const auto accounts =
        request::ListAccounts{0, ""sv, "lvNotary"sv, "lvUnit"sv};
    const auto a = record(accounts);
    EXPECT_FALSE(a.has_owner());
    EXPECT_EQ(a.notary(), "lvNotary");
    EXPECT_EQ(a.unit(), "lvUnit");
    EXPECT_EQ(accounts.FilterNotary(), "lvNotary");
    EXPECT_EQ(accounts.FilterUnit(), "lvUnit");

    EXPECT_FALSE(record(request::GetDisplayScales{0, ""sv}).has_unit());
    EXPECT_EQ(record(request::GetDisplayScales{0, "u"sv}).unit(), "u");
}

TEST(RPCRequest, TypedViewsAreHandlesOnTheSameImplementation)
{
    const auto contact = Request{request::AddContact{0, "l"sv, "p"sv, "n"sv}};
    const auto& same = contact.AsAddContact();

    EXPECT_EQ(&same.Internal(), &contact.Internal());
    EXPECT_EQ(same.Cookie(), contact.Cookie());
    EXPECT_EQ(same.Label(), "l");

    // Another kind gives that kind's blank.
    const auto& other = contact.AsSendPayment();
    EXPECT_EQ(other.Type(), CommandType::send_payment);
    EXPECT_NE(&other.Internal(), &contact.Internal());
    EXPECT_EQ(other.Session(), -1);
    EXPECT_EQ(other.Version(), 0U);
    EXPECT_EQ(other.SourceAccount(), "");
    EXPECT_EQ(&other, &Request::Null().AsSendPayment());

    // A plain handle over a typed implementation hands out the typed view.
    const auto plain = record(Request{request::ListNyms{3}});
    const auto read = from_record<request::ListNymsPrivate>(plain);
    EXPECT_EQ(read.AsListNyms().Session(), 3);
    EXPECT_EQ(read.AsListNyms().Cookie(), read.Cookie());

    // The blank of every kind.
    const auto blank = request::GetContact{};
    EXPECT_EQ(blank.Type(), CommandType::get_contact);
    EXPECT_EQ(blank.Session(), -1);
    EXPECT_TRUE(blank.Contacts().empty());
    EXPECT_EQ(blank.AsGetContact().Session(), -1);
}

TEST(RPCRequest, BlankRequests)
{
    const auto& null = Request::Null();

    EXPECT_EQ(&null, &Request::Null());
    EXPECT_EQ(null.Type(), CommandType::error);
    EXPECT_EQ(null.Version(), 0U);
    EXPECT_EQ(null.Session(), -1);
    EXPECT_TRUE(null.Cookie().empty());
    EXPECT_TRUE(null.Print().empty());

    auto out = std::string{};
    EXPECT_FALSE(Request{}.Serialize(util::writer(out)));
    EXPECT_TRUE(out.empty());
}

TEST(RPCRequest, MovesAndCopiesAcrossResources)
{
    auto one = test::CountingResource{};
    auto two = test::CountingResource{};
    const std::string_view nyms[] = {"lvNym"sv};
    const std::string_view ids[] = {"lvAccount"sv};

    {
        auto a = request::GetAccountActivity{2, ids, nyms, 5U, &one};
        const auto cookie = std::string{a.Cookie()};
        const auto b = Request{std::move(a), &two};

        EXPECT_EQ(a.Type(), CommandType::get_account_activity);
        EXPECT_TRUE(a.Cookie().empty());
        EXPECT_EQ(a.Version(), 0U);
        EXPECT_EQ(a.Session(), -1);
        EXPECT_TRUE(a.Accounts().empty());
        EXPECT_EQ(b.Cookie(), cookie);
        EXPECT_EQ(b.Session(), 2);
        EXPECT_EQ(list(b.AsGetAccountActivity().Accounts()), list(ids));
        EXPECT_EQ(b.get_allocator().resource(), &two);

        const auto c =
            request::GetAccountActivity{b.AsGetAccountActivity(), &one};
        EXPECT_EQ(c.Cookie(), cookie);
        EXPECT_NE(c.Cookie().data(), b.Cookie().data());
        EXPECT_NE(
            c.Accounts()[0].data(),
            b.AsGetAccountActivity().Accounts()[0].data());
        EXPECT_EQ(bytes(c), bytes(b));

        // Between equal resources the implementation moves without a copy.
        auto d = request::ListNyms{0, {}, 5U, &one};
        const auto* imp = &d.Internal();
        const auto e = Request{std::move(d), &one};
        EXPECT_EQ(&e.Internal(), imp);
        EXPECT_EQ(&e.AsListNyms().Internal(), imp);
    }

    EXPECT_EQ(one.live(), 0U);
    EXPECT_EQ(two.live(), 0U);
    EXPECT_EQ(one.mismatched_, 0U);
    EXPECT_EQ(two.mismatched_, 0U);
}

TEST(RPCRequest, SendMessageKeepsItsMessagesInOrder)
{
    const std::string_view to[] = {"lvC2"sv, "lvC1"sv, "lvC2"sv};
    const auto messages = std::vector<HumanReadable>{
        HumanReadable{"lvS1"sv, to, "first"sv, 1U},
        HumanReadable{"lvS2"sv, {}, "second"sv, 1U}};
    const auto send = request::SendMessage{0, messages};
    const auto written = record(send);

    ASSERT_EQ(written.sendmessage_size(), 2);
    EXPECT_EQ(written.sendmessage(0).message(), "first");
    EXPECT_EQ(written.sendmessage(0).contact_size(), 3);
    EXPECT_EQ(written.sendmessage(1).sender(), "lvS2");

    const auto back = from_record<request::SendMessagePrivate>(written);
    const auto read = back.AsSendMessage().Messages();
    ASSERT_EQ(read.size(), 2U);
    EXPECT_EQ(read[0].Text(), "first");
    EXPECT_EQ(list(read[0].Recipients()), list(to));
    EXPECT_EQ(read[1].Sender(), "lvS2");
}
}  // namespace
}  // namespace lumvex::rpc::message
