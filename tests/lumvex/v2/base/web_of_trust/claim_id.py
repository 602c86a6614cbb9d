#!/usr/bin/env python3
# The claim id pinned in Claim.test.cpp (ClaimIdIsTheHashOfTheRecordForm),
# derived outside the code under test: the Claim record of the claim's parts
# written field by field in the protobuf wire format, its BLAKE2b-256 digest,
# and the identifier's text form ("lv" and the Base58Check of the algorithm
# byte, the type as 2 bytes little-endian and the hash).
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
def sint(field, n): return key(field, 0) + varint((n << 1) ^ (n >> 63))
def data(field, b): return key(field, 2) + varint(len(b)) + b

A = '123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz'
def b58(b):
    n = int.from_bytes(b, 'big'); s = ''
    while n: n, r = divmod(n, 58); s = A[r] + s
    return '1' * (len(b) - len(b.lstrip(b'\0'))) + s
def text(algorithm, type_, hash_):
    p = bytes([algorithm]) + type_.to_bytes(2, 'little') + hash_
    return 'lv' + b58(p + hashlib.sha256(hashlib.sha256(p).digest()).digest()[:4])

BLAKE2B256, GENERIC, NYM = 3, 1, 2
# The claimant: the nym id whose hash bytes are 0, 1, ..., 31.
nym = uint(1, 1) + data(2, bytes(range(32))) + uint(3, BLAKE2B256) + uint(4, NYM)
# Version 6, communication section (4), e-mail (28), from 1 to 2 s after
# the epoch (microseconds truncated to seconds), subtype "work".
item = (uint(1, 6) + uint(3, 28) + data(4, b'alice@example.com') +
        sint(5, 1) + sint(6, 2) + data(8, b'work'))
record = uint(1, 6) + data(2, nym) + uint(3, 4) + data(4, item)
digest = hashlib.blake2b(record, digest_size=32).digest()
print(record.hex())
print(digest.hex())
print(text(BLAKE2B256, GENERIC, digest))
