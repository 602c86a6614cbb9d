#pragma once

// Ed25519 signatures (RFC 8032, the pure variant over SHA-512), X25519
// (RFC 7748) and SHA-512 (FIPS 180-4), small and constant-time rather than
// fast: field elements of GF(2^255 − 19) as 16 signed 64-bit limbs of 16
// bits, a Montgomery ladder for X25519 and a 256-step ladder with
// conditional swaps for every Ed25519 scalar multiplication, no tables.
//
// Key forms: seed 32 bytes; secret key sk 64 bytes, seed ‖ public key;
// expanded key 64 bytes, SHA-512(seed) with its first half clamped: the
// scalar a (little-endian) ‖ the nonce prefix; public key 32 bytes, the RFC
// 8032 encoding of [a]B. A signed message is R ‖ S ‖ message.
//
// Callers check every length; only the two routines that say so can fail.
// No routine keeps state: any thread may call any routine.

#ifdef __cplusplus
extern "C"
{
#endif

    // 0 when the 32 bytes are equal, −1 when not, in time independent of them.
    int lv_tnacl_verify_32_tweet(
        const unsigned char* x,
        const unsigned char* y);
    // q = X25519(n, p): n is clamped, bit 255 of p ignored; the result is not
    // compared with zero. Returns 0.
    int lv_tnacl_scalarmult_curve25519_tweet(
        unsigned char* q,
        const unsigned char* n,
        const unsigned char* p);
    // The SHA-512 compression over the whole 128-byte blocks of m[0..n), on the
    // 64-byte state x held big-endian. Returns n mod 128, the bytes left over.
    int lv_tnacl_hashblocks_sha512_tweet(
        unsigned char* x,
        const unsigned char* m,
        unsigned long long n);
    // out[64] = SHA-512(m[0..n)). Returns 0.
    int lv_tnacl_hash_sha512_tweet(
        unsigned char* out,
        const unsigned char* m,
        unsigned long long n);
    // A key pair of 32 random bytes from libsodium. Returns 0.
    int lv_tnacl_sign_ed25519_tweet_keypair(
        unsigned char* pk,
        unsigned char* sk,
        unsigned char* expanded);
    // The key pair of a seed. Returns 0.
    int lv_tnacl_sign_seed_keypair(
        unsigned char* pk,
        unsigned char* sk,
        unsigned char* expanded,
        const unsigned char* seed);
    // q = encoding of [n]B over all 256 bits of n, without clamping or
    // reduction. Returns 0.
    int lv_tnacl_scalarmult_ed25519_base(
        unsigned char* q,
        const unsigned char* n);
    // sm[0..n+64) = signature ‖ m, *smlen = n + 64, with a secret key sk.
    // Returns 0.
    int lv_tnacl_sign_ed25519_tweet(
        unsigned char* sm,
        unsigned long long* smlen,
        const unsigned char* m,
        unsigned long long n,
        const unsigned char* sk);
    // As lv_tnacl_sign_ed25519_tweet with an expanded key, whose scalar is used
    // as it is. pk is not recomputed: a mismatched pk gives a signature that
    // does not verify. Returns 0.
    int lv_tnacl_sign_expanded(
        unsigned char* sm,
        unsigned long long* smlen,
        const unsigned char* m,
        unsigned long long n,
        const unsigned char* expanded,
        const unsigned char* pk);
    // Verifies the signed message sm[0..n). On success m[0..n−64) holds the
    // message, *mlen = n − 64 and the result is 0. Otherwise −1, *mlen is all
    // ones, and the first n − 64 bytes of m (if any) are zero. Refused: fewer
    // than 64 bytes, a public key that is no curve point, S not below the group
    // order (RFC 8032 5.1.7), and a signature that does not match.
    int lv_tnacl_sign_ed25519_tweet_open(
        unsigned char* m,
        unsigned long long* mlen,
        const unsigned char* sm,
        unsigned long long n,
        const unsigned char* pk);
    // u[32] = (1 + y) / (1 − y), the X25519 coordinate of an Ed25519 public key
    // (y taken modulo p, the sign of x ignored, the point not validated; y = 1
    // gives 0). Returns 0.
    int lv_tnacl_sign_ed25519_pk_to_curve25519(
        unsigned char* u,
        const unsigned char* pk);

#ifdef __cplusplus
}
#endif
