// files.txt.sig: an Ed25519 signature over the exact bytes of files.txt that OpenSSL verifies with
// the public key alone, and that fails on any changed byte.

#include <gtest/gtest.h>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include "PackFixture.h"
#include "tools/pack/ManifestSigner.h"

using thistle::testing::PackFixture;
namespace fs = std::filesystem;
using namespace thistle::pack;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Verifies with libcrypto directly from the hexadecimal public key, without the signer's own code.
bool OpenSslVerifies(const Bytes& message, const Bytes& signature, const std::string& publicHex) {
    Bytes raw;
    for (std::size_t i = 0; i + 1 < publicHex.size(); i += 2) raw.push_back(static_cast<std::uint8_t>(std::stoi(publicHex.substr(i, 2), nullptr, 16)));
    EVP_PKEY* key = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, raw.data(), raw.size());
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    const bool good = key && ctx && EVP_DigestVerifyInit(ctx, nullptr, nullptr, nullptr, key) == 1 &&
                      EVP_DigestVerify(ctx, signature.data(), signature.size(), message.data(), message.size()) == 1;
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(key);
    return good;
}

}  // namespace

class ManifestSigning : public PackFixture {
protected:
    void SetUp() override {
        PackFixture::SetUp();
        _keys = ManifestSigner::GenerateKeyPair();
        const auto layout = Pack();
        const std::string text = layout.FilesTxt();
        layout.WriteTo(Out(), ManifestSigner::Sign(Bytes(text.begin(), text.end()), _keys.privatePem));
    }
    ManifestSigner::KeyPair _keys;
};

TEST_F(ManifestSigning, KeyPairIsAPemPrivateKeyAndA64DigitPublicKey) {
    EXPECT_TRUE(_keys.privatePem.starts_with("-----BEGIN PRIVATE KEY-----")) << _keys.privatePem;
    EXPECT_EQ(_keys.publicHex.size(), 64u);
    EXPECT_EQ(_keys.publicHex.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(ManifestSigner::PublicHexOf(_keys.privatePem), _keys.publicHex);
    EXPECT_NE(ManifestSigner::GenerateKeyPair().publicHex, _keys.publicHex);
}

TEST_F(ManifestSigning, SignatureOfFilesTxtIs64RawBytesThatOpenSslVerifies) {
    const Bytes files = Read(Out() / "files.txt");
    const Bytes signature = Read(Out() / "files.txt.sig");
    EXPECT_EQ(signature.size(), 64u);
    EXPECT_TRUE(OpenSslVerifies(files, signature, _keys.publicHex));
    EXPECT_TRUE(ManifestSigner::Verify(files, signature, _keys.publicHex));
}

TEST_F(ManifestSigning, OneChangedByteOfFilesTxtOrSignatureFails) {
    const Bytes files = Read(Out() / "files.txt");
    const Bytes signature = Read(Out() / "files.txt.sig");
    for (std::size_t at : {std::size_t{0}, files.size() / 2, files.size() - 1}) {
        Bytes changed = files;
        changed[at] ^= 0x01;
        EXPECT_FALSE(OpenSslVerifies(changed, signature, _keys.publicHex)) << "byte " << at;
        EXPECT_FALSE(ManifestSigner::Verify(changed, signature, _keys.publicHex)) << "byte " << at;
    }
    Bytes longer = files;
    longer.push_back('\n');
    EXPECT_FALSE(ManifestSigner::Verify(longer, signature, _keys.publicHex)) << "a line feed added";
    Bytes badSignature = signature;
    badSignature[10] ^= 0x80;
    EXPECT_FALSE(ManifestSigner::Verify(files, badSignature, _keys.publicHex));
    EXPECT_FALSE(ManifestSigner::Verify(files, signature, ManifestSigner::GenerateKeyPair().publicHex)) << "another key";
}

TEST_F(ManifestSigning, MalformedKeysAndSignaturesAreRefused) {
    const Bytes files = Read(Out() / "files.txt");
    const Bytes signature = Read(Out() / "files.txt.sig");
    EXPECT_FALSE(ManifestSigner::Verify(files, Bytes(signature.begin(), signature.end() - 1), _keys.publicHex));
    EXPECT_FALSE(ManifestSigner::Verify(files, signature, _keys.publicHex.substr(2)));
    EXPECT_FALSE(ManifestSigner::Verify(files, signature, std::string(64, 'g')));
    EXPECT_THROW(ManifestSigner::Sign(files, "not a key"), SigningError);
    // An RSA key is a PEM private key, but not one of this kind.
    EVP_PKEY* rsa = EVP_RSA_gen(1024);
    ASSERT_NE(rsa, nullptr);
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, rsa, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    const std::string rsaPem(data, static_cast<std::size_t>(length));
    BIO_free(bio);
    EVP_PKEY_free(rsa);
    try {
        ManifestSigner::Sign(files, rsaPem);
        FAIL() << "an RSA key signed";
    } catch (const SigningError& e) {
        EXPECT_NE(std::string(e.what()).find("not an Ed25519 key"), std::string::npos) << e.what();
    }
}
