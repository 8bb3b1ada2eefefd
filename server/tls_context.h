#pragma once
// The server's TLS settings: TLS 1.2 with forward-secret AEAD suites only (ECDHE with
// AES-GCM or ChaCha20-Poly1305), and TLS 1.3.
#include <boost/asio/ssl/context.hpp>
#include <memory>
#include <string>

namespace reef::server {

// The suites a TLS 1.2 client may use, in the server's order of preference.
extern const char* const kTls12Suites;

// A server context with the certificate chain and key; null with `error` set when they
// cannot be loaded or do not match.
std::unique_ptr<boost::asio::ssl::context> MakeTlsContext(const std::string& certFile,
                                                          const std::string& keyFile,
                                                          std::string* error);

}  // namespace reef::server
