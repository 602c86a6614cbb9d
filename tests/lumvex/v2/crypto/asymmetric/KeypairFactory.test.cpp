// Key pairs derived from a seed and made at random: the path a pair of each
// role is derived at, what the seed is asked for, the roles refused before
// anything is derived, and keys that do not come out valid.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <memory_resource>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "lumvex/api/session/crypto/Asymmetric.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/asymmetric/Keypair.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/v2/crypto/asymmetric/Helpers.hpp"
#include "lumvex/v2/crypto/hd/Seed.internal.hpp"

namespace
{
using namespace lumvex::test::keys;
namespace hd = lumvex::crypto::hd;
using lumvex::crypto::Parameters;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// The role's child: its four letters read as a big-endian number, hardened.
constexpr auto letters(std::string_view name) -> hd::Index
{
    auto out = hd::Index{0};

    for (const auto c : name) {
        out = (out << 8U) | static_cast<unsigned char>(c);
    }

    return out | 0x80000000U;
}

// What the seed was asked to derive.
struct Request
{
    const lumvex::api::Session* api_;
    Algorithm key_algorithm_;
    int strength_;
    hd::Algorithm algorithm_;
    std::vector<hd::Index> children_;
    Role role_;
    VersionNumber version_;
};

// A seed with an identifier that records each request and answers with the
// key its maker builds, or as the blank seed does when it has none.
class RecordingSeed final : public hd::internal::Seed
{
public:
    using Maker = std::function<asymmetric::Key(allocator_type)>;

    mutable std::vector<Request> requests_{};
    Maker maker_{};

    auto DeriveKey(
        const lumvex::api::Session& api,
        const hd::Seed& seed,
        const Parameters& options,
        hd::Algorithm algorithm,
        std::span<const hd::Index> children,
        Role role,
        VersionNumber version,
        const lumvex::PasswordPrompt& reason,
        lumvex::util::alloc::Strategy& alloc) const noexcept
        -> asymmetric::Key final
    {
        const auto type = options.KeyAlgorithm(Role::Unspecified);
        requests_.emplace_back(Request{
            &api,
            type,
            options.KeyStrength(type),
            algorithm,
            {children.begin(), children.end()},
            role,
            version});

        if (maker_) { return maker_(alloc.result); }

        return hd::internal::Seed::DeriveKey(
            api, seed, options, algorithm, children, role, version, reason,
            alloc);
    }
    auto ID() const noexcept -> const lumvex::base::identifier::HDSeed& final
    {
        return id_;
    }
    auto IsValid() const noexcept -> bool final { return true; }

    explicit RecordingSeed(lumvex::base::identifier::HDSeed id)
        : hd::internal::Seed({})
        , id_(std::move(id))
    {
    }

private:
    lumvex::base::identifier::HDSeed id_;
};

// A key that says it is valid but has no public form.
class WithoutPublic final : public asymmetric::internal::Key
{
public:
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> lumvex::util::pmr::unique_ptr<asymmetric::internal::Key> final
    {
        return lumvex::util::pmr::unique_ptr<asymmetric::internal::Key>{
            lumvex::util::pmr::construct<WithoutPublic>(alloc, alloc)};
    }
    [[nodiscard]] auto get_deleter() noexcept
        -> lumvex::util::alloc::Delete final
    {
        return lumvex::util::pmr::Deleter::Factory(this);
    }
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }

    explicit WithoutPublic(allocator_type alloc) noexcept
        : asymmetric::internal::Key(alloc)
    {
    }
};

constexpr auto nym_ = std::uint32_t{7};

class AsymmetricKeypairFactory : public AsymmetricKeyModel
{
protected:
    std::shared_ptr<RecordingSeed> seed_{std::make_shared<RecordingSeed>(
        api_.Factory().SeedIDFromPreimage("keypair seed"))};

    // Parameters over the recording seed whose HD table puts secp256k1 keys
    // on qbip32 paths, authority 0, credential 1 and a secp256k1 strength
    // that no default has.
    auto parameters() const -> Parameters
    {
        const auto table = std::array<Parameters::HDAlgorithm, 1>{
            {{Algorithm::Secp256k1, hd::Algorithm::qbip32}}};
        auto out = Parameters{hd::Seed{seed_}, nym_, {}, table};
        out.SetAuthority(0);
        out.SetCredential(1);
        out.SetKeyStrength(Algorithm::Secp256k1, 384);

        return out;
    }
};

TEST_F(AsymmetricKeypairFactory, PathOfEachRole)
{
    // Without a seed the nym path is empty: the pair's own three children.
    auto alloc = lumvex::util::alloc::Strategy{};
    auto indices = Parameters{};
    indices.SetAuthority(0);
    indices.SetCredential(1);
    EXPECT_THAT(
        lumvex::factory::KeypairPath(
            indices, Algorithm::Secp256k1, Role::Sign, alloc)
            .Children(),
        ElementsAre(0x80000000U, 0x80000001U, 0xD349474EU));

    const auto withSeed = parameters();
    struct Case
    {
        Role role;
        std::string_view name;
    };
    for (const auto& [role, name] :
         {Case{Role::Auth, "AUTH"}, Case{Role::Encrypt, "ENCR"},
          Case{Role::Sign, "SIGN"}}) {
        SCOPED_TRACE(name);
        const auto path = lumvex::factory::KeypairPath(
            withSeed, Algorithm::Secp256k1, role, alloc);
        EXPECT_TRUE(path.IsValid());
        EXPECT_EQ(path.DerivedFrom(), seed_->ID());
        EXPECT_EQ(path.Type(), hd::Algorithm::qbip32);
        // The nym purpose and the hardened nym index come first.
        EXPECT_THAT(
            path.Children(), ElementsAre(
                                 0xCC564E4DU, nym_ | 0x80000000U, 0x80000000U,
                                 0x80000001U, letters(name)));
    }
    EXPECT_EQ(letters("SIGN"), 0xD349474EU);
    EXPECT_TRUE(seed_->requests_.empty()) << "a path derives nothing";
}

