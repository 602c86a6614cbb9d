#pragma once

// The record form of an identifier, for code that links the record classes
// (lumvex.protobuf.Identifier: version 1, hash 2, algorithm 3, type 4,
// account_subtype 5).

#include "lumvex/v2/base/IdentifierPrivate.hpp"

namespace lumvex::base
{
template <typename Record>
auto serialize_identifier(const IdentifierPrivate& id, Record& out) -> bool
{
    out.set_version(1);
    if ((identifier::Algorithm::invalid != id.algorithm_) && (identifier::Type::invalid != id.type_)) {
        const auto bytes = id.Bytes();
        out.set_hash(bytes.data(), bytes.size());
        out.set_algorithm(static_cast<std::uint32_t>(id.algorithm_));
        out.set_type(static_cast<std::uint32_t>(id.type_));
        if (identifier::AccountSubtype::invalid_subtype != id.subtype_) {
            out.set_account_subtype(static_cast<std::uint32_t>(id.subtype_));
        }
    } else {
        out.clear_hash();
        out.set_algorithm(0);
        out.set_type(0);
    }
    return true;
}
}  // namespace lumvex::base
