// The JSON form of crypto parameters: what is written and in which order,
// the seed taken from the session, reading back, the number rule and the
// refusals of bad documents, and the backup file readable by its owner only.

#include <boost/json.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/v2/crypto/hd/Seed.internal.hpp"
#include "lumvex/v2/crypto/parameters/Imp.hpp"
#include "lumvex/v2/crypto/parameters/Json.hpp"
#include "lumvex/v2/crypto/parameters/SeedService.hpp"
#include "test/TemporaryFolder.hpp"
#include "tests/lumvex/v2/crypto/hd/seed/Logged.hpp"

namespace
{
using namespace lumvex;
using crypto::Parameters;
using crypto::ParameterType;
using Algorithm = crypto::asymmetric::Algorithm;
using Role = crypto::asymmetric::Role;
using Style = crypto::hd::seed::Style;
using Language = crypto::hd::seed::Language;
using Strength = crypto::hd::seed::Strength;
namespace json = boost::json;

constexpr auto words_ = std::string_view{
    "abandon abandon abandon abandon abandon abandon abandon abandon "
    "abandon abandon abandon about"};
constexpr auto passphrase_ = std::string_view{"TREZOR"};
constexpr auto birth_ = std::int64_t{1700000000};

// A seed that holds its words and passphrase in the clear.
class WordSeed final : public crypto::hd::internal::Seed
{
public:
    auto CreatedTime() const noexcept -> util::Time final { return created_; }
    auto Description() const noexcept(false) -> std::string final
    {
        return description_;
    }
    auto ID() const noexcept -> const base::identifier::HDSeed& final
    {
        return id_;
    }
    auto IsValid() const noexcept -> bool final { return true; }
    auto Password(
        const api::Session&,
        const PasswordPrompt&,
        util::alloc::Strategy&) const noexcept -> const base::Secret& final
    {
        return password_;
    }
    auto Words(
        const api::Session&,
        const PasswordPrompt&,
        util::alloc::Strategy&) const noexcept -> const base::Secret& final
    {
        return words_;
    }

    WordSeed(
        const api::Session& api,
        std::string_view words,
        std::string_view password,
        std::string description,
        util::Time created)
        : crypto::hd::internal::Seed({})
        , id_(api.Factory().SeedIDFromPreimage(words))
        , words_(factory::Secret(words, true))
        , password_(factory::Secret(password, true))
        , description_(std::move(description))
        , created_(created)
    {
    }

private:
    base::identifier::HDSeed id_;
    base::Secret words_;
    base::Secret password_;
    std::string description_;
    util::Time created_;
};

// What the seed service was asked, and the session's default seed.
struct Service
{
    std::optional<crypto::hd::Seed> default_{};
    int asked_{0};
    std::vector<std::tuple<
        std::string,
        std::string,
        Style,
        Language,
        std::string,
        std::int64_t>>
        imported_{};
};

Service* service_{nullptr};

const auto hooks_ = crypto::internal::SeedService{
    [](const api::Session& api,
       Style,
       Language,
       Strength,
       const PasswordPrompt&,
       util::alloc::Strategy&) noexcept -> crypto::hd::Seed {
        ++service_->asked_;

        if (false == service_->default_.has_value()) {
            service_->default_ = crypto::hd::Seed{std::make_shared<WordSeed>(
                api, words_, passphrase_, "the default seed",
                util::seconds_since_epoch(birth_).value())};
        }

        return *service_->default_;
    },
    [](const api::Session& api,
       const base::Secret& words,
       const base::Secret& password,
       Style style,
       Language language,
       const PasswordPrompt&,
       std::string_view comment,
       util::Time created) noexcept -> crypto::hd::Seed {
        const auto text = [](const base::Secret& s) {
            const auto bytes = s.Bytes();

            return std::string{bytes.data(), bytes.size()};
        };
        const auto seconds = util::seconds_since_epoch(created).value();
        service_->imported_.emplace_back(
            text(words), text(password), style, language, std::string{comment},
            seconds);

        if (words.empty()) { return crypto::hd::Seed::Null(); }

        return crypto::hd::Seed{std::make_shared<WordSeed>(
            api, text(words), text(password), std::string{comment}, created)};
    },
};

struct CryptoParametersJson : public ::testing::Test
{
    test::FakeSession session_{};
    PasswordPrompt reason_{session_.Prompt("backup")};
    util::alloc::Strategy alloc_{};
    Service service_data_{};

