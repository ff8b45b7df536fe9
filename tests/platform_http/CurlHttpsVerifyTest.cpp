/*
 * Checks that the HTTP client refuses a server whose certificate nothing vouches for. The test
 * builds a key, a certificate signed with that same key and a non-blocking TLS listener in memory,
 * then sends one GET to it through a routine. Server and client share a thread, so a pump loop
 * steps the server and then the game loop until the routine stores its response. The outcome is
 * judged from both ends: the transport error on the client side and the handshake count on the
 * server side.
 */
#include <memory>
#include <stdexcept>
#include <string>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/Process.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/http/HttpFramePump.h"
#include "platform/loop/GameLoop.h"
#include "platform/loop/RoutineRunner.h"
#include "platform/loop/VirtualTimeSource.h"
#include "support/PumpUntil.h"

namespace inkvale::test {
namespace {

// The free function is a template argument rather than a stored pointer, so the deleter has no
// state and each OpenSSL type gets its own deleter type.
template <class T, void (*Free)(T*)>
struct Freed {
    void operator()(T* value) const { Free(value); }
};
using Key = std::unique_ptr<EVP_PKEY, Freed<EVP_PKEY, EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Freed<X509, X509_free>>;
using Context = std::unique_ptr<SSL_CTX, Freed<SSL_CTX, SSL_CTX_free>>;
using Session = std::unique_ptr<SSL, Freed<SSL, SSL_free>>;

// A TLS listener on loopback with a freshly made self-signed certificate for 127.0.0.1,
// driven by poll() like the plain test server: it only has to show its certificate.
class SelfSignedTlsServer {
public:
    SelfSignedTlsServer() {
        key_.reset(EVP_EC_gen("P-256"));
        require(key_ != nullptr, "key");
        certificate_.reset(X509_new());
        // X.509 versions are numbered from zero, so 2 means version 3.
        X509_set_version(certificate_.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate_.get()), 1);
        // Valid from 60 seconds ago to an hour ahead, so the dates give the client no ground for
        // refusal and the missing trust is what remains.
        X509_gmtime_adj(X509_getm_notBefore(certificate_.get()), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate_.get()), 3600);
        X509_NAME* name = X509_get_subject_name(certificate_.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer equals subject, and the signature below uses the certificate's own key: that is
        // what makes it self-signed.
        X509_set_issuer_name(certificate_.get(), name);
        X509_set_pubkey(certificate_.get(), key_.get());
        // X509_sign returns the signature's size, and 0 on failure, hence the comparison with
        // zero.
        require(X509_sign(certificate_.get(), key_.get(), EVP_sha256()) > 0, "signature");
        context_.reset(SSL_CTX_new(TLS_server_method()));
        require(context_ != nullptr, "context");
        require(SSL_CTX_use_certificate(context_.get(), certificate_.get()) == 1, "certificate");
        require(SSL_CTX_use_PrivateKey(context_.get(), key_.get()) == 1, "private key");

        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        // The port stays 0 from the value initialization, so bind lets the kernel pick a free one;
        // getsockname reads it back below.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        require(listener_ >= 0, "socket");
        require(
            ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0,
            "bind");
        require(::listen(listener_, 8) == 0, "listen");
        socklen_t length = sizeof(address);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SelfSignedTlsServer() {
        // The session goes before its socket. SSL_set_fd does not hand over ownership of the
        // descriptor, so it is closed here separately.
        session_.reset();
        if (connection_ >= 0) {
            ::close(connection_);
        }
        ::close(listener_);
    }
    SelfSignedTlsServer(const SelfSignedTlsServer&) = delete;
    SelfSignedTlsServer& operator=(const SelfSignedTlsServer&) = delete;
    SelfSignedTlsServer(SelfSignedTlsServer&&) = delete;
    SelfSignedTlsServer& operator=(SelfSignedTlsServer&&) = delete;

    // Takes one step without blocking: accepts the first connection if there is none yet, then
    // moves its handshake on. SSL_accept returns 1 only once the handshake is complete; waiting
    // for more bytes and a failed handshake both give another value and are not counted.
    void poll() {
        if (connection_ < 0) {
            connection_ = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (connection_ < 0) {
                return;
            }
            session_.reset(SSL_new(context_.get()));
            SSL_set_fd(session_.get(), connection_);
        }
        if (session_ && SSL_accept(session_.get()) == 1) {
            handshakes_ += 1;
        }
    }

    [[nodiscard]] std::uint16_t port() const { return port_; }

    static void require(bool ok, const char* step) {
        if (!ok) {
            throw std::runtime_error(std::string("TLS test server: ") + step + " failed");
        }
    }
    [[nodiscard]] int handshakes() const { return handshakes_; }

private:
    Key key_;
    Certificate certificate_;
    Context context_;
    Session session_;
    int listener_ = -1;
    int connection_ = -1;
    std::uint16_t port_ = 0;
    int handshakes_ = 0;
};

TEST(CurlHttpsVerifyTest, AnUntrustedCertificateIsRefused) {
    Process process;
    VirtualTimeSource time;
    GameLoop loop(time);
    RoutineRunner runner(loop);
    CurlHttpClient client;
    HttpFramePump pump(loop, client);
    SelfSignedTlsServer server;

    const std::string url = "https://127.0.0.1:" + std::to_string(server.port()) + "/";
    HttpResponse response;
    bool done = false;
    // The lambda captures nothing and gets all it needs as parameters, because a coroutine keeps
    // its parameters but not the closure, which is a temporary here. The reference parameters
    // point at locals that must outlive the routine.
    runner.start(
        [](HttpClient& http, std::string address, HttpResponse& out, bool& finished) -> Routine {
            out = co_await http.send(HttpRequest::get(std::move(address))).wait();
            finished = true;
        }(client, url, response, done));
    ASSERT_TRUE(pumpUntil([&] { return done; },
                          [&] {
                              server.poll();
                              loop.frame();
                          }));
    EXPECT_FALSE(response.arrived());
    EXPECT_NE(response.transportError.find("certificate"), std::string::npos)
        << response.transportError;
    EXPECT_NE(response.transportError.find(url), std::string::npos);
    // The client has to break off before the handshake completes, so the server must not have
    // counted one.
    EXPECT_EQ(server.handshakes(), 0);
}

}  // namespace
}  // namespace inkvale::test
