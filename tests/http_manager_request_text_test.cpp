// The account request texts: templates, JSON escaping, query encoding, password redaction.
#include <gtest/gtest.h>

#include <QUrl>

#include "net/request_text.h"
#include "server/wire.h"

namespace {

// What the server reads: the query URL-decoded.
QString Decoded(const QString& encodedRequest) {
    const qsizetype mark = encodedRequest.indexOf(u'?');
    return QUrl::fromPercentEncoding(encodedRequest.mid(mark + 1).toLatin1());
}

TEST(RequestText, TemplatesStandAsWritten) {
    struct Case {
        QString text;
        const char* expected;
    };
    const Case cases[] = {
        {net::LoginRequest("a@b.c", "pw"), R"(creatRole?{"email":"a@b.c","passWord":"pw"})"},
        {net::GetCodeRequest("A@b.c", "CN"),
         R"(RequestVerificationCode?{"email":"A@b.c","Language":"CN" })"},
        {net::ChangePasswordRequest("a@b.c", "123456", "np"),
         R"(modifyPassword?{"email":"a@b.c","verificationCode":"123456", "passWord":"np"})"},
        {net::UploadBody("a@b.c", "pw", "QUJD", "638000000000000000"),
         R"({"email":"a@b.c","passWord":"pw","data":"QUJD","saveTime":"638000000000000000"})"},
        {net::DownloadRequest("a@b.c", "pw"), R"(downloadData?{"email":"a@b.c","passWord":"pw"})"},
        {net::DeleteRequest("a@b.c", "pw"), R"(deleteRole?{"email":"a@b.c", "passWord":"pw"})"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text.toStdString(), c.expected);
}

TEST(RequestText, AwkwardPasswordSurvivesEncodingExactly) {
    const QString password = QString::fromUtf8("q\"b\\s #&%+=?/é\n\x01 %41");
    const QString request = net::LoginRequest("a@b.c", password);
    const QString encoded = net::EncodeRequestQuery(request);
    // Only unreserved characters stay bare after the "?".
    const QString query = encoded.mid(encoded.indexOf(u'?') + 1);
    for (QChar c : query) {
        EXPECT_TRUE(c.isLetterOrNumber() || QStringLiteral("-._~%").contains(c))
            << int(c.unicode());
    }
    EXPECT_EQ(Decoded(encoded), request.mid(request.indexOf(u'?') + 1));
    EXPECT_EQ(net::JsonEscape(password).toStdString(),
              R"(q\"b\\s #&%+=?/)" + std::string("\xc3\xa9") + R"(\n\u0001 %41)");
    // The server reads every member back as typed, control characters included.
    const QString typed = password + QString::fromUtf8("\b\f\t\r\x1f");
    const auto fields = reef::server::ReadStringFields(
        reef::server::DecodedQuery(
            "/" + net::EncodeRequestQuery(net::LoginRequest("a@b.c", typed)).toStdString()),
        {"email", "passWord"});
    ASSERT_TRUE(fields.has_value());
    EXPECT_EQ(fields->at("passWord"), typed.toStdString());
    // A "%2" in a value is not taken for a placeholder.
    EXPECT_EQ(net::LoginRequest("%2", "%1").toStdString(),
              R"(creatRole?{"email":"%2","passWord":"%1"})");
}

TEST(RequestText, PasswordAndCodeLeftOutOfLogText) {
    EXPECT_EQ(net::WithoutSecrets(net::LoginRequest("a@b.c", R"(se"cr\et)")).toStdString(),
              R"(creatRole?{"email":"a@b.c","passWord":"***"})");
    EXPECT_EQ(
        net::WithoutSecrets(net::ChangePasswordRequest("a@b.c", "123456", "new")).toStdString(),
        R"(modifyPassword?{"email":"a@b.c","verificationCode":"***", "passWord":"***"})");
    // An e-mail that spells the member name is escaped, so it is not taken for the password.
    const QString tricky = net::UploadBody(R"(x","passWord":"y)", "pw", "b", "1");
    EXPECT_FALSE(net::WithoutSecrets(tricky).contains("pw"));
    EXPECT_TRUE(net::WithoutSecrets(tricky).contains(R"(x\",\"passWord\":\"y)"));
    EXPECT_EQ(net::WithoutSecrets("no password here"), "no password here");
}

}  // namespace
