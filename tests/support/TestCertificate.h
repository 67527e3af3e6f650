#pragma once
// Certificates made by a test, on OpenSSL: a certificate authority and a server certificate it
// signs for one IP address, written as PEM files into a fresh temporary folder that is removed
// again with the object. Nothing is read from or written to the system's trust store.
#include <filesystem>
#include <string>

namespace testsupport {

class TestCertificate {
  public:
    // A server certificate for `ipAddress` (as its subject alternative name and common name).
    explicit TestCertificate(const std::string& ipAddress = "127.0.0.1");
    ~TestCertificate();
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    // Trust anchors that make a client accept the server certificate.
    std::string authorityFile() const { return (folder_ / "authority.pem").string(); }
    std::string certificateFile() const { return (folder_ / "server.pem").string(); }
    std::string privateKeyFile() const { return (folder_ / "server-key.pem").string(); }
    // A revocation list of the authority, in force now, that lists the server certificate as
    // revoked (or lists nothing); written next to the other files.
    std::string RevocationListFile(bool revokeServer) const;

  private:
    std::filesystem::path folder_;
};

}  // namespace testsupport
