#pragma once

#include <cstdint>

namespace lumvex::blockchain
{
// The form in which a header, compact filter, block or transaction writes
// itself. Any other value writes nothing.
enum class Serialization : std::uint8_t
{
    Native = 1,    // the object's own bytes
    Protobuf = 2,  // its record in protobuf wire form
    Network = 3,   // the form the peer-to-peer protocol carries
};
}  // namespace lumvex::blockchain
