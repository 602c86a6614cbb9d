#pragma once

// What the tests of the secp256k1 providers share: a crypto service with a
// hash front end over the library's providers, hex helpers and the group
// order.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/crypto/Hash.internal.hpp"
#include "lumvex/v2/api/crypto/Library.hpp"
#include "lumvex/v2/crypto/provider/Asymmetric.hpp"
#include "test/Hex.hpp"

namespace lumvex::test
{
// The library's providers with a hash front end over them.
struct Secp256k1Crypto
{
    Library library{};
    api::crypto::Hash hash{quiet_hash(library), {}};
    FrontEnds crypto{hash};
    util::alloc::Strategy alloc{};

    auto Util() const -> const api::crypto::Util&
    {
        for (const auto* provider : library.providers) {
            if (const auto* util = provider->GetUtil(); nullptr != util) {
                return *util;
            }
        }
        throw std::logic_error{"no random bytes"};
    }

private:
    // The hash front end without its start-up lines.
    static auto quiet_hash(Library& library)
        -> util::pmr::unique_ptr<api::crypto::internal::Hash>
    {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        auto out = lumvex::factory::HashAPI(library.providers, library.alloc);
        (void)::testing::internal::GetCapturedStderr();
        (void)::testing::internal::GetCapturedStdout();
        return out;
    }
};

// The group order n of secp256k1, and n - 1.
inline constexpr std::string_view order_hex_ =
    "fffffffffffffffffffffffffffffffebaaedce6af48a03bbfd25e8cd0364141";
inline constexpr std::string_view order_minus_one_hex_ =
    "fffffffffffffffffffffffffffffffebaaedce6af48a03bbfd25e8cd0364140";
// Secret key 1 and its public key G, compressed and uncompressed.
inline constexpr std::string_view one_hex_ =
    "0000000000000000000000000000000000000000000000000000000000000001";
inline constexpr std::string_view g_hex_ =
    "0279be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798";
inline constexpr std::string_view g_uncompressed_hex_ =
    "0479be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798"
    "483ada7726a3c4655da4fbfc0e1108a8fd17b448a68554199c47d08ffb10d4b8";

// The calls on one secp256k1 provider that the tests repeat; those that
// make something expect to succeed. Use() points them at a provider.
class Secp256k1Calls
{
public:
    auto Public(std::string_view secret) const -> std::string
    {
        auto out = std::string{};
        EXPECT_TRUE(provider_->PrivateToPublic(
            crypto::asymmetric::Subtype::none, secret, util::writer(out),
            *alloc_))
            << provider_->Name();
        return out;
    }
    auto Sign(
        std::string_view message,
        std::string_view secret,
        crypto::SignatureFormat format,
        crypto::HashType hash = crypto::HashType::Sha256) const -> std::string
    {
        auto out = std::string{};
        EXPECT_TRUE(provider_->Sign(
            crypto::asymmetric::Subtype::none, message, secret, {}, hash,
            format, util::writer(out), *alloc_))
            << provider_->Name() << " " << crypto::print(format);
        return out;
    }
    auto Verify(
        std::string_view message,
        std::string_view key,
        std::string_view signature,
        crypto::SignatureFormat format,
        crypto::HashType hash = crypto::HashType::Sha256) const -> bool
    {
        return provider_->Verify(
            message, key, signature, hash, format, *alloc_);
    }

protected:
    auto Use(
        const crypto::provider::EllipticCurve& provider,
        util::alloc::Strategy& alloc) -> void
    {
        provider_ = &provider;
        alloc_ = &alloc;
    }

private:
    const crypto::provider::EllipticCurve* provider_{nullptr};
    util::alloc::Strategy* alloc_{nullptr};
};

// n - x for a 32-byte big-endian x below n, as bytes.
inline auto NegateModOrder(std::string_view x) -> std::string
{
    const auto n = UnhexString(order_hex_);
    auto out = std::string(32, '\0');
    auto borrow = 0;
    for (auto i = 31; i >= 0; --i) {
        auto d = static_cast<int>(static_cast<unsigned char>(n[i])) -
                 static_cast<int>(static_cast<unsigned char>(x[i])) - borrow;
        borrow = (d < 0) ? 1 : 0;
        out[i] = static_cast<char>(d + (borrow * 256));
    }
    return out;
}

// What a call logged at error level, and its answer.
template <typename F>
auto Logged(F&& call) -> std::pair<bool, std::string>
{
    ::testing::internal::CaptureStderr();
    const bool result = call();
    return {result, ::testing::internal::GetCapturedStderr()};
}
}  // namespace lumvex::test