    CryptoParametersJson()
    {
        service_ = &service_data_;
        crypto::internal::seed_service_.store(&hooks_);
    }
    ~CryptoParametersJson() override
    {
        crypto::internal::seed_service_.store(nullptr);
        service_ = nullptr;
    }

    auto api() const -> const api::Session& { return session_.Self(); }

    auto write(Parameters& p) -> std::string
    {
        auto out = std::ostringstream{};
        EXPECT_TRUE(p.WriteJson(api(), reason_, alloc_, out));

        return out.str();
    }

    auto read(std::string_view text) -> Parameters
    {
        auto in = std::istringstream{std::string{text}};

        return Parameters::FromJson(api(), in, reason_, alloc_);
    }

    // A document of the six required members with one more member (or a
    // replaced one) inside "nym_parameters".
    static auto document(std::string_view extra = {}) -> std::string
    {
        auto inner = json::object{
            {"nym_version", 6}, {"nym_index", 0},
            {"type", 2},        {"credential_type", 2},
            {"source_type", 2}, {"source_proof_type", 2},
        };

        if (false == extra.empty()) {
            const auto more = json::parse(extra);

            for (const auto& [key, value] : more.as_object()) {
                inner[key] = value;
            }
        }

        return json::serialize(json::object{{"nym_parameters", inner}});
    }
};

auto keys(const json::object& object) -> std::vector<std::string>
{
    auto out = std::vector<std::string>{};

    for (const auto& member : object) { out.emplace_back(member.key()); }

    return out;
}

TEST_F(CryptoParametersJson, DefaultsAreWrittenInOrderWithTheSessionsSeed)
{
    auto p = Parameters{};
    auto text = std::string{};
    const auto logged = test::logged([&] { text = write(p); });
    const auto root = json::parse(text).as_object();
    ASSERT_EQ(keys(root), std::vector<std::string>{"nym_parameters"});
    const auto& inner = root.at("nym_parameters").as_object();

    EXPECT_EQ(
        keys(inner), (std::vector<std::string>{
                         "nym_version", "nym_index", "type", "credential_type",
                         "source_type", "source_proof_type", "payment_codes",
                         "hd_algorithms", "key_assignments", "key_credentials",
                         "key_strength", "seed"}));
    EXPECT_EQ(inner.at("nym_version"), 6);
    EXPECT_EQ(inner.at("nym_index"), 0);

    for (const auto* name :
         {"type", "credential_type", "source_type", "source_proof_type"}) {
        EXPECT_EQ(inner.at(name), 2) << name;
    }

    EXPECT_EQ(
        inner.at("payment_codes"),
        json::parse(R"({"3": {"version": 3, "currencies": [1]}})"));
    EXPECT_EQ(
        keys(json::parse(R"({"3": {"version": 3, "currencies": [1]}})")
                 .as_object()
                 .at("3")
                 .as_object()),
        keys(inner.at("payment_codes").at("3").as_object()));
    EXPECT_EQ(
        inner.at("hd_algorithms"),
        json::parse(R"({"2": 0, "3": 1, "4": 3, "5": 3, "6": 3, "7": 4})"));
    EXPECT_EQ(
        inner.at("key_assignments"),
        json::parse(R"({"1": 3, "2": 3, "3": 3})"));
    EXPECT_EQ(inner.at("key_credentials"), json::parse("[2, 3]"));
    EXPECT_EQ(
        inner.at("key_strength"),
        json::parse(
            R"({"2": 1024, "3": 0, "4": 0, "5": 65, "6": 1024, "7": 0})"));

    const auto& seed = inner.at("seed").as_object();
    EXPECT_EQ(
        keys(seed), (std::vector<std::string>{
                        "style", "language", "strength", "birthdate", "words",
                        "password", "description"}));
    EXPECT_EQ(seed.at("style"), 1);
    EXPECT_EQ(seed.at("language"), 1);
    EXPECT_EQ(seed.at("strength"), 256);
    EXPECT_EQ(seed.at("birthdate"), birth_);
    EXPECT_EQ(seed.at("words").as_string(), words_);
    EXPECT_EQ(seed.at("password").as_string(), passphrase_);
    EXPECT_EQ(seed.at("description"), "the default seed");

    // The object keeps the session's seed; the words never reach the log.
    ASSERT_TRUE(service_data_.default_.has_value());
    EXPECT_EQ(p.Seed().ID(), service_data_.default_->ID());
    EXPECT_EQ(service_data_.asked_, 1);
    EXPECT_THAT(
        logged, ::testing::HasSubstr(
                    "created new BIP-39 HD seed " + p.Seed().ID().AsHex() +
                    " from English word list"));
    EXPECT_THAT(logged, ::testing::Not(::testing::HasSubstr("abandon")));
    EXPECT_THAT(logged, ::testing::Not(::testing::HasSubstr(passphrase_)));
}

TEST_F(CryptoParametersJson, SeedKeepsAValidSeedAndAsksTheSessionOtherwise)
{
    auto p = Parameters{};
    const auto first = test::logged(
        [&] { EXPECT_TRUE(p.Seed(api(), reason_, alloc_).IsValid()); });
    const auto id = p.Seed().ID();
    const auto second = test::logged(
        [&] { EXPECT_EQ(p.Seed(api(), reason_, alloc_).ID(), id); });

    EXPECT_EQ(service_data_.asked_, 1);
    EXPECT_THAT(first, ::testing::HasSubstr("created new BIP-39 HD seed"));
    EXPECT_THAT(
        second, ::testing::HasSubstr("using existing HD seed " + id.AsHex()));

    // Without a seed service the blank seed is stored, with an error line.
    crypto::internal::seed_service_.store(nullptr);
    auto q = Parameters{};
    const auto none = test::logged(
        [&] { EXPECT_FALSE(q.Seed(api(), reason_, alloc_).IsValid()); });
    EXPECT_THAT(none, ::testing::HasSubstr("no seed service is installed"));
    // and a backup that carries a seed is refused rather than read without
    // it.
    EXPECT_THAT(
        [&] {
            (void)read(document(
                R"({"seed": {"style": 1, "language": 1, "strength": 256,
                             "words": "abandon"}})"));
        },
        ::testing::ThrowsMessage<std::runtime_error>(
            ::testing::StrEq("no seed service is installed")));
}

