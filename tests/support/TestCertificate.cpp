/*
 * Builds a throwaway two-level certificate chain: the constructor makes a self-signed P-256
 * authority, signs a server certificate with it, and writes both certificates and both private
 * keys as PEM files. The object itself keeps only the folder path, so RevocationListFile reads the
 * authority and its key back from disk and needs those files still in place. Check turns a failed
 * step into an exception, and the destructor removes the folder with everything in it.
 */
#include "tests/support/TestCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <unistd.h>
#include <atomic>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace testsupport {

namespace {

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Certificate = std::unique_ptr<X509, CertificateDeleter>;

void Check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string("making the test certificate failed: ") + what);
    }
}

Key MakeKey() {
    Key key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "EC key");
    return key;
}

// Parses `value` in OpenSSL's configuration syntax. The context supplies the certificates that
// some values are computed from: "hash" digests the subject's public key, so the key must be set
// first, and "keyid" copies the issuer's subject key identifier, so the issuer must already have
// one.
void AddExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Check(extension != nullptr, "extension");
    // Adds a copy at the end (-1), which is why the original is freed here.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// With a null `issuer` the result is a self-signed authority, otherwise a server certificate
// signed by `issuerKey`. Pass both issuer arguments or neither.
Certificate MakeCertificate(EVP_PKEY* key, const std::string& commonName, X509* issuer,
                            EVP_PKEY* issuerKey, long serial) {
    Certificate certificate(X509_new());
    Check(certificate != nullptr, "X509_new");
    // The field counts from zero: 2 means X.509 version 3, the one that allows extensions.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), serial);
    // Valid from an hour ago, so a slightly differing clock does not see a certificate from the
    // future.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 7L * 24 * 3600);
    X509_set_pubkey(certificate.get(), key);
    // This points into the certificate, so the entry added below needs no setting back.
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1,
                               0);
    X509* signer = issuer ? issuer : certificate.get();
    // Copies the signer's subject, which for a self-signed certificate is the name just filled in
    // above.
    X509_set_issuer_name(certificate.get(), X509_get_subject_name(signer));
    if (!issuer) {
        AddExtension(certificate.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(certificate.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        AddExtension(certificate.get(), signer, NID_subject_key_identifier, "hash");
    } else {
        AddExtension(certificate.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(certificate.get(), signer, NID_key_usage,
                     "critical,digitalSignature,keyEncipherment");
        AddExtension(certificate.get(), signer, NID_ext_key_usage, "serverAuth");
        AddExtension(certificate.get(), signer, NID_subject_alt_name, ("IP:" + commonName).c_str());
        AddExtension(certificate.get(), signer, NID_authority_key_identifier, "keyid:always");
    }
    // Signing comes last because the signature covers all the fields above. X509_sign returns the
    // signature's length, or 0 on failure.
    Check(X509_sign(certificate.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "sign");
    return certificate;
}

// Writes the certificate if there is one, otherwise the key, unencrypted since no cipher is given.
void WritePem(const std::filesystem::path& path, X509* certificate, EVP_PKEY* key) {
    FILE* file = std::fopen(path.c_str(), "w");
    Check(file != nullptr, "open a PEM file");
    const bool ok =
        certificate ? PEM_write_X509(file, certificate) == 1
                    : PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    // Closed before the check, so a throw does not leave the file open.
    std::fclose(file);
    Check(ok, "write a PEM file");
}

}  // namespace

TestCertificate::TestCertificate(const std::string& ipAddress) {
    // Process id plus counter keep apart test programs running side by side and several objects in
    // one program: process 4242 gets "sandtruck-tls-4242-1", then "-2".
    static std::atomic<int> counter{0};
    folder_ = std::filesystem::temp_directory_path() /
              ("sandtruck-tls-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(folder_);
    const Key authorityKey = MakeKey();
    const Certificate authority =
        MakeCertificate(authorityKey.get(), "Sand Truck Test Authority", nullptr, nullptr, 1);
    const Key serverKey = MakeKey();
    const Certificate server =
        MakeCertificate(serverKey.get(), ipAddress, authority.get(), authorityKey.get(), 2);
    WritePem(authorityFile(), authority.get(), nullptr);
    WritePem(certificateFile(), server.get(), nullptr);
    WritePem(privateKeyFile(), nullptr, serverKey.get());
    // Kept only for RevocationListFile, which signs with it.
    WritePem(folder_ / "authority-key.pem", nullptr, authorityKey.get());
}

std::string TestCertificate::RevocationListFile(bool revokeServer) const {
    // Works for certificates and keys alike, since both PEM readers take the same form of
    // arguments. The caller owns the returned object.
    const auto read = [](const std::filesystem::path& path, auto reader) {
        FILE* file = std::fopen(path.c_str(), "r");
        Check(file != nullptr, "open a PEM file");
        auto* object = reader(file, nullptr, nullptr, nullptr);
        std::fclose(file);
        Check(object != nullptr, "read a PEM file");
        return object;
    };
    const Certificate authority(read(authorityFile(), PEM_read_X509));
    const Key authorityKey(read(folder_ / "authority-key.pem", PEM_read_PrivateKey));
    X509_CRL* list = X509_CRL_new();
    Check(list != nullptr, "X509_CRL_new");
    // Also counted from zero: 1 means a version 2 list.
    X509_CRL_set_version(list, 1);
    X509_CRL_set_issuer_name(list, X509_get_subject_name(authority.get()));
    // A minute in the past, so the list is in force at once. Both times are new objects that the
    // setters copy, hence the frees below.
    ASN1_TIME* now = X509_gmtime_adj(nullptr, -60);
    ASN1_TIME* next = X509_gmtime_adj(nullptr, 7L * 24 * 3600);
    X509_CRL_set1_lastUpdate(list, now);
    X509_CRL_set1_nextUpdate(list, next);
    if (revokeServer) {
        X509_REVOKED* revoked = X509_REVOKED_new();
        ASN1_INTEGER* serial = ASN1_INTEGER_new();
        ASN1_INTEGER_set(serial, 2);  // the server certificate's serial number
        X509_REVOKED_set_serialNumber(revoked, serial);
        X509_REVOKED_set_revocationDate(revoked, now);
        // The list takes over `revoked`, but the serial number was copied into it and is still
        // ours to free.
        X509_CRL_add0_revoked(list, revoked);
        ASN1_INTEGER_free(serial);
    }
    ASN1_TIME_free(now);
    ASN1_TIME_free(next);
    // Sorting has to precede signing, as the signature covers the entries in their order.
    X509_CRL_sort(list);
    const bool signedOk = X509_CRL_sign(list, authorityKey.get(), EVP_sha256()) > 0;
    const std::filesystem::path path =
        folder_ / (revokeServer ? "revoked-server.crl.pem" : "nothing-revoked.crl.pem");
    FILE* file = signedOk ? std::fopen(path.c_str(), "w") : nullptr;
    const bool written = file && PEM_write_X509_CRL(file, list) == 1;
    if (file) {
        std::fclose(file);
    }
    // Freed before the check, which may throw.
    X509_CRL_free(list);
    Check(signedOk && written, "write the revocation list");
    return path.string();
}

TestCertificate::~TestCertificate() {
    // With an error code remove_all reports failure without throwing, as a destructor must not.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

}  // namespace testsupport
