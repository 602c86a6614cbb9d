#pragma once

// A seed as a later session finds it: its record loaded from the session's
// store (it must be there and pass its validator) and read back, its
// secrets still encrypted.

#include <gtest/gtest.h>

#include <string>

#include "FakeSession.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/protobuf/Seed.pb.h"
#include "lumvex/v2/crypto/hd/Seed.internal.hpp"
#include "lumvex/v2/crypto/hd/seed/Factory.hpp"
#include "lumvex/v2/protobuf/syntax/check/Seed.hpp"

namespace lumvex::test
{
inline auto reload(const FakeSession& session, const crypto::hd::Seed& seed)
    -> crypto::hd::Seed
{
    auto record = protobuf::Seed{};
    auto alias = std::string{};
    auto alloc = util::alloc::Strategy{};
    EXPECT_TRUE(session.Storage().Load(
        seed.ID(), record, alias, util::storage::ErrorReporting::verbose));
    EXPECT_TRUE(protobuf::check<protobuf::Seed>(util::LogError(), record));

    return crypto::hd::Seed{
        factory::SoftwareSeed(session.Self(), record, alias, false, alloc)};
}
}  // namespace lumvex::test