TEST_F(CryptoParametersJson, WrittenTextReadsBackAndWritesTheSameText)
{
    auto p = Parameters{};
    p.SetNym(9);
    p.SetNymVersion(7);
    p.SetKeyStrength(Algorithm::ML_DSA, 87);
    const auto text = write(p);
    auto copy = read(text);

    ASSERT_EQ(service_data_.imported_.size(), 1U);
    EXPECT_EQ(
        service_data_.imported_.front(),
        std::make_tuple(
            std::string{words_}, std::string{passphrase_}, Style::BIP39,
            Language::en, std::string{"the default seed"}, birth_));
    EXPECT_EQ(json::parse(write(copy)), json::parse(text));
    EXPECT_EQ(copy.Nym(), 9U);
    EXPECT_EQ(copy.NymVersion(), 7U);
    EXPECT_EQ(copy.KeyStrength(Algorithm::ML_DSA), 87);
    EXPECT_EQ(copy.KeyAlgorithm(Role::Sign), Algorithm::Secp256k1);
    EXPECT_EQ(copy.Seed().ID(), p.Seed().ID());
    // Not part of the form: back at their defaults.
    EXPECT_TRUE(copy.UseAutoIndex());
    EXPECT_EQ(copy.Authority(), 0U);
    EXPECT_EQ(copy.Credential(), 0U);
}

TEST_F(CryptoParametersJson, RsaParametersCarryNeitherPaymentCodesNorSeed)
{
    auto p = Parameters{ParameterType::rsa};
    const auto inner =
        json::parse(write(p)).as_object().at("nym_parameters").as_object();

    EXPECT_FALSE(inner.contains("payment_codes"));
    EXPECT_FALSE(inner.contains("seed"));
    EXPECT_EQ(inner.at("credential_type"), 1);
    EXPECT_EQ(service_data_.asked_, 0);
}

