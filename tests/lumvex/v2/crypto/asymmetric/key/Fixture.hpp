#pragma once

// A session with the real providers and a prompt that carries the
// session's password, for the tests of the key classes.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "FakeSession.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/v2/crypto/provider/Asymmetric.hpp"
#include "test/Hex.hpp"

namespace lumvex::test
{
class KeyClasses : public ::testing::Test
{
protected:
    static constexpr auto password_ = std::string_view{"the key password"};

    FakeSession session_{FakeSession::Callback::Fail, password_};
    // Unlocks what it encrypts and what the session's keys encrypted.
    PasswordPrompt reason_{session_.Prompt("key classes", password_)};
    // Carries another password, which opens nothing.
    PasswordPrompt wrong_{session_.Prompt("key classes", "not the password")};

    auto ecdsa(crypto::asymmetric::Algorithm type) const noexcept
        -> const crypto::provider::EllipticCurve&
    {
        return session_.Context().EllipticProvider(
            type, crypto::asymmetric::Subtype::none);
    }
    auto asymmetric(crypto::asymmetric::Algorithm type) const noexcept
        -> const crypto::provider::Asymmetric&
    {
        return session_.Context().AsymmetricProvider(
            type, crypto::asymmetric::Subtype::none);
    }
    // The identifier every key of this public key must calculate.
    auto id_of(std::string_view publicKey) const -> base::Identifier
    {
        return session_.Self().Factory().IdentifierFromPreimage(publicKey);
    }
};
}  // namespace lumvex::test
