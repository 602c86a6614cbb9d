#!/usr/bin/env python3
"""Known answers for NymID.test.cpp: the nym ids a public-key source gives
for one secp256k1 key (the generator point, compressed).

Version 3 and up: the id is BLAKE2b-256 of the raw public key.
Versions 1 and 2: the id is BLAKE2b-256 of the source's public record, a
NymIDSource {version, type = SOURCETYPE_PUBKEY, key = AsymmetricKey {version
1, AKEYTYPE_SECP256K1, KEYMODE_PUBLIC, KEYROLE_SIGN, key}} in protobuf wire
form (fields in number order, as the library writes them)."""

import hashlib

KEY = bytes.fromhex(
    "0279be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798")


def varint(value):
    out = bytearray()
    while True:
        byte = value & 0x7F
        value >>= 7
        if value:
            out.append(byte | 0x80)
        else:
            out.append(byte)
            return bytes(out)


def field_varint(number, value):
    return varint(number << 3) + varint(value)


def field_bytes(number, data):
    return varint((number << 3) | 2) + varint(len(data)) + data


def asymmetric_key():
    return (field_varint(1, 1) + field_varint(2, 3) + field_varint(3, 2) +
            field_varint(4, 3) + field_bytes(5, KEY))


def source(version):
    return (field_varint(1, version) + field_varint(2, 1) +
            field_bytes(3, asymmetric_key()))


def blake2b256(data):
    return hashlib.blake2b(data, digest_size=32).digest()


if __name__ == "__main__":
    for version in (2, 3):
        record = source(version)
        print(f"version {version} record {record.hex()}")
        preimage = KEY if version > 2 else record
        print(f"version {version} id {blake2b256(preimage).hex()}")
