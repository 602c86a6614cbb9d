#pragma once

// The other identifiers under which a nym is known: a flat set of nym ids in
// identifier order, without repeats.

#include <boost/container/flat_set.hpp>

#include "lumvex/base/Identifier.hpp"

namespace lumvex::identity
{
using AlternateNymIDs = boost::container::flat_set<base::identifier::Nym>;
}  // namespace lumvex::identity
