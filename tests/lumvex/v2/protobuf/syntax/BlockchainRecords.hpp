#pragma once

#include <cstdint>
#include <string>

#include "lumvex/protobuf/AsymmetricKey.pb.h"
#include "lumvex/protobuf/Bip47Channel.pb.h"
#include "lumvex/protobuf/BlockchainAddress.pb.h"
#include "lumvex/protobuf/BlockchainDeterministicAccountData.pb.h"
#include "lumvex/protobuf/BlockchainEthereumAccountData.pb.h"
#include "lumvex/protobuf/BlockchainBlockHeader.pb.h"
#include "lumvex/protobuf/BlockchainBlockPosition.pb.h"
#include "lumvex/protobuf/BlockchainTXO.pb.h"
#include "lumvex/protobuf/BlockchainTransaction.pb.h"
#include "lumvex/protobuf/BlockchainTransactionInput.pb.h"
#include "lumvex/protobuf/BlockchainTransactionOutput.pb.h"
#include "lumvex/protobuf/BlockchainWalletKey.pb.h"
#include "lumvex/protobuf/ContactItemType.pb.h"
#include "Records.hpp"

// Well-formed block-chain records for the validator tables.
namespace lumvex::protobuf::test
{
// A position at the given height with a 32-byte hash repeating fill; height
// -1 with zero bytes is the null position.
inline auto block_position(std::int64_t height = 100, char fill = 'b')
    -> BlockchainBlockPosition
{
    auto out = BlockchainBlockPosition{};
    out.set_version(1);
    out.set_height(height);
    out.set_hash(std::string(32, fill));

    return out;
}

// A key of a bitcoin account: nym and subaccount of 20 bytes each.
inline auto wallet_key() -> BlockchainWalletKey
{
    auto out = BlockchainWalletKey{};
    out.set_version(1);
    out.set_chain(CITEMTYPE_BTC);
    out.set_nym(std::string(20, 'n'));
    out.set_subaccount(std::string(20, 'a'));
    out.set_subchain(1);
    out.set_index(7);

    return out;
}

// A pay-to-pubkey-hash output paying one wallet key.
inline auto transaction_output() -> BlockchainTransactionOutput
{
    auto out = BlockchainTransactionOutput{};
    out.set_version(1);
    out.set_index(0);
    out.set_value("1000");
    out.set_script(std::string(25, 's'));
    *out.add_key() = wallet_key();

    return out;
}

// A stored output, mined and not yet spent.
inline auto stored_output() -> BlockchainTXO
{
    auto out = BlockchainTXO{};
    out.set_version(1);
    out.set_txid(std::string(32, 't'));
    out.set_index(0);
    *out.mutable_txout() = transaction_output();
    *out.mutable_mined() = block_position();
    *out.mutable_spent() = block_position(-1, '\0');

    return out;
}

// An outpoint of a 32-byte transaction id.
inline auto previous_output() -> BlockchainPreviousOutput
{
    auto out = BlockchainPreviousOutput{};
    out.set_version(1);
    out.set_txid(std::string(32, 'p'));
    out.set_index(1);

    return out;
}

// A segwit input of the wallet spending a known output.
inline auto transaction_input() -> BlockchainTransactionInput
{
    auto out = BlockchainTransactionInput{};
    out.set_version(1);
    out.set_index(0);
    out.set_sequence(0xffffffffu);
    *out.mutable_previous() = previous_output();
    out.mutable_witness()->set_version(1);
    out.mutable_witness()->add_item(std::string(72, 'w'));
    *out.add_key() = wallet_key();
    *out.mutable_spends() = transaction_output();

    return out;
}

// A mined one-in, one-out bitcoin transaction.
inline auto transaction() -> BlockchainTransaction
{
    auto out = BlockchainTransaction{};
    out.set_version(1);
    out.add_chain(CITEMTYPE_BTC);
    out.set_txid(std::string(32, 't'));
    out.set_txversion(2);
    out.set_serialized(std::string(120, 'x'));
    *out.add_input() = transaction_input();
    *out.add_output() = transaction_output();
    out.set_blockhash(std::string(32, 'b'));
    out.set_memo("rent");
    out.set_segwit_flag(1);
    out.set_wtxid(std::string(32, 'w'));

    return out;
}

// A branch of two 32-byte hashes.
inline auto merkle_branch() -> BlockchainMerkleBranch
{
    auto out = BlockchainMerkleBranch{};
    out.set_version(1);
    out.add_hash(std::string(32, 'm'));
    out.add_hash(std::string(32, 'n'));
    out.set_mask(2);

    return out;
}

// A stored bitcoin header (chain type 1) with its local data.
inline auto txo_header() -> BlockchainBlockHeader
{
    auto out = BlockchainBlockHeader{};
    out.set_version(1);
    out.set_type(1);
    auto& local = *out.mutable_local();
    local.set_version(1);
    local.set_height(800'000);
    local.set_work(
        "0000000000000000000000000000000000000000000000000000000100010001");
    local.set_inherit_work(
        "00000000000000000000000000000000000000004e0a1f2b3c4d5e6f70819203");
    auto& txo = *out.mutable_txo();
    txo.set_version(1);
    txo.set_block_version(0x20000000);
    txo.set_previous_header(std::string(32, 'p'));
    txo.set_merkle_hash(std::string(32, 'm'));
    txo.set_timestamp(1'700'000'000u);
    txo.set_nbits(0x17053894u);
    txo.set_nonce(42u);
    out.set_hash(std::string(32, 'h'));

    return out;
}

// A merged-mining proof: the parent header without its local data, its
// coinbase and the two branches.
inline auto auxpow() -> BlockchainAuxpow
{
    auto out = BlockchainAuxpow{};
    out.set_version(1);
    out.set_parent_hash(std::string(32, 'P'));
    *out.mutable_parent_header() = txo_header();
    out.mutable_parent_header()->clear_local();
    *out.mutable_parent_tx() = transaction();
    *out.mutable_coinbase_proof() = merkle_branch();
    *out.mutable_inclusion_proof() = merkle_branch();

    return out;
}

// A merged-mined header of a TXO-style chain.
inline auto merged_mined_header() -> BlockchainBlockHeader
{
    auto out = txo_header();
    *out.mutable_txo()->mutable_auxpow() = auxpow();

    return out;
}

// The public signing key of an address (a legacy-credential key).
inline auto address_key(std::uint32_t version = 2) -> AsymmetricKey
{
    auto out = AsymmetricKey{};
    out.set_version(version);
    out.set_type(AKEYTYPE_SECP256K1);
    out.set_mode(KEYMODE_PUBLIC);
    out.set_role(KEYROLE_SIGN);
    out.set_key(std::string(33, 'k'));

    return out;
}

// The private key of an imported address: an HD key with its encrypted
// secret, chain code and path.
inline auto address_private_key(std::uint32_t version = 2) -> AsymmetricKey
{
    auto out = address_key(version);
    out.set_mode(KEYMODE_PRIVATE);
    *out.mutable_encryptedkey() = ciphertext();
    *out.mutable_chaincode() = ciphertext();
    *out.mutable_path() = hd_path((3u == version) ? 2u : 1u);

    return out;
}

// An address with a public key.
inline auto blockchain_address(std::uint32_t version = 1) -> BlockchainAddress
{
    auto out = BlockchainAddress{};
    out.set_version(version);
    out.set_index(3);
    out.set_label("rent");
    out.set_contact(std::string(32, 'c'));
    *out.mutable_key() = address_key();
    out.set_modified(1'700'000'000u);
    out.add_unconfirmed(std::string(32, 'u'));
    out.add_confirmed("");

    return out;
}

// The common data of a bitcoin account with one unspent output, one spend
// and the birth date of its external subchain.
inline auto account_data() -> BlockchainAccountData
{
    auto out = BlockchainAccountData{};
    out.set_version(1);
    out.set_id(std::string(32, 'i'));
    out.set_revision(7);
    out.set_chain(CITEMTYPE_BTC);
    auto& unspent = *out.add_unspent();
    unspent.set_version(1);
    unspent.set_txid(std::string(32, 't'));
    unspent.set_output(1);
    unspent.set_amount("5000");
    auto& spent = *out.add_spent();
    spent.set_version(1);
    auto& date = *out.add_birth_dates();
    date.set_version(1);
    date.set_subchain(2);
    date.set_height(800'000);
    out.set_key_type(1);

    return out;
}

// A deterministic account; version 2 derives along a path of version 2.
inline auto deterministic_account(std::uint32_t version = 1)
    -> BlockchainDeterministicAccountData
{
    auto out = BlockchainDeterministicAccountData{};
    out.set_version(version);
    *out.mutable_common() = account_data();
    *out.mutable_path() = hd_path(version);
    out.set_internalindex(4);
    out.set_externalindex(9);

    return out;
}

// An imported account; version 2 holds an address of version 2.
inline auto imported_account(std::uint32_t version = 1)
    -> BlockchainImportedAccountData
{
    auto out = BlockchainImportedAccountData{};
    out.set_version(version);
    *out.mutable_common() = account_data();
    *out.mutable_key() = blockchain_address(version);
    *out.mutable_key()->mutable_key() = address_private_key();

    return out;
}

// An Ethereum account with a transaction each way and an HD path.
inline auto ethereum_account(std::uint32_t version = 1)
    -> BlockchainEthereumAccountData
{
    auto out = BlockchainEthereumAccountData{};
    out.set_version(version);
    *out.mutable_imported() = imported_account(version);
    out.set_balance("1000000000000000000");
    out.set_next_nonce(3);
    out.add_known_outgoing(2);
    out.add_incoming_txid(std::string(32, 'i'));
    out.add_outgoing_txid(std::string(32, 'o'));
    *out.mutable_path() = hd_path(version);
    out.set_standard(2);

    return out;
}

// One way of a payment-code channel: a notification and an address.
inline auto bip47_direction(std::uint32_t version = 1) -> Bip47Direction
{
    auto out = Bip47Direction{};
    out.set_version(version);
    out.add_notification(std::string(32, 'n'));
    *out.add_address() = blockchain_address(version);

    return out;
}

// A payment code of version 3.
inline auto channel_payment_code(char fill) -> PaymentCode
{
    auto out = PaymentCode{};
    out.set_version(3);
    out.set_key(std::string(33, fill));
    out.set_chaincode(std::string(32, 'c'));

    return out;
}

// A channel between two payment codes with a contact.
inline auto bip47_channel(std::uint32_t version = 1) -> Bip47Channel
{
    auto out = Bip47Channel{};
    out.set_version(version);
    *out.mutable_deterministic() = deterministic_account(version);
    *out.mutable_local() = channel_payment_code('l');
    *out.mutable_remote() = channel_payment_code('r');
    *out.mutable_incoming() = bip47_direction(version);
    *out.mutable_outgoing() = bip47_direction(version);
    out.set_contact(std::string(32, 'c'));

    return out;
}
}  // namespace lumvex::protobuf::test
