/*
 * Builds the account requests as text, encodes them for a URL and masks them for the log. Each
 * builder escapes its values into a fixed JSON template; a "command?json" result can then pass
 * through EncodeRequestQuery, which leaves the command readable. Masking searches for literal
 * quotation marks, so it has to see the text before percent-encoding.
 */
#include "net/request_text.h"

#include <QUrl>

#include "core/json_escape.h"

namespace net {

QString JsonEscape(const QString& value) {
    return QString::fromStdString(core::JsonEscaped(value.toStdString()));
}

QString PercentEncodeQuery(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString EncodeRequestQuery(const QString& request) {
    // Only the first "?" separates command from JSON; a later one belongs to a value and is
    // encoded with the rest.
    const qsizetype mark = request.indexOf(u'?');
    if (mark < 0) return request;
    return request.left(mark + 1) + PercentEncodeQuery(request.mid(mark + 1));
}

namespace {

// The key is matched without spaces around the colon, exactly as the templates below write it.
QString WithoutValuesOf(const QString& text, const QString& member) {
    const QString key = QLatin1Char('"') + member + QLatin1String("\":\"");
    QString out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(key, from);
        if (at < 0) break;
        const qsizetype valueStart = at + key.size();
        // The value ends at the first quotation mark that no backslash escapes.
        qsizetype end = valueStart;
        while (end < text.size() && text[end] != u'"') end += text[end] == u'\\' ? 2 : 1;
        // Copies through the opening quotation mark. The closing one stays at the new from and
        // comes along with the next piece, so "passWord":"a\"b"} turns into "passWord":"***"}.
        out += text.mid(from, valueStart - from);
        out += QLatin1String("***");
        // A backslash as the last character moves end one past the text, hence the limit.
        from = qMin(end, text.size());
    }
    out += text.mid(from);
    return out;
}

}  // namespace

QString WithoutSecrets(const QString& text) {
    return WithoutValuesOf(WithoutValuesOf(text, QStringLiteral("passWord")),
                           QStringLiteral("verificationCode"));
}

qint64 ReplyTicks(const QString& text) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? value : 0;
}

QString LoginRequest(const QString& email, const QString& password) {
    // All values go into one arg call, which fills the places in a single pass; with chained
    // calls, a password containing "%1" would itself be taken for a place.
    return QStringLiteral("%1?{\"email\":\"%2\",\"passWord\":\"%3\"}")
        .arg(QLatin1String(kCmdLogin), JsonEscape(email), JsonEscape(password));
}

QString GetCodeRequest(const QString& email, const QString& language) {
    return QStringLiteral("%1?{\"email\":\"%2\",\"Language\":\"%3\" }")
        .arg(QLatin1String(kCmdGetCode), JsonEscape(email), JsonEscape(language));
}

QString ChangePasswordRequest(const QString& email, const QString& code,
                              const QString& newPassword) {
    return QStringLiteral("%1?{\"email\":\"%2\",\"verificationCode\":\"%3\", \"passWord\":\"%4\"}")
        .arg(QLatin1String(kCmdChangePassword), JsonEscape(email), JsonEscape(code),
             JsonEscape(newPassword));
}

QString UploadBody(const QString& email, const QString& password, const QString& blob,
                   const QString& saveTime) {
    return QStringLiteral(
               "{\"email\":\"%1\",\"passWord\":\"%2\",\"data\":\"%3\",\"saveTime\":\"%4\"}")
        .arg(JsonEscape(email), JsonEscape(password), JsonEscape(blob), JsonEscape(saveTime));
}

QString DownloadRequest(const QString& email, const QString& password) {
    return QStringLiteral("%1?{\"email\":\"%2\",\"passWord\":\"%3\"}")
        .arg(QLatin1String(kCmdDownload), JsonEscape(email), JsonEscape(password));
}

QString DeleteRequest(const QString& email, const QString& password) {
    return QStringLiteral("%1?{\"email\":\"%2\", \"passWord\":\"%3\"}")
        .arg(QLatin1String(kCmdDelete), JsonEscape(email), JsonEscape(password));
}

}  // namespace net
