// The chain enumeration as Qt's meta-object system publishes it: every
// chain by its name and number, scoped names usable unscoped.

#include <gtest/gtest.h>

#include <QMetaClassInfo>
#include <QMetaEnum>
#include <cstring>
#include <string>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/interface/qt/BlockchainType.hpp"

namespace
{
using lumvex::blockchain::Type;

TEST(QtBlockchainType, EveryDefinedChainHasItsNameAndNumber)
{
    const auto meta = QMetaEnum::fromType<Type>();

    ASSERT_TRUE(meta.isValid());
    EXPECT_STREQ(meta.name(), "Type");
    EXPECT_STREQ(meta.scope(), "lumvex::blockchain::type");
    EXPECT_TRUE(meta.isScoped());

    struct Case
    {
        Type chain_;
        const char* name_;
    };
    for (const auto& test : {
             Case{Type::UnknownBlockchain, "UnknownBlockchain"},
             Case{Type::Bitcoin, "Bitcoin"},
             Case{Type::Bitcoin_testnet3, "Bitcoin_testnet3"},
             Case{Type::Litecoin, "Litecoin"},
             Case{Type::Ethereum, "Ethereum"},
             Case{Type::UnitTest, "UnitTest"},
         }) {
        const auto value = static_cast<int>(test.chain_);
        EXPECT_STREQ(meta.valueToKey(value), test.name_) << value;
        auto ok = false;
        EXPECT_EQ(meta.keyToValue(test.name_, &ok), value);
        EXPECT_TRUE(ok) << test.name_;
    }

    // Every chain the library defines is a key of the published enumeration.
    for (const auto chain : lumvex::blockchain::defined_chains()) {
        EXPECT_NE(meta.valueToKey(static_cast<int>(chain)), nullptr)
            << static_cast<int>(chain);
    }
}

TEST(QtBlockchainType, EnumeratorsAreRegisteredUnscoped)
{
    const auto& meta = lumvex::blockchain::type::staticMetaObject;
    const auto index = meta.indexOfClassInfo("RegisterEnumClassesUnscoped");

    ASSERT_GE(index, 0);
    EXPECT_STREQ(meta.classInfo(index).value(), "true");
    EXPECT_STREQ(meta.className(), "lumvex::blockchain::type");
}
}  // namespace
