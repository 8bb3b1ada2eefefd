// The HTTP client on QNetworkAccessManager. Every request carries the one SSL configuration
// (the system CA store or the CA file), and a transfer's result is filled in from the event
// loop, never inside the call that started it.
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <mutex>

#include "platform/debug_log.h"
#include "platform/http.h"

namespace platform {
namespace {

// Error texts go to the debug log, and Qt's name the whole URL. A request's query can carry
// an account password, so every error text names the URL without its query.
std::string WithoutQuery(const std::string& url) {
    const std::size_t mark = url.find('?');
    return mark == std::string::npos ? url : url.substr(0, mark);
}

std::string ErrorWithoutQuery(const QNetworkReply& reply) {
    QString text = reply.errorString();
    const QUrl url = reply.url();
    const QString bare = url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
    for (const QString& form : {QString::fromUtf8(url.toEncoded()), url.toString(),
                                url.toDisplayString(), url.toString(QUrl::FullyDecoded)}) {
        if (!form.isEmpty() && form != bare) text.replace(form, bare);
    }
    // Whatever form Qt used, nothing after a '?' of the URL stays in the text.
    const qsizetype start = text.indexOf(bare + QLatin1Char('?'));
    if (start >= 0) {
        const qsizetype queryStart = start + bare.size();
        qsizetype end = text.indexOf(QLatin1Char(' '), queryStart);
        if (end < 0) end = text.size();
        text.remove(queryStart, end - queryStart);
    }
    return text.toStdString();
}

struct TlsSettings {
    std::mutex mutex;
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    int generation = 0;  // changes whenever the configuration does
};

// Never destroyed: the TLS backend is unloaded with the application object, before static
// destruction would reach it.
TlsSettings& Tls() {
    static TlsSettings* const tls = new TlsSettings;
    return *tls;
}

class SystemHttpClient final : public HttpClient {
public:
    std::shared_ptr<const HttpResult> Get(const std::string& url) override {
        QNetworkRequest request;
        if (!Prepare(url, request)) return Refuse(url);
        return Track(manager_.get(request));
    }

    std::shared_ptr<const HttpResult> Post(const std::string& url, const std::string& body,
                                           const std::string& contentType) override {
        QNetworkRequest request;
        if (!Prepare(url, request)) return Refuse(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QString::fromStdString(contentType));
        return Track(manager_.post(request, QByteArray::fromStdString(body)));
    }

    int InFlight() const override { return inFlight_; }

private:
    bool Prepare(const std::string& url, QNetworkRequest& request) {
        // The caller has percent-encoded the URL already; strict parsing keeps it as it is.
        const QUrl parsed = QUrl::fromEncoded(QByteArray::fromStdString(url), QUrl::StrictMode);
        if (!parsed.isValid() || parsed.scheme().isEmpty()) return false;
        request.setUrl(parsed);
        // A server that takes the connection and then says nothing must not hold the app:
        // a transfer with no byte moving for this long fails (the connection and the TLS
        // handshake included). A long upload that keeps moving is not cut.
        request.setTransferTimeout(kTransferTimeoutMs);
        TlsSettings& tls = Tls();
        std::lock_guard lock(tls.mutex);
        if (tls.generation != tlsGeneration_) {
            // A kept-alive connection would go on using the old configuration.
            manager_.clearConnectionCache();
            tlsGeneration_ = tls.generation;
        }
        request.setSslConfiguration(tls.config);
        return true;
    }

    // A URL that cannot be sent fails like a transfer, on the event loop.
    std::shared_ptr<const HttpResult> Refuse(const std::string& url) {
        auto result = std::make_shared<HttpResult>();
        ++inFlight_;
        QTimer::singleShot(0, &manager_, [this, result, url] {
            result->error = "Invalid URL: " + WithoutQuery(url);
            result->resultName = "ConnectionError";
            result->done = true;
            --inFlight_;
        });
        return result;
    }

    std::shared_ptr<const HttpResult> Track(QNetworkReply* reply) {
        auto result = std::make_shared<HttpResult>();
        ++inFlight_;
        QObject::connect(reply, &QNetworkReply::finished, &manager_, [this, reply, result] {
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            result->status = status.isValid() ? status.toInt() : 0;
            if (reply->error() == QNetworkReply::NoError && result->status < 400) {
                result->success = true;
                result->body = reply->readAll().toStdString();
                result->resultName = "Success";
            } else {
                result->error = ErrorWithoutQuery(*reply);
                if (result->error.empty()) result->error = "HTTP " + std::to_string(result->status);
                result->resultName = result->status > 0 ? "ProtocolError" : "ConnectionError";
            }
            result->done = true;
            --inFlight_;
            reply->deleteLater();
        });
        return result;
    }

    QNetworkAccessManager manager_;
    int inFlight_ = 0;
    int tlsGeneration_ = -1;
};

std::mutex httpMutex;
std::unique_ptr<HttpClient>& Installed() {
    static std::unique_ptr<HttpClient> installed;
    return installed;
}

}  // namespace

std::unique_ptr<HttpClient> MakeSystemHttpClient() { return std::make_unique<SystemHttpClient>(); }

bool SetCaFile(const std::string& path) {
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    bool ok = true;
    if (!path.empty()) {
        const QList<QSslCertificate> certificates =
            QSslCertificate::fromPath(QString::fromStdString(path), QSsl::Pem);
        if (certificates.isEmpty()) {
            core::Log("Http: no certificate in the CA file " + path + "; TLS trusts nothing");
            ok = false;
        }
        config.setCaCertificates(certificates);
    }
    TlsSettings& tls = Tls();
    std::lock_guard lock(tls.mutex);
    tls.config = config;
    ++tls.generation;
    return ok;
}

void LoadTls() { Tls(); }

// The client holds Qt network objects, which must go while the application object still
// stands, not at static destruction.
void ReleaseHttpClient() {
    std::lock_guard lock(httpMutex);
    Installed().reset();
}

HttpClient& Http() {
    std::lock_guard lock(httpMutex);
    auto& installed = Installed();
    if (!installed) {
        installed = MakeSystemHttpClient();
        qAddPostRoutine(ReleaseHttpClient);
    }
    return *installed;
}

void SetHttp(std::unique_ptr<HttpClient> client) {
    std::lock_guard lock(httpMutex);
    Installed() = std::move(client);
}

}  // namespace platform
