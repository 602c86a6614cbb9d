#!/usr/bin/env python3
# Known answers of Verification.test.cpp (KnownAnswer), derived outside the
# code under test: a verifier's Affirm verification of a claim, its id and
# its signing form, written out field by field in the protobuf wire format.
#
# Identifier record: version 1, hash, algorithm (3: BLAKE2b-256), type (1:
# generic, 2: nym). The verification id is a generic identifier whose hash is
# the BLAKE2b-256 of the id preimage: Verification{version, verifier,
# VerificationItem{version, claim, kind, start = the END time, superscedes}}
# (no end field, no id, no sig). The signing form is Verification{version,
# verifier, VerificationItem{version, id, claim, kind, start, end,
# superscedes}}. Times are whole seconds, truncated toward zero, zig-zag
# encoded (sint64). Python 3 standard library only.
import hashlib

def blake(b): return hashlib.blake2b(b, digest_size=32).digest()
def varint(n):
    out = b''
    while True:
        b, n = n & 0x7f, n >> 7
        if n: out += bytes([b | 0x80])
        else: return out + bytes([b])
def zigzag(n): return (n << 1) ^ (n >> 63)
def key(field, wire): return varint((field << 3) | wire)
def uint(field, n): return key(field, 0) + varint(n)
def sint(field, n): return key(field, 0) + varint(zigzag(n) & (2**64 - 1))
def msg(field, body): return key(field, 2) + varint(len(body)) + body
def identifier(hash_, type_): return uint(1, 1) + msg(2, hash_) + uint(3, 3) + uint(4, type_)

claim = identifier(blake(b'claim'), 1)
verifier = identifier(blake(b'verifier'), 2)
old = identifier(blake(b'superseded'), 1)
version, affirm = 1, 1
start = 1700000000250000 // 1000000   # 1,700,000,000.25 s: the fraction goes
end = 1800000000

def item(start_, end_, id_=None):
    out = uint(1, version)
    if id_ is not None: out += msg(2, id_)
    out += msg(3, claim) + uint(4, affirm) + sint(5, start_)
    if end_ is not None: out += sint(6, end_)
    return out + msg(7, old)

def verification(item_): return uint(1, version) + msg(2, verifier) + msg(3, item_)

preimage = verification(item(end, None))
id_hash = blake(preimage)
signing = verification(item(start, end, identifier(id_hash, 1)))
print('id preimage  ', preimage.hex())
print('id hash      ', id_hash.hex())
print('signing form ', signing.hex())

# The same nym's Affirm verification of a claim: alice@example.com, a work
# e-mail (Communication section 4, type 28) of the nym whose id hash is
# 0, 1, ..., 31, valid from 1 to 2 s, record version 6 (the claim of
# ../claim_id.py). Its period is the verification's; nothing superseded.
nym = uint(1, 1) + msg(2, bytes(range(32))) + uint(3, 3) + uint(4, 2)
contact = (uint(1, 6) + uint(3, 28) + msg(4, b'alice@example.com') +
           sint(5, 1) + sint(6, 2) + msg(8, b'work'))
claim_hash = blake(uint(1, 6) + msg(2, nym) + uint(3, 4) + msg(4, contact))
claim_item = (uint(1, version) + msg(3, identifier(claim_hash, 1)) +
              uint(4, affirm) + sint(5, 2))
print('claim hash   ', claim_hash.hex())
print('claim verification id hash',
      blake(verification(claim_item)).hex())
