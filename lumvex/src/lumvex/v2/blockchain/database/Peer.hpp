#pragma once

// What the peer manager asks of a chain's database: the chain's known peer
// addresses, kept in the common database.

namespace lumvex::blockchain::database
{
class Peer
{
public:
    Peer(const Peer&) = delete;
    Peer(Peer&&) = delete;
    auto operator=(const Peer&) -> Peer& = delete;
    auto operator=(Peer&&) -> Peer& = delete;
    virtual ~Peer() = default;

protected:
    Peer() = default;
};
}  // namespace lumvex::blockchain::database