TEST_F(CryptoParametersJson, MinimalDocumentLeavesTablesEmpty)
{
    const auto p = read(document());

    EXPECT_EQ(p.NymVersion(), 6U);
    EXPECT_EQ(p.Nym(), 0U);
    EXPECT_TRUE(p.UseAutoIndex());
    EXPECT_EQ(p.CredentialType(), identity::CredentialType::HD);
    EXPECT_EQ(p.SourceProofType(), identity::SourceProofType::Signature);

    for (const auto role :
         {Role::Auth, Role::Encrypt, Role::Sign, Role::Unspecified}) {
        EXPECT_EQ(
            p.KeyAlgorithm(role), Algorithm::invalid_asymmetric_algorithm);
    }

    EXPECT_TRUE(p.KeyCredentialTypes().empty());
    EXPECT_TRUE(p.PaymentCodes().empty());
    EXPECT_TRUE(dynamic_cast<const Parameters::Imp&>(p.Internal()).hd_.empty());
    EXPECT_FALSE(p.Seed().IsValid());
    EXPECT_TRUE(service_data_.imported_.empty());

    for (const auto& [algorithm, strength] :
         Parameters::DefaultKeyStrengths()) {
        EXPECT_EQ(p.KeyStrength(algorithm), strength);
    }

    const auto& imp = dynamic_cast<const Parameters::Imp&>(p.Internal());
    EXPECT_EQ(imp.seed_style_, Style::BIP39);
    EXPECT_EQ(imp.seed_language_, Language::en);
    EXPECT_EQ(imp.seed_strength_, Strength::TwentyFour);
}

TEST_F(CryptoParametersJson, TypesAreStoredAsRead)
{
    // Unlike the constructors, rsa forces nothing and the proof type is
    // taken as written.
    const auto p = read(document(
        R"({"type": 1, "credential_type": 2, "source_type": 2,
            "source_proof_type": 1, "payment_codes": {"3": {"currencies": [1]}}})"));

    EXPECT_EQ(p.CredentialType(), identity::CredentialType::HD);
    EXPECT_EQ(p.SourceType(), identity::SourceType::Bip47);
    EXPECT_EQ(p.SourceProofType(), identity::SourceProofType::SelfSignature);
    ASSERT_EQ(p.PaymentCodes().size(), 1U);
}

TEST_F(CryptoParametersJson, TablesFromTheDocument)
{
    {
        const auto p = read(document(R"({"key_strength": {"5": 87, "0": 7}})"));
        EXPECT_EQ(p.KeyStrength(Algorithm::ML_DSA), 87);
        EXPECT_EQ(p.KeyStrength(Algorithm::ML_KEM), 1024);
        EXPECT_EQ(p.KeyStrength(Algorithm::invalid_asymmetric_algorithm), 7);
    }
    {
        const auto p =
            read(document(R"({"hd_algorithms": {"3": 1, "259": 2}})"));
        const auto& hd = dynamic_cast<const Parameters::Imp&>(p.Internal()).hd_;
        ASSERT_EQ(hd.size(), 1U);
        EXPECT_EQ(hd.at(Algorithm::Secp256k1), crypto::hd::Algorithm::bip32);
    }
    {
        const auto p = read(document(
            R"({"key_assignments": {"255": 4, "3": 3},
                "key_credentials": [3, 2, 3]})"));
        EXPECT_EQ(p.DefaultKey(), Algorithm::ED25519);
        EXPECT_EQ(p.KeyAlgorithm(Role::Sign), Algorithm::Secp256k1);
        EXPECT_THAT(
            std::vector(
                p.KeyCredentialTypes().begin(), p.KeyCredentialTypes().end()),
            ::testing::ElementsAre(
                ParameterType::secp256k1, ParameterType::ed25519));
    }
    {
        // The version comes from the member name; "version" is not read.
        const auto p = read(document(
            R"({"payment_codes": {"3": {"version": 9, "currencies": [1]},
                                  " +3": {"currencies": [1, 0]},
                                  "1": {"currencies": []}}})"));
        const auto codes = p.PaymentCodes();
        ASSERT_EQ(codes.size(), 2U);
        EXPECT_EQ(codes[0].first, 1U);
        EXPECT_TRUE(codes[0].second.empty());
        EXPECT_EQ(codes[1].first, 3U);
        EXPECT_THAT(
            std::vector(codes[1].second.begin(), codes[1].second.end()),
            ::testing::ElementsAre(
                blockchain::Type::Bitcoin, blockchain::Type::Bitcoin,
                blockchain::Type::UnknownBlockchain));
    }
    {
        // A seed without words is imported as the service answers: here
        // the blank seed, with birthdate zero.
        const auto p = read(document(
            R"({"seed": {"style": 1, "language": 1, "strength": 256}})"));
        EXPECT_FALSE(p.Seed().IsValid());
        ASSERT_EQ(service_data_.imported_.size(), 1U);
        EXPECT_EQ(
            service_data_.imported_.front(),
            std::make_tuple(
                std::string{}, std::string{}, Style::BIP39, Language::en,
                std::string{}, std::int64_t{0}));
    }
}

