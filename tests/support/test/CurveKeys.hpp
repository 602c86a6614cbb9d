#pragma once

#include <string>
#include <string_view>

namespace lumvex::test
{
// One of the CurveZMQ test keys of libzmq's documentation, from the
// known-answer data ("zmq/z85_curvezmq_vectors.json").
struct CurveKey
{
    std::string hex{};
    std::string z85{};
    std::string raw{};  // the 32 bytes
};

// "client_public", "client_secret", "server_public" or "server_secret".
// Fails the running test and gives empty texts when the key is not there.
auto CurveTestKey(std::string_view name) -> CurveKey;
}  // namespace lumvex::test
