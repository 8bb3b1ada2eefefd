/*
 * Builds a complete TLS context or none: protocol floor, options, suites and resumption are set
 * first, then the certificate and key are loaded. The settings go through OpenSSL's native handle,
 * which the Boost context owns, so an early return frees everything.
 */
#include "server/tls_context.h"

#include <openssl/ssl.h>

namespace reef::server {

// Order matters: under SSL_OP_CIPHER_SERVER_PREFERENCE the first suite here that the client offers
// and the certificate's key type fits is taken. TLS 1.3 suites are configured apart from this
// list.
const char* const kTls12Suites =
    "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256:"
    "ECDHE-ECDSA-AES256-GCM-SHA384:ECDHE-RSA-AES256-GCM-SHA384:"
    "ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305";

namespace {

// A client that comes back (the app checks its version, then logs in, then uploads) resumes its
// session, by ticket or from the server's cache, and skips the key exchange and the
// certificate's signature.
void EnableResumption(SSL_CTX* native) {
    static const unsigned char kContext[] = "reefledger-server";
    // The - 1 leaves out the literal's closing NUL, giving 17 bytes, within OpenSSL's limit of 32.
    SSL_CTX_set_session_id_context(native, kContext, sizeof kContext - 1);
    SSL_CTX_set_session_cache_mode(native, SSL_SESS_CACHE_SERVER);
    SSL_CTX_sess_set_cache_size(native, 20'000);
    SSL_CTX_set_timeout(native, 2 * 60 * 60);
    SSL_CTX_clear_options(native, SSL_OP_NO_TICKET);
    SSL_CTX_set_num_tickets(native, 1);
}

}  // namespace

std::unique_ptr<boost::asio::ssl::context> MakeTlsContext(const std::string& certFile,
                                                          const std::string& keyFile,
                                                          std::string* error) {
    namespace ssl = boost::asio::ssl;
    auto ctx = std::make_unique<ssl::context>(ssl::context::tls_server);
    SSL_CTX* native = ctx->native_handle();
    SSL_CTX_set_min_proto_version(native, TLS1_2_VERSION);
    SSL_CTX_set_options(
        native, SSL_OP_NO_COMPRESSION | SSL_OP_CIPHER_SERVER_PREFERENCE | SSL_OP_NO_RENEGOTIATION);
    // OpenSSL skips names it does not know, so this fails only when no suite is left.
    if (SSL_CTX_set_cipher_list(native, kTls12Suites) != 1) {
        *error = "the TLS library offers none of the server's suites";
        return nullptr;
    }
    EnableResumption(native);
    // The check comes last because it compares the key with the certificate loaded before it.
    if (SSL_CTX_use_certificate_chain_file(native, certFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(native, keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(native) != 1) {
        *error = "cannot load the certificate " + certFile + " or its key";
        return nullptr;
    }
    return ctx;
}

}  // namespace reef::server
