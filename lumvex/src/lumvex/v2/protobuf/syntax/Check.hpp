#pragma once

// The version validators of every record, declared in one place so that
// validators of different records (and the code that checks records) can
// call each other. Each record's validator files define the twenty
// overloads declared here; the gate and the entry point are the templates
// of Types.internal.hpp.
//
// A record whose validators take extra arguments declares them after the
// logger; the gate forwards them unchanged. Records whose argument types
// belong to their validators (claim and verification check types, the
// basket unit map, the payment event counters and the signature counters)
// are declared by those validators' headers with the same macro.

#include <string>

#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/Types.hpp"
#include "lumvex/v2/protobuf/syntax/Types.internal.hpp"  // IWYU pragma: export

// Declares version_1 ... version_20 of one record; the extra parameter types
// (with defaults where a gate leaves them out) follow the record type.
#define LUMVEX_PROTOBUF_SYNTAX_VERSION(N, Type, ...)                          \
    auto version_##N(                                                         \
        const Type& input,                                                    \
        const ::lumvex::util::Logger& log __VA_OPT__(, ) __VA_ARGS__) -> bool
#define LUMVEX_PROTOBUF_SYNTAX_DECLARE(Type, ...)                             \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(1, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(2, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(3, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(4, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(5, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(6, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(7, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(8, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(9, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(10, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(11, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(12, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(13, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(14, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(15, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(16, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(17, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(18, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(19, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(20, Type __VA_OPT__(, ) __VA_ARGS__);

namespace lumvex::protobuf
{
inline namespace syntax
{
LUMVEX_PROTOBUF_SYNTAX_DECLARE(AccountData)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(AccountEvent)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Bailment)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BailmentReply)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BasketParams)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Bip47Channel)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Bip47Direction)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainAccountBirthDate)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainAccountData)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainActivity)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainAuxpow)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainBlockHeader)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainBlockLocalData)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainBlockPosition)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainDeterministicAccountData)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainEthereumAccountData)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainEvent)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainEvmBlockHeaderFields)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainHDAccountData)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainImportedAccountData)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainInputWitness)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainMerkleBranch)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainPreviousOutput)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainTXO)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainTransaction)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainTransactionInput)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainTransactionOutput)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainTxoBlockHeaderFields)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainWalletKey)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Cashtoken)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(ChildCredentialParameters)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Claim)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(ClientContext)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(ConnectionInfo)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(ConnectionInfoReply)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Contact)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(ContactEvent)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Context)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(CurrencyParams)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(DisplayDefinition)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(DisplayScale)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Envelope)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(EquityParams)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Faucet)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(FaucetReply)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(HDAccount)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(HDPath)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Identifier)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(InstrumentRevision)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Issuer)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(LVXPush)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(ListenAddress)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(NoticeAcknowledgement)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Nym)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(NymIDSource)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(OutBailment)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(OutBailmentReply)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(P2PBlockchainChainState)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(P2PBlockchainHello)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(P2PBlockchainSync)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(PaymentCode)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(AsymmetricKey, CredentialType, KeyMode, KeyRole)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Authority, const Identifier&, const KeyMode&, bool&, const AuthorityMode& = AuthorityMode{})
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlindedSeriesList, const std::string&)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainAddress, bool, bool)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainAddress)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Ciphertext, bool)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Credential, const KeyMode&, CredentialRole, bool)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(KeyCredential, CredentialType, KeyMode)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(LucreTokenData, TokenState)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(MasterCredentialParameters, bool&)
}  // namespace syntax
}  // namespace lumvex::protobuf