TEST_F(CryptoParametersJson, BadDocumentsAreRefused)
{
    enum class Error
    {
        Range,
        Optional,
        Argument,
        Library
    };
    struct Case
    {
        std::string text_;
        Error error_;
        std::string_view message_;
    };
    const auto fits =
        std::string_view{"value can not fit in requested numeric type"};
    const auto cases = std::vector<Case>{
        {document(R"({"type": 256})"), Error::Range, fits},
        {document(R"({"type": -1})"), Error::Range, fits},
        {document(R"({"type": 6})"), Error::Optional, {}},
        {document(R"({"type": 2.0})"), Error::Library, {}},
        {document(R"({"type": "2"})"), Error::Library, {}},
        {document(R"({"nym_index": 4294967296})"), Error::Range, fits},
        {document(R"({"credential_type": 3})"), Error::Optional, {}},
        {document(R"({"source_proof_type": 3})"), Error::Optional, {}},
        {document(R"({"key_strength": {"5": 2147483648}})"), Error::Range,
         fits},
        {document(R"({"key_strength": {"8": 1}})"), Error::Optional, {}},
        {document(R"({"key_assignments": {"4": 3}})"), Error::Optional, {}},
        {document(R"({"hd_algorithms": {"x": 1}})"), Error::Argument, {}},
        {document(R"({"hd_algorithms": {"99999999999999999999": 1}})"),
         Error::Range,
         {}},
        {document(R"({"hd_algorithms": {"3": 5}})"), Error::Optional, {}},
        {document(R"({"hd_algorithms": [1]})"), Error::Library, {}},
        {document(R"({"key_credentials": {"2": 2}})"), Error::Library, {}},
        {document(R"({"payment_codes": {"3": {"currencies": [999]}}})"),
         Error::Optional,
         {}},
        {document(R"({"payment_codes": {"3": {"version": 3}}})"),
         Error::Library,
         {}},
        {document(R"({"payment_codes": {"3": [1]}})"), Error::Library, {}},
        {document(R"({"seed": {"style": 1, "language": 1}})"),
         Error::Library,
         {}},
        {document(R"({"seed": {"style": 1, "language": 1, "strength": 100}})"),
         Error::Optional,
         {}},
        {document(R"({"seed": {"style": 4, "language": 1, "strength": 256}})"),
         Error::Optional,
         {}},
        {document(R"({"seed": {"style": 1, "language": 11, "strength": 256}})"),
         Error::Optional,
         {}},
        {document(R"({"seed": {"style": 1, "language": 1, "strength": 256,
                                "words": 5}})"),
         Error::Library,
         {}},
        {document(R"({"seed": {"style": 1, "language": 1, "strength": 256,
                                "birthdate": 9223372036854775808}})"),
         Error::Optional,
         {}},
        {R"({"other": {}})", Error::Library, {}},
        {R"({"nym_parameters": []})", Error::Library, {}},
        {R"([])", Error::Library, {}},
        {R"({"nym_parameters": {"type": 2,})", Error::Library, {}},
        {R"({"nym_parameters": {"type": 2, "credential_type": 2,
             "source_type": 2, "source_proof_type": 2, "nym_version": 6}})",
         Error::Library,
         {}},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(test.text_);

        switch (test.error_) {
        case Error::Range: {
            EXPECT_THROW(read(test.text_), std::out_of_range);
        } break;
        case Error::Optional: {
            EXPECT_THROW(read(test.text_), std::bad_optional_access);
        } break;
        case Error::Argument: {
            EXPECT_THROW(read(test.text_), std::invalid_argument);
        } break;
        case Error::Library: {
            EXPECT_THROW(read(test.text_), std::exception);
        } break;
        }

        if (false == test.message_.empty()) {
            try {
                read(test.text_);
            } catch (const std::exception& e) {
                EXPECT_EQ(e.what(), test.message_);
            }
        }
    }

    // Other members of the root are ignored.
    EXPECT_NO_THROW(read(R"({"other": 1, )" + document().substr(1)));
}

