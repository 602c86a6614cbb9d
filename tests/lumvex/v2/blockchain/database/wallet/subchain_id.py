#!/usr/bin/env python3
# Known answers of SubchainID.test.cpp, computed without the library: the
# subchain id is BLAKE2b-256 of the subaccount's hash bytes, the subchain
# byte, then the filter type and the version, unsigned 32-bit little-endian.
import hashlib
import struct

SUBACCOUNT = bytes(range(0x20, 0x40))

for subchain, filter_type, version in [(2, 0, 4), (2, 0, 5), (1, 88, 4)]:
    preimage = SUBACCOUNT + bytes([subchain]) + struct.pack("<II", filter_type, version)
    digest = hashlib.blake2b(preimage, digest_size=32).hexdigest()
    print(f"{subchain} {filter_type} {version} {digest}")
