#!/usr/bin/env python3
"""Expected signatures of Bob's version-6 and version-7 nyms.

Derives the signing keys from Bob's BIP-39 words (BIP-47 vectors) along the
paths the nyms' signing keys carry (all hardened), then signs 300 bytes of
'x' as the nym does: BLAKE2b-256 of the bytes, ECDSA on secp256k1 with the
RFC 6979 nonce over SHA-256, s in the lower half, written as r || s: big-endian
halves in the standard format of version-7 keys, little-endian halves in the
legacy format of version-6 keys.
Standard library only. Prints, per version, the compressed public key and the
signature in hex.
"""

import hashlib
import hmac
import json
import os
import unicodedata

P = 2**256 - 2**32 - 977
N = 0xFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFEBAAEDCE6AF48A03BBFD25E8CD0364141
G = (
    0x79BE667EF9DCBBAC55A06295CE870B07029BFCDB2DCE28D959F2815B16F81798,
    0x483ADA7726A3C4655DA4FBFC0E1108A8FD17B448A68554199C47D08FFB10D4B8,
)

# The byte order of each half of a signature, by nym version.
ORDER = {6: "little", 7: "big"}

# The nym's key paths below the seed, by nym version.
PATHS = {
    6: [3428208205, 2147483654, 2147483648, 2147483649, 3544794958],
    7: [3428208205, 2147483655, 2147483648, 2147483649, 3544794958],
}


def add(a, b):
    if a is None:
        return b
    if b is None:
        return a
    if a[0] == b[0] and (a[1] + b[1]) % P == 0:
        return None
    if a == b:
        m = 3 * a[0] * a[0] * pow(2 * a[1], P - 2, P) % P
    else:
        m = (b[1] - a[1]) * pow(b[0] - a[0], P - 2, P) % P
    x = (m * m - a[0] - b[0]) % P
    return (x, (m * (a[0] - x) - a[1]) % P)


def mul(k, point=G):
    out = None
    while k:
        if k & 1:
            out = add(out, point)
        point = add(point, point)
        k >>= 1
    return out


def compressed(point):
    return bytes([2 + (point[1] & 1)]) + point[0].to_bytes(32, "big")


def derive(seed, path):
    digest = hmac.new(b"Bitcoin seed", seed, hashlib.sha512).digest()
    key, chain = int.from_bytes(digest[:32], "big"), digest[32:]
    for index in path:
        if index >= 2**31:
            data = b"\x00" + key.to_bytes(32, "big")
        else:
            data = compressed(mul(key))
        digest = hmac.new(
            chain, data + index.to_bytes(4, "big"), hashlib.sha512
        ).digest()
        key = (int.from_bytes(digest[:32], "big") + key) % N
        chain = digest[32:]
    return key


def rfc6979(key, digest):
    x = key.to_bytes(32, "big")
    h = (int.from_bytes(digest, "big") % N).to_bytes(32, "big")
    v, k = b"\x01" * 32, b"\x00" * 32
    k = hmac.new(k, v + b"\x00" + x + h, hashlib.sha256).digest()
    v = hmac.new(k, v, hashlib.sha256).digest()
    k = hmac.new(k, v + b"\x01" + x + h, hashlib.sha256).digest()
    v = hmac.new(k, v, hashlib.sha256).digest()
    while True:
        v = hmac.new(k, v, hashlib.sha256).digest()
        candidate = int.from_bytes(v, "big")
        if 1 <= candidate < N:
            return candidate
        k = hmac.new(k, v + b"\x00", hashlib.sha256).digest()
        v = hmac.new(k, v, hashlib.sha256).digest()


def sign(key, preimage, order):
    digest = hashlib.blake2b(preimage, digest_size=32).digest()
    z = int.from_bytes(digest, "big")
    nonce = rfc6979(key, digest)
    r = mul(nonce)[0] % N
    s = pow(nonce, N - 2, N) * (z + r * key) % N
    if s > N // 2:
        s = N - s
    return r.to_bytes(32, order) + s.to_bytes(32, order)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    vectors = os.path.join(
        here, "..", "..", "..", "..", "data", "bip47", "bip47_test_vectors.json"
    )
    with open(vectors, encoding="utf-8") as f:
        bob = json.load(f)["bob"]
    words = unicodedata.normalize("NFKD", bob["bip39_mnemonic"]).encode()
    seed = hashlib.pbkdf2_hmac("sha512", words, b"mnemonic", 2048)
    assert seed.hex() == bob["bip32_seed_hex"]
    for version, path in sorted(PATHS.items()):
        key = derive(seed, path)
        print(version, compressed(mul(key)).hex(), sign(key, b"x" * 300, ORDER[version]).hex())


if __name__ == "__main__":
    main()
