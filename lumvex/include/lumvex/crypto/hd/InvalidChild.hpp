#pragma once

namespace lumvex::crypto::hd
{
// Thrown when a candidate cannot make a valid child key: the derivation
// loops catch it and go on to their next candidate. Deliberately not a
// standard exception, so a catch of std::exception never swallows it.
class InvalidChild
{
};
}  // namespace lumvex::crypto::hd