TEST_F(AsymmetricKeypairFactory, DerivedPairOfEachRole)
{
    seed_->maker_ = [this](auto alloc) {
        return asymmetric::Key{material(3), alloc};
    };
    const auto from = parameters();
    auto alloc = lumvex::util::alloc::Strategy{};

    for (const auto role : {Role::Auth, Role::Encrypt, Role::Sign}) {
        seed_->requests_.clear();
        const auto keys =
            lumvex::factory::KeypairHD(api_, 3, role, from, reason_, alloc);

        ASSERT_FALSE(keys.IsNull());
        EXPECT_TRUE(keys.SecretKey().HasPrivate());
        EXPECT_EQ(keys.SecretKey().PublicKey(), one_public_);
        EXPECT_TRUE(keys.PublicKey().IsValid());
        EXPECT_FALSE(keys.PublicKey().HasPrivate());
        EXPECT_EQ(keys.PublicKey().PublicKey(), one_public_);

        ASSERT_EQ(seed_->requests_.size(), 1U);
        const auto& asked = seed_->requests_.front();
        EXPECT_EQ(asked.api_, &api_);
        EXPECT_EQ(asked.key_algorithm_, Algorithm::Secp256k1);
        EXPECT_EQ(asked.strength_, 384);
        EXPECT_EQ(asked.algorithm_, hd::Algorithm::qbip32);
        EXPECT_THAT(
            asked.children_,
            ElementsAreArray(lumvex::factory::KeypairPath(
                                 from, Algorithm::Secp256k1, role, alloc)
                                 .Children()));
        EXPECT_EQ(asked.role_, role);
        EXPECT_EQ(asked.version_, 3U);
    }
}

TEST_F(AsymmetricKeypairFactory, RolesWithoutAChildAreRefusedFirst)
{
    seed_->maker_ = [this](auto alloc) {
        return asymmetric::Key{material(3), alloc};
    };
    const auto from = parameters();
    auto alloc = lumvex::util::alloc::Strategy{};

    for (const auto role : {Role::Error, Role::Unspecified}) {
        SCOPED_TRACE(static_cast<int>(role));
        EXPECT_THAT(
            [&] {
                (void)lumvex::factory::KeypairHD(
                    api_, 2, role, from, reason_, alloc);
            },
            ThrowsMessage<std::invalid_argument>(StrEq("invalid key role")));
        EXPECT_THAT(
            [&] {
                (void)lumvex::factory::KeypairPath(
                    from, Algorithm::Secp256k1, role, alloc);
            },
            ThrowsMessage<std::invalid_argument>(StrEq("invalid key role")));
    }
    EXPECT_TRUE(seed_->requests_.empty());
}

// A seed that derives nothing valid (the blank seed, or a seed whose key
// has no public form) ends the pair with an exception, never a half pair.
TEST_F(AsymmetricKeypairFactory, KeysThatDoNotComeOutValid)
{
    auto alloc = lumvex::util::alloc::Strategy{};
    const auto fromBlank = Parameters{};
    ASSERT_FALSE(fromBlank.Seed().IsValid());
    const auto blankKey = fromBlank.Seed().DeriveKey(
        api_, Parameters::HDKey(Algorithm::Secp256k1, 0), hd::Algorithm::bip32,
        {}, Role::Sign, 2, reason_);
    EXPECT_FALSE(blankKey.IsValid());
    EXPECT_TRUE(blankKey.Internal().IsHD()) << "the blank HD key";
    EXPECT_THAT(
        [&] {
            (void)lumvex::factory::KeypairHD(
                api_, 2, Role::Sign, fromBlank, reason_, alloc);
        },
        ThrowsMessage<std::runtime_error>(
            StrEq("failed to derive private key")));

    seed_->maker_ = [](auto alloc) {
        return asymmetric::Key{
            lumvex::util::pmr::unique_ptr<asymmetric::internal::Key>{
                lumvex::util::pmr::construct<WithoutPublic>(alloc, alloc)},
            alloc};
    };
    const auto from = parameters();
    EXPECT_THAT(
        [&] {
            (void)lumvex::factory::KeypairHD(
                api_, 2, Role::Encrypt, from, reason_, alloc);
        },
        ThrowsMessage<std::runtime_error>(
            StrEq("failed to derive public key")));
    EXPECT_EQ(seed_->requests_.size(), 1U);
}

// A session without an asymmetric-key service makes no random keys: the
// blank key it answers, on the caller's allocator, ends the pair.
TEST_F(AsymmetricKeypairFactory, RandomPairWithoutAKeyService)
{
    auto resource = std::pmr::monotonic_buffer_resource{};
    auto alloc = lumvex::util::alloc::Strategy{&resource, {}};
    const auto from = Parameters{};
    const auto key =
        api_.Crypto().Asymmetric().NewKey(from, Role::Sign, 2, reason_, alloc);
    EXPECT_FALSE(key.IsValid());
    EXPECT_FALSE(key.Internal().IsHD());
    EXPECT_EQ(key.get_allocator().resource(), &resource);

    for (const auto role : {Role::Auth, Role::Encrypt, Role::Sign}) {
        SCOPED_TRACE(static_cast<int>(role));
        EXPECT_THAT(
            [&] {
                (void)lumvex::factory::KeypairRandom(
                    api_, 2, role, from, reason_, alloc);
            },
            ThrowsMessage<std::runtime_error>(
                StrEq("failed to derive private key")));
    }
}
}  // namespace
