#pragma once

// The crypto enumerations to and from their record counterparts. Values
// without a counterpart map to the zero (error) value.

#include <lumvex/protobuf/Enums.pb.h>

#include "lumvex/crypto/Types.hpp"

namespace lumvex::crypto
{
auto translate(HashType value) noexcept -> protobuf::HashType;
auto translate(SignatureRole value) noexcept -> protobuf::SignatureRole;
}  // namespace lumvex::crypto

namespace lumvex::crypto::symmetric
{
auto translate(Source value) noexcept -> protobuf::SymmetricKeyType;
auto translate(Algorithm value) noexcept -> protobuf::SymmetricMode;
}  // namespace lumvex::crypto::symmetric

namespace lumvex::crypto::asymmetric
{
auto translate(Algorithm value) noexcept -> protobuf::AsymmetricKeyType;
auto translate(Mode value) noexcept -> protobuf::KeyMode;
auto translate(Role value) noexcept -> protobuf::KeyRole;
}  // namespace lumvex::crypto::asymmetric

namespace lumvex::protobuf
{
auto translate(AsymmetricKeyType value) noexcept
    -> crypto::asymmetric::Algorithm;
auto translate(HashType value) noexcept -> crypto::HashType;
auto translate(KeyMode value) noexcept -> crypto::asymmetric::Mode;
auto translate(KeyRole value) noexcept -> crypto::asymmetric::Role;
auto translate(SymmetricKeyType value) noexcept -> crypto::symmetric::Source;
auto translate(SymmetricMode value) noexcept -> crypto::symmetric::Algorithm;
}  // namespace lumvex::protobuf
