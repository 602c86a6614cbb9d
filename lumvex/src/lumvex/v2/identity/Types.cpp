#include "lumvex/identity/Types.hpp"

#include "lumvex/protobuf/Enums.pb.h"

namespace lumvex::identity
{
namespace
{
// Both sides number their values alike, from 0 (the error value) to last.
template <typename Out, typename In>
constexpr auto same_number(In in, Out last) noexcept -> Out
{
    const auto value = static_cast<unsigned int>(in);

    if (value > static_cast<unsigned int>(last)) { return Out{}; }

    return static_cast<Out>(value);
}

template <typename Out>
constexpr auto decode(unsigned int in, Out last) noexcept -> std::optional<Out>
{
    if (in > static_cast<unsigned int>(last)) { return std::nullopt; }

    return static_cast<Out>(in);
}
}  // namespace

auto decode_credential_type(unsigned int in) noexcept
    -> std::optional<CredentialType>
{
    return decode(in, CredentialType::HD);
}

auto decode_source_proof_type(unsigned int in) noexcept
    -> std::optional<SourceProofType>
{
    return decode(in, SourceProofType::Signature);
}

auto decode_source_type(unsigned int in) noexcept -> std::optional<SourceType>
{
    return decode(in, SourceType::Bip47);
}

auto print(NymCapability in) noexcept -> std::string_view
{
    using enum NymCapability;
    switch (in) {
    case SignMessage:
        return "sign message";
    case EncryptMessage:
        return "encrypt message";
    case AuthenticateConnection:
        return "authenticate connection";
    case SignCredential:
        return "sign credential";
    case SignContract:
        return "sign lvx contract";
    }

    return "unknown identity::NymCapability";
}

auto print(Type in) noexcept -> std::string_view
{
    using enum Type;
    switch (in) {
    case individual:
        return "individual";
    case organization:
        return "organization";
    case business:
        return "business";
    case government:
        return "government";
    case server:
        return "server";
    case bot:
        return "bot";
    case invalid:
        break;
    }

    return "unknown identity::Type";
}

auto translate(SourceType in) noexcept -> protobuf::SourceType
{
    return same_number(in, protobuf::SOURCETYPE_BIP47);
}

auto translate(SourceProofType in) noexcept -> protobuf::SourceProofType
{
    return same_number(in, protobuf::SOURCEPROOFTYPE_SIGNATURE);
}

auto translate(CredentialType in) noexcept -> protobuf::CredentialType
{
    return same_number(in, protobuf::CREDTYPE_HD);
}

auto translate(CredentialRole in) noexcept -> protobuf::CredentialRole
{
    return same_number(in, protobuf::CREDROLE_VERIFY);
}
}  // namespace lumvex::identity

namespace lumvex::protobuf
{
auto translate(SourceType in) noexcept -> identity::SourceType
{
    return identity::same_number(in, identity::SourceType::Bip47);
}

auto translate(CredentialType in) noexcept -> identity::CredentialType
{
    return identity::same_number(in, identity::CredentialType::HD);
}

auto translate(CredentialRole in) noexcept -> identity::CredentialRole
{
    return identity::same_number(in, identity::CredentialRole::Verify);
}
}  // namespace lumvex::protobuf
