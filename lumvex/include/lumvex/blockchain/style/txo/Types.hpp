#pragma once

// The vocabulary of Bitcoin-family scripts: opcodes, the role a script plays
// in a transaction, the patterns it is classified into, and its elements.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "lumvex/base/ByteArray.hpp"

namespace lumvex::blockchain::style::txo::script
{
// The opcode bytes of the script language. Known opcodes are 0x00 to 0xb9
// and the pseudo-opcodes 0xfd to 0xff; the bytes 0xba to 0xfc are none.
enum class OP : std::uint8_t
{
    ZERO = 0x00,
    PUSHDATA_1 = 0x01,
    PUSHDATA_2 = 0x02,
    PUSHDATA_3 = 0x03,
    PUSHDATA_4 = 0x04,
    PUSHDATA_5 = 0x05,
    PUSHDATA_20 = 0x14,
    PUSHDATA_32 = 0x20,
    PUSHDATA_33 = 0x21,
    PUSHDATA_65 = 0x41,
    PUSHDATA_75 = 0x4b,
    PUSHDATA1 = 0x4c,
    PUSHDATA2 = 0x4d,
    PUSHDATA4 = 0x4e,
    ONE_NEGATE = 0x4f,
    RESERVED = 0x50,
    ONE = 0x51,
    TWO = 0x52,
    THREE = 0x53,
    FOUR = 0x54,
    FIVE = 0x55,
    SIX = 0x56,
    SEVEN = 0x57,
    EIGHT = 0x58,
    NINE = 0x59,
    TEN = 0x5a,
    ELEVEN = 0x5b,
    TWELVE = 0x5c,
    THIRTEEN = 0x5d,
    FOURTEEN = 0x5e,
    FIFTEEN = 0x5f,
    SIXTEEN = 0x60,
    NOP = 0x61,
    VER = 0x62,
    IF = 0x63,
    NOTIF = 0x64,
    VERIF = 0x65,
    VERNOTIF = 0x66,
    ELSE = 0x67,
    ENDIF = 0x68,
    VERIFY = 0x69,
    RETURN = 0x6a,
    TOALTSTACK = 0x6b,
    FROMALTSTACK = 0x6c,
    TWO_DROP = 0x6d,
    TWO_DUP = 0x6e,
    THREE_DUP = 0x6f,
    TWO_OVER = 0x70,
    TWO_ROT = 0x71,
    TWO_SWAP = 0x72,
    IFDUP = 0x73,
    DEPTH = 0x74,
    DROP = 0x75,
    DUP = 0x76,
    NIP = 0x77,
    OVER = 0x78,
    PICK = 0x79,
    ROLL = 0x7a,
    ROT = 0x7b,
    SWAP = 0x7c,
    TUCK = 0x7d,
    CAT = 0x7e,
    SUBSTR = 0x7f,
    LEFT = 0x80,
    RIGHT = 0x81,
    SIZE = 0x82,
    INVERT = 0x83,
    AND = 0x84,
    OR = 0x85,
    XOR = 0x86,
    EQUAL = 0x87,
    EQUALVERIFY = 0x88,
    RESERVED1 = 0x89,
    RESERVED2 = 0x8a,
    ONE_ADD = 0x8b,
    ONE_SUB = 0x8c,
    TWO_MUL = 0x8d,
    TWO_DIV = 0x8e,
    NEGATE = 0x8f,
    ABS = 0x90,
    NOT = 0x91,
    ZERO_NOTEQUAL = 0x92,
    ADD = 0x93,
    SUB = 0x94,
    MUL = 0x95,
    DIV = 0x96,
    MOD = 0x97,
    LSHIFT = 0x98,
    RSHIFT = 0x99,
    BOOLAND = 0x9a,
    BOOLOR = 0x9b,
    NUMEQUAL = 0x9c,
    NUMEQUALVERIFY = 0x9d,
    NUMNOTEQUAL = 0x9e,
    LESSTHAN = 0x9f,
    GREATERTHAN = 0xa0,
    LESSTHANOREQUAL = 0xa1,
    GREATERTHANOREQUAL = 0xa2,
    MIN = 0xa3,
    MAX = 0xa4,
    WITHIN = 0xa5,
    RIPEMD160 = 0xa6,
    SHA1 = 0xa7,
    SHA256 = 0xa8,
    HASH160 = 0xa9,
    HASH256 = 0xaa,
    CODESEPARATOR = 0xab,
    CHECKSIG = 0xac,
    CHECKSIGVERIFY = 0xad,
    CHECKMULTISIG = 0xae,
    CHECKMULTISIGVERIFY = 0xaf,
    NOP1 = 0xb0,
    CHECKLOCKTIMEVERIFY = 0xb1,
    CHECKSEQUENCEVERIFY = 0xb2,
    NOP4 = 0xb3,
    NOP5 = 0xb4,
    NOP6 = 0xb5,
    NOP7 = 0xb6,
    NOP8 = 0xb7,
    NOP9 = 0xb8,
    NOP10 = 0xb9,
    PUBKEYHASH = 0xfd,
    PUBKEY = 0xfe,
    INVALIDOPCODE = 0xff,
};

// Where a script stands in a transaction; it decides the classification.
// Stored: never renumber.
enum class Position : std::uint8_t
{
    Coinbase = 0,  // the script of a generation input; never parsed
    Input = 1,
    Output = 2,
    Redeem = 3,  // the last data push of an input script
};

// The classification of a script. Stored: never renumber.
enum class Pattern : std::uint8_t
{
    Custom = 0,
    Coinbase = 1,
    NullData = 2,
    PayToMultisig = 3,
    PayToPubkey = 4,
    PayToPubkeyHash = 5,
    PayToScriptHash = 6,
    PayToWitnessPubkeyHash = 7,
    PayToWitnessScriptHash = 8,
    PayToTaproot = 9,
    Input = 253,
    Empty = 254,
    Malformed = 255,
};

// One element of a script: an opcode and, for a push, its length field and
// the pushed bytes. A direct push (0x01 to 0x4b) has data and no length
// field; OP_PUSHDATA1/2/4 have both; every other opcode has neither.
struct Element
{
    OP opcode{OP::INVALIDOPCODE};
    // The raw byte when it was not a known opcode (opcode is then
    // INVALIDOPCODE).
    std::optional<std::byte> invalid{};
    // The 1, 2 or 4 length bytes of OP_PUSHDATA1/2/4, little-endian.
    std::optional<base::ByteArray> bytes{};
    std::optional<base::ByteArray> data{};
};
}  // namespace lumvex::blockchain::style::txo::script
