#include "test/CurveKeys.hpp"

#include <gtest/gtest.h>

#include "test/Hex.hpp"
#include "test/Vectors.hpp"

namespace lumvex::test
{
auto CurveTestKey(std::string_view name) -> CurveKey
{
    const auto vectors = LoadVectors("zmq/z85_curvezmq_vectors.json");
    const auto keys =
        vectors.is_object() ? vectors.find("curve_test_keys") : vectors.end();

    if ((vectors.end() == keys) || !keys->is_object() ||
        !keys->contains(name)) {
        ADD_FAILURE() << "no CurveZMQ test key named " << name;

        return {};
    }

    const auto& key = keys->at(std::string{name});
    auto out = CurveKey{
        key.value("hex", std::string{}),
        key.value("z85", std::string{}),
        {}};
    out.raw = UnhexString(out.hex);

    if ((32U != out.raw.size()) || (40U != out.z85.size())) {
        ADD_FAILURE() << "the CurveZMQ test key " << name << " is not whole";
    }

    return out;
}
}  // namespace lumvex::test
