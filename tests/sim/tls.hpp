// A self-signed certificate for 127.0.0.1 and localhost, made in memory at start-up.
#pragma once

#include <memory>
#include <string>

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace quarn::sim {

struct X509Deleter {
    void operator()(X509* x) const { X509_free(x); }
};
struct KeyDeleter {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};

struct SelfSigned {
    std::unique_ptr<X509, X509Deleter> certificate;
    std::unique_ptr<EVP_PKEY, KeyDeleter> key;
    std::string certificate_pem;
};

// Throws std::runtime_error when OpenSSL fails.
SelfSigned make_self_signed();

}  // namespace quarn::sim
