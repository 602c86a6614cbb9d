// ContactData records from outside (a contact's or a nym's published
// profile) built into a claim tree as a nym's record is, and written back.
//
// What must hold: a record the tree refuses is refused with an exception
// derived from std::exception, never an abort; a tree that was built writes
// a record that builds again without an exception and writes the same bytes
// (with and without claim ids), whose text form is not empty, and in which
// every claim the tree indexes is found by its id.
//
// Input: the serialised ContactData record.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "FakeSession.hpp"
#include "fuzz/Fuzz.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/base/web_of_trust/claim/Data.hpp"
#include "lumvex/protobuf/ContactData.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Data.internal.hpp"
#include "lumvex/v2/base/web_of_trust/imp/Factory.hpp"

namespace
{
using namespace lumvex;
namespace wot = base::web_of_trust;

auto session() -> const test::FakeSession&
{
    static const auto* out = new test::FakeSession{};

    return *out;
}

auto claimant() -> const wot::Claimant&
{
    static const auto* out = new wot::Claimant{
        std::in_place_index<0>,
        session().ContextFactory().NymIDFromHash(std::string(32, '\x07'))};

    return *out;
}

auto write(const wot::claim::Data& data, bool withIDs) -> std::string
{
    auto record = protobuf::ContactData{};
    data.Internal().Serialize(withIDs, record);

    return record.SerializeAsString();
}
}  // namespace

extern "C" auto LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size) -> int
{
    const auto record = protobuf::Factory<protobuf::ContactData>(data, size);
    const auto& api = session().Self();
    auto tree = std::optional<wot::claim::Data>{};

    try {
        tree.emplace(factory::claim_data(api, claimant(), record, {}));
    } catch (const std::exception&) {
        return 0;
    }

    for (const auto withIDs : {false, true}) {
        const auto bytes = write(*tree, withIDs);
        const auto again = protobuf::Factory<protobuf::ContactData>(
            bytes.data(), bytes.size());

        try {
            const auto rebuilt =
                factory::claim_data(api, claimant(), again, {});
            LUMVEX_FUZZ_CHECK(write(rebuilt, withIDs) == bytes);
        } catch (const std::exception&) {
            LUMVEX_FUZZ_CHECK(false);
        }
    }

    LUMVEX_FUZZ_CHECK(false == tree->Print().empty());

    for (const auto& section : tree->All()) {
        for (const auto& category : section.All()) {
            for (const auto& item : category.All()) {
                LUMVEX_FUZZ_CHECK(tree->Internal().contains(item.ID()));
            }
        }
    }

    return 0;
}
