#!/usr/bin/env python3
# The values pinned in Address.test.cpp, derived outside the code under test:
# - the id of 192.0.2.1:8333 (txo, ipv4, Bitcoin, version 1): the
#   BlockchainPeerAddress record of the endpoint (time 0, subtype 0, no
#   services, no id) written field by field in the protobuf wire format, and
#   its BLAKE2b-256 digest;
# - onion names: RFC 4648 base32 in lower case, v3 names over the key, the
#   first two bytes of SHA3-256(".onion checksum" | key | 0x03) and 0x03;
# - the Base64 text of an eep address.
import base64
import hashlib

def varint(n):
    out = b''
    while True:
        b = n & 0x7f
        n >>= 7
        if n:
            out += bytes([b | 0x80])
        else:
            return out + bytes([b])

def key(field, wire): return varint((field << 3) | wire)
def uint(field, n): return key(field, 0) + varint(n)
def raw(field, b): return key(field, 2) + varint(len(b)) + b

record = (uint(1, 1) + uint(3, 1) + uint(4, 1) + uint(5, 1)
          + raw(6, bytes([192, 0, 2, 1])) + uint(7, 8333) + uint(8, 0)
          + uint(10, 0))
print('id', hashlib.blake2b(record, digest_size=32).hexdigest())

def onion3(pub):
    check = hashlib.sha3_256(b'.onion checksum' + pub + b'\x03').digest()[:2]
    return base64.b32encode(pub + check + b'\x03').decode().lower()

print('onion2', base64.b32encode(bytes(range(10))).decode().lower())
print('onion3', onion3(bytes(range(32))))
# A name Tor publishes reads back to its key.
duck = 'duckduckgogg42xjoc72x3sjasowoarfbgcmvfimaftt6twagswzczad'
pub = base64.b32decode(duck.upper())[:32]
assert onion3(pub) == duck
print('duck key', pub.hex())
print('eep', base64.b64encode(bytes(range(32))).decode())