TEST(CryptoParametersAsNumber, Ranges)
{
    const auto fits = [](std::string_view text, auto type) {
        try {
            (void)lumvex::as_number<decltype(type)>(json::parse(text));

            return true;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(
                e.what(), "value can not fit in requested numeric type");

            return false;
        }
    };

    EXPECT_TRUE(fits("255", static_cast<unsigned char>(0)));
    EXPECT_FALSE(fits("256", static_cast<unsigned char>(0)));
    EXPECT_FALSE(fits("-1", 0U));
    EXPECT_TRUE(fits("4294967295", 0U));
    EXPECT_FALSE(fits("4294967296", 0U));
    EXPECT_TRUE(fits("18446744073709551615", 0ULL));
    EXPECT_FALSE(fits("-1", 0ULL));
    EXPECT_TRUE(fits("-2147483648", 0));
    EXPECT_FALSE(fits("2147483648", 0));
    EXPECT_FALSE(fits("18446744073709551615", 0));
    EXPECT_EQ(
        lumvex::as_number<unsigned long>(json::parse("9223372036854775807")),
        9223372036854775807UL);
    EXPECT_ANY_THROW((void)lumvex::as_number<unsigned int>(json::parse("1.0")));
    EXPECT_ANY_THROW(
        (void)lumvex::as_number<unsigned int>(json::parse("true")));
}

TEST_F(CryptoParametersJson, BackupFileIsTheOwnersAlone)
{
    const auto folder = test::TemporaryFolder{};
    const auto file = folder.path() / "backup.json";
    {
        // A file that was there already loses its wider mode.
        auto old = std::ofstream{file};
        old << "old";
    }
    std::filesystem::permissions(
        file, std::filesystem::perms::owner_read |
                  std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read |
                  std::filesystem::perms::others_read);
    auto p = Parameters{};
    auto logged = std::string{};
    logged = test::logged(
        [&] { EXPECT_TRUE(p.WriteJson(api(), reason_, alloc_, file)); });

    struct ::stat info
    {
    };
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);
    EXPECT_THAT(logged, ::testing::Not(::testing::HasSubstr("abandon")));

    auto in = std::ifstream{file};
    const auto copy = Parameters::FromJson(api(), in, reason_, alloc_);
    EXPECT_EQ(copy.Seed().ID(), p.Seed().ID());

    auto again = std::ostringstream{};
    auto q = Parameters{copy};
    ASSERT_TRUE(q.WriteJson(api(), reason_, alloc_, again));
    auto whole = std::ifstream{file};
    EXPECT_EQ(
        json::parse(again.str()),
        json::parse(std::string{std::istreambuf_iterator<char>{whole}, {}}));

    // A file that cannot be made: false with an error line, nothing else.
    const auto missing = folder.path() / "no such folder" / "backup.json";
    logged = test::logged(
        [&] { EXPECT_FALSE(p.WriteJson(api(), reason_, alloc_, missing)); });
    EXPECT_THAT(logged, ::testing::HasSubstr("cannot open"));
    EXPECT_FALSE(std::filesystem::exists(missing));

    // A backup that cannot be written leaves the old one as it was (here
    // the place of the new file is taken by a folder).
    auto before = std::ifstream{file};
    const auto old = std::string(std::istreambuf_iterator<char>{before}, {});
    std::filesystem::create_directory(file.string() + ".partial");
    logged = test::logged(
        [&] { EXPECT_FALSE(p.WriteJson(api(), reason_, alloc_, file)); });
    EXPECT_THAT(logged, ::testing::HasSubstr("cannot open"));
    auto after = std::ifstream{file};
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>{after}, {}), old);
}
}  // namespace
