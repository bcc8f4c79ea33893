#include "sim/tls.hpp"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace quarn::sim {

SelfSigned make_self_signed() {
    SelfSigned out;
    out.key.reset(EVP_EC_gen("P-256"));
    if (!out.key) throw std::runtime_error("cannot generate a key");
    out.certificate.reset(X509_new());
    X509* x = out.certificate.get();
    if (x == nullptr) throw std::runtime_error("cannot make a certificate");
    // Version field value 2 means X.509 v3, which extensions such as the subject alternative name
    // require.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 7 * 24 * 3600);
    X509_set_pubkey(x, out.key.get());
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("quarn-sim"),
                               -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Issuer equal to subject is what makes the certificate self-signed.
    X509_set_issuer_name(x, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    X509_EXTENSION* san =
        X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    if (san == nullptr) throw std::runtime_error("cannot add the subject alternative name");
    // X509_add_ext stores its own copy, so the extension is freed right after.
    X509_add_ext(x, san, -1);
    X509_EXTENSION_free(san);
    if (X509_sign(x, out.key.get(), EVP_sha256()) == 0)
        throw std::runtime_error("cannot sign the certificate");

    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, x);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // The pointer refers into the BIO's buffer, so the PEM text is copied before BIO_free.
    out.certificate_pem.assign(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return out;
}

}  // namespace quarn::sim
