#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/base/web_of_trust/claim/Category.hpp"
#include "lumvex/base/web_of_trust/claim/Data.hpp"
#include "lumvex/base/web_of_trust/claim/Item.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/display/Maps.hpp"
#include "lumvex/v2/api/session/crypto/blockchain/Address.hpp"
#include "test/Hex.hpp"
#include "test/Vectors.hpp"
#include "tests/lumvex/v2/base/contact/Helpers.hpp"

namespace lumvex::test::contact
{
namespace
{
using Style = blockchain::crypto::AddressStyle;
using Chain = blockchain::Type;
using Section = base::web_of_trust::claim::SectionType;
using base::ContactPrivate;

auto claim_type(Chain chain) -> base::web_of_trust::claim::Type
{
    return contract::UnitToClaim(blockchain::blockchain_to_unit(chain));
}

auto capture_log(const std::function<void()>& action) -> std::string
{
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    action();

    return ::testing::internal::GetCapturedStderr() +
           ::testing::internal::GetCapturedStdout();
}

class PaymentMethods : public Contacts
{
protected:
    // Alice's and Bob's version 1 codes.
    base::PaymentCode alice_{};
    base::PaymentCode bob_{};

    auto SetUp() -> void override
    {
        const auto vectors = LoadVectors("bip47/bip47_test_vectors.json");
        const auto& factory = api().Factory();
        alice_ = factory.PaymentCodeFromBase58(
            vectors["alice"]["payment_code"].get<std::string>());
        bob_ = factory.PaymentCodeFromBase58(
            vectors["bob"]["payment_code"].get<std::string>());
        ASSERT_TRUE(alice_.IsValid());
        ASSERT_TRUE(bob_.IsValid());
        ASSERT_NE(alice_, bob_);
    }
};

TEST(ContactAddressStyles, SubtypeTextsRoundTrip)
{
    const auto rows = std::vector<std::pair<Style, std::string_view>>{
        {Style::P2PKH, "1"}, {Style::P2SH, "2"}, {Style::P2WPKH, "3"},
        {Style::P2WSH, "4"}, {Style::P2TR, "5"}, {Style::Ethereum, "6"},
    };

    for (const auto& [style, text] : rows) {
        EXPECT_EQ(ContactPrivate::style_to_string(style), text);
        EXPECT_EQ(ContactPrivate::translate_style(text), style);
    }

    EXPECT_EQ(ContactPrivate::style_to_string(Style::Unknown), "0");

    for (const auto* text : {"0", "7", "", "03", " 3", "P2WPKH"}) {
        EXPECT_EQ(ContactPrivate::translate_style(text), Style::Unknown)
            << text;
    }
}

TEST_F(PaymentMethods, SegwitAddressBecomesAClaimAndReadsBack)
{
    // The first main-chain P2WPKH destination of the vectors: its script is
    // OP_0 and a 20-byte push of the payload.
    const auto vectors = LoadVectors("base58/key_io_valid.json");
    auto address = std::string{};
    auto payload = std::string{};

    for (const auto& row : Rows(vectors)) {
        const auto& options = row[2];

        if (options["isPrivkey"].get<bool>() ||
            ("main" != options["chain"].get<std::string>())) {
            continue;
        }

        const auto script = row[1].get<std::string>();

        if ((44u == script.size()) && script.starts_with("0014")) {
            address = row[0].get<std::string>();
            payload = script.substr(4);
            break;
        }
    }

    ASSERT_FALSE(address.empty());
    // The session's service decodes with the wallet's own address codec.
    client_.Session().DecodeAddressWith([&](std::string_view text) {
        return api::session::crypto::blockchain::decode_address(
            api().Crypto(), text);
    });
    const auto contact = make("segwit");

    ASSERT_TRUE(contact->AddBlockchainAddress(address, Chain::Bitcoin));
    EXPECT_EQ(stored(*contact).revision(), 2u);

    const auto data = contact->Data();
    const auto& category =
        data->get(Section::Address, claim_type(Chain::Bitcoin));
    ASSERT_EQ(category.All().size(), 1u);
    const auto& item = category.All().front();
    EXPECT_EQ(item.Subtype(), "3");
    EXPECT_EQ(item.Value(), payload);
    EXPECT_TRUE(
        item.HasAttribute(base::web_of_trust::claim::Attribute::Active));
    EXPECT_TRUE(item.HasAttribute(base::web_of_trust::claim::Attribute::Local));

    const auto addresses = contact->BlockchainAddresses();
    ASSERT_EQ(addresses.size(), 1u);
    const auto& [read, style, chain] = addresses.front();
    EXPECT_EQ(Hex(read.Bytes()), payload);
    EXPECT_EQ(style, Style::P2WPKH);
    EXPECT_EQ(chain, Chain::Bitcoin);

    auto alloc = util::alloc::Strategy{};
    const auto method = contact->FindPaymentMethod(Chain::Bitcoin, alloc);
    ASSERT_EQ(method.index(), 1u);
    EXPECT_EQ(std::string_view{std::get<1>(method)}, payload)
        << "the stored hex, not an address";

    // The same text for a chain it is not valid on, and a text that does
    // not decode: refused, contact unchanged.
    const auto wrong = capture_log([&] {
        EXPECT_FALSE(contact->AddBlockchainAddress(address, Chain::Litecoin));
    });
    EXPECT_NE(
        wrong.find("Address is not valid for specified chain"),
        std::string::npos)
        << wrong;
    const auto garbage = capture_log([&] {
        EXPECT_FALSE(
            contact->AddBlockchainAddress("not an address", Chain::Bitcoin));
    });
    EXPECT_NE(garbage.find("Failed to decode address"), std::string::npos)
        << garbage;
    EXPECT_EQ(stored(*contact).revision(), 2u);
    EXPECT_EQ(contact->BlockchainAddresses().size(), 1u);

    // After a restart the address is still there, under the same claim id.
    const auto reloaded = load(stored(*contact));
    const auto again = reloaded->BlockchainAddresses();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(Hex(std::get<0>(again.front()).Bytes()), payload);
    EXPECT_EQ(std::get<1>(again.front()), Style::P2WPKH);
    EXPECT_EQ(std::get<2>(again.front()), Chain::Bitcoin);
    const auto& reread = reloaded->Data()
                             ->get(Section::Address, claim_type(Chain::Bitcoin))
                             .All();
    ASSERT_EQ(reread.size(), 1u);
    EXPECT_EQ(reread.front().ID(), item.ID());
    EXPECT_EQ(
        stored(*reloaded).SerializeAsString(),
        stored(*contact).SerializeAsString());
}

TEST_F(PaymentMethods, CodeOfTheChainThenOfItsReferenceChainThenAddress)
{
    // Testnet codes refer to Bitcoin: the search goes testnet's unit, then
    // Bitcoin's.
    const auto chain = Chain::Bitcoin_testnet3;
    const auto own = blockchain::blockchain_to_unit(chain);
    const auto reference = blockchain::blockchain_to_unit(Chain::Bitcoin);
    const auto bytes = api().Factory().DataFromBytes(
        UnhexString("0011223344556677889900112233445566778899"));
    struct Row
    {
        bool own_;
        bool reference_;
        bool address_;
        std::size_t index_;
        const base::PaymentCode* code_;
    };
    const auto rows = std::vector<Row>{
        {true, true, true, 2u, &alice_},   {false, true, true, 2u, &bob_},
        {false, false, true, 1u, nullptr}, {false, false, false, 0u, nullptr},
        {true, false, false, 2u, &alice_},
    };

    for (const auto& row : rows) {
        SCOPED_TRACE(row.index_);
        const auto contact = make("payee");

        if (row.own_) {
            ASSERT_TRUE(contact->AddPaymentCode(alice_, true, own, true));
        }

        if (row.reference_) {
            ASSERT_TRUE(contact->AddPaymentCode(bob_, true, reference, true));
        }

        if (row.address_) {
            ASSERT_TRUE(
                contact->AddBlockchainAddress(Style::P2WPKH, chain, bytes));
        }

        auto alloc = util::alloc::Strategy{};
        const auto method = contact->FindPaymentMethod(chain, alloc);
        ASSERT_EQ(method.index(), row.index_);

        if (2u == row.index_) { EXPECT_EQ(std::get<2>(method), *row.code_); }

        if (1u == row.index_) {
            EXPECT_EQ(
                std::string_view{std::get<1>(method)}, Hex(bytes.Bytes()));
        }
    }
}

TEST_F(PaymentMethods, ChainWhoseCodesReferToItselfSearchesOnlyItsOwnUnit)
{
    const auto testnet =
        blockchain::blockchain_to_unit(Chain::Bitcoin_testnet3);
    const auto contact = make("payee");
    ASSERT_TRUE(contact->AddPaymentCode(alice_, true, testnet, true));
    auto alloc = util::alloc::Strategy{};

    EXPECT_EQ(contact->FindPaymentMethod(Chain::Bitcoin, alloc).index(), 0u);
    EXPECT_TRUE(contact->AssociatedPaymentCodes(Chain::Bitcoin, alloc).empty());
    EXPECT_EQ(
        contact->AssociatedPaymentCodes(Chain::Bitcoin_testnet3, alloc).size(),
        1u);
}

TEST_F(PaymentMethods, CodesAreHeldOnceAndInactiveCodesCount)
{
    const auto contact = make("payee");
    // The three-argument form files a version 1 code under Bitcoin.
    ASSERT_TRUE(contact->AddPaymentCode(alice_, true, true));
    ASSERT_TRUE(contact->AddPaymentCode(
        alice_, false, blockchain::blockchain_to_unit(Chain::Bitcoin_testnet3),
        true));
    ASSERT_TRUE(contact->AddPaymentCode(bob_, false, false));
    EXPECT_EQ(stored(*contact).revision(), 4u);

    const auto data = contact->Data();
    const auto& category =
        data->get(Section::Procedure, claim_type(Chain::Bitcoin));
    ASSERT_EQ(category.All().size(), 2u);

    auto alloc = util::alloc::Strategy{};
    const auto all = contact->AssociatedPaymentCodes(alloc);
    EXPECT_EQ(all, (base::contact::PaymentCodes{{alice_, bob_}, alloc.result}));
    EXPECT_EQ(contact->AssociatedPaymentCodes(Chain::Bitcoin, alloc), all);
}

TEST_F(PaymentMethods, StoredAddressClaimsWithoutAStyleOrChainAreLeftOut)
{
    const auto type = static_cast<std::uint32_t>(claim_type(Chain::Bitcoin));
    const auto hex = std::string{"00112233445566778899aabbccddeeff00112233"};
    const auto contact = load(
        {{address_,
          {{type, hex, {active_, local_}, "3"},
           {type, "00aa", {active_, local_}, "0"},
           {type, "00bb", {active_, local_}, "9"},
           {type, "not hex", {active_, local_}, "1"},
           // A postal address type, which the contract section does not
           // admit.
           {21, "00cc", {active_, local_}, "3"}}}});
    ASSERT_TRUE(contact->IsValid());

    const auto addresses = contact->BlockchainAddresses();
    ASSERT_EQ(addresses.size(), 1u);
    EXPECT_EQ(Hex(std::get<0>(addresses.front()).Bytes()), hex);
    EXPECT_EQ(std::get<1>(addresses.front()), Style::P2WPKH);
    EXPECT_EQ(std::get<2>(addresses.front()), Chain::Bitcoin);
}

TEST_F(PaymentMethods, CodeOfAUnitWithoutAClaimTypeIsRefused)
{
    const auto contact = make("payee");
    const auto log = capture_log([&] {
        EXPECT_FALSE(contact->AddPaymentCode(
            alice_, true, contract::unittype::UnitType::Error, true));
    });

    EXPECT_NE(log.find("Invalid claim."), std::string::npos) << log;
    EXPECT_NE(log.find("Unable to add claim."), std::string::npos) << log;
    EXPECT_EQ(stored(*contact).revision(), 1u);
    auto alloc = util::alloc::Strategy{};
    EXPECT_TRUE(contact->AssociatedPaymentCodes(alloc).empty());
}
}  // namespace
}  // namespace lumvex::test::contact
