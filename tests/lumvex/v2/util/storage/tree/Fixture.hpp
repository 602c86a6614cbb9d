#pragma once

// A session and a record store for index-node tests, with the helpers to
// build a node, restart the store under it and read what a node saved.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "FakeSession.hpp"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "tests/lumvex/v2/util/storage/tree/Store.hpp"

namespace lumvex::test::storage
{
class TreeFixture : public ::testing::Test
{
protected:
    FakeSession session_{};
    TestStore store_{session_.Context(), true};

    auto factory() const -> const api::internal::Factory&
    {
        return session_.ContextFactory();
    }
    template <typename Node>
    auto make(const Hash& key = {}) -> std::unique_ptr<Node>
    {
        return std::make_unique<Node>(
            session_.Context(), factory(), store_, key);
    }
    // Commits node's root, reopens the store and builds the node again
    // from the committed root.
    template <typename Node>
    auto restart(const Node& node) -> std::unique_ptr<Node>
    {
        store_.Restart(node.Root());

        return make<Node>(store_.LoadRoot());
    }
    // The record stored under key, parsed as Record.
    template <typename Record>
    auto read(const Hash& key) -> Record
    {
        auto bytes = std::string{};
        auto out = Record{};
        EXPECT_TRUE(store_.Load(
            key, util::storage::ErrorReporting::verbose, util::writer(bytes),
            nullptr));
        EXPECT_TRUE(out.ParseFromString(bytes));

        return out;
    }
    // The record form of id.
    static auto record(const base::Identifier& id) -> protobuf::Identifier
    {
        auto out = protobuf::Identifier{};
        id.Internal().Serialize(out);

        return out;
    }
    // A generic identifier, a nym id, a notary id and a unit definition id
    // made from preimage.
    auto id(std::string_view preimage) const -> base::Identifier
    {
        return factory().IdentifierFromPreimage(ReadView{preimage});
    }
    auto nym(std::string_view preimage) const -> base::identifier::Nym
    {
        return factory().NymIDFromPreimage(ReadView{preimage});
    }
    auto notary(std::string_view preimage) const -> base::identifier::Notary
    {
        return factory().NotaryIDFromPreimage(ReadView{preimage});
    }
    auto unit(std::string_view preimage) const
        -> base::identifier::UnitDefinition
    {
        return factory().UnitIDFromPreimage(ReadView{preimage});
    }
    // The text form of the identifier record.
    auto text(const protobuf::Identifier& id) const -> std::string
    {
        return factory().Identifier(id).AsBase58(session_.Context());
    }
};
}  // namespace lumvex::test::storage
