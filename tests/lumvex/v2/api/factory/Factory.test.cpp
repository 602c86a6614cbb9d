// The context's object factory: secrets, armored text and the handle that
// points back at the factory.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/armored/Armored.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/api/factory/FactoryPrivate.hpp"
#include "lumvex/v2/api/crypto/Service.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"

namespace
{
using namespace lumvex;

struct ObjectFactory : public ::testing::Test {
    test::Service crypto{};
    std::shared_ptr<api::internal::Factory> factory{factory::FactoryAPI(crypto)};
};

TEST_F(ObjectFactory, SelfIsAHandleOfTheSameFactory)
{
    ASSERT_TRUE(factory);
    auto& self = factory->Self();
    EXPECT_EQ(&self.Internal(), factory.get());
    const auto& constant = *factory;
    EXPECT_EQ(&constant.Self(), &self);
}

TEST_F(ObjectFactory, Secrets)
{
    const auto& handle = factory->Self();
    EXPECT_TRUE(handle.Secret(0).empty());
    const auto sized = handle.Secret(32);
    EXPECT_EQ(sized.size(), 32U);
    const auto copy = handle.SecretFromBytes(ReadView{"\x00\x01\x02", 3});
    EXPECT_EQ(copy.Bytes(), (ReadView{"\x00\x01\x02", 3}));
    EXPECT_TRUE(handle.SecretFromBytes({}).empty());
    EXPECT_EQ(factory->Secret(5).size(), 5U);
}

TEST_F(ObjectFactory, ArmoredText)
{
    auto empty = factory->Armored();
    EXPECT_FALSE(empty->Exists());
    const auto bytes = base::ByteArray{ReadView{"abc"}};
    auto full = factory->Armored(bytes);
    EXPECT_EQ(std::string{full->Get()}, "YWJj");
    auto back = base::ByteArray{};
    ASSERT_TRUE(full->GetData(back, true));
    EXPECT_EQ(back.Bytes(), bytes.Bytes());
}

TEST_F(ObjectFactory, HandleDestroysTheFactoryItHolds)
{
    // The factory's own handle lets go of it first, so it is destroyed once.
    api::Factory handle{new api::FactoryPrivate(crypto)};
    EXPECT_EQ(handle.Secret(3).size(), 3U);
    EXPECT_EQ(&handle.Internal().Self().Internal(), &handle.Internal());
}

TEST_F(ObjectFactory, HandleWithoutImplementationIsFatal)
{
    util::log::internal::set_fatal_delay(std::chrono::microseconds{0});
    EXPECT_DEATH({ api::Factory handle{nullptr}; }, "assertion failure");
}
}  // namespace
