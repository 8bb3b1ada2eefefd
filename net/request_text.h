#pragma once
// The texts of the account requests: JSON fragments with escaped values, the percent-encoding
// of a query, and the form of a request that may be written to the debug log.
#include <QString>

namespace net {

// value with quotation mark, backslash and control characters escaped as in a JSON string.
QString JsonEscape(const QString& value);

// The UTF-8 bytes of text with everything but the unreserved characters percent-encoded, so
// that a server reads text back exactly after URL-decoding the query.
QString PercentEncodeQuery(const QString& text);

// "cmd?json" to "cmd?" followed by the percent-encoded JSON; a text without "?" unchanged.
QString EncodeRequestQuery(const QString& request);

// text with the value of every "passWord" and "verificationCode" member replaced by "***", for
// the debug log: a password and a reset code are both keys to the account.
QString WithoutSecrets(const QString& text);

// A reply's tick stamp in decimal digits as a 64-bit number; 0 for any text that is not a
// whole number (or does not fit), which the replies use for "none".
qint64 ReplyTicks(const QString& text);

// The request texts, values placed as they are given (callers lower-case where needed).
QString LoginRequest(const QString& email, const QString& password);
QString GetCodeRequest(const QString& email, const QString& language);
QString ChangePasswordRequest(const QString& email, const QString& code,
                              const QString& newPassword);
QString UploadBody(const QString& email, const QString& password, const QString& blob,
                   const QString& saveTime);
QString DownloadRequest(const QString& email, const QString& password);
QString DeleteRequest(const QString& email, const QString& password);

// The command words, for PostMsgToServer and readers of the log.
inline constexpr char kCmdLogin[] = "creatRole";
inline constexpr char kCmdGetCode[] = "RequestVerificationCode";
inline constexpr char kCmdChangePassword[] = "modifyPassword";
inline constexpr char kCmdUpload[] = "saveData";
inline constexpr char kCmdDownload[] = "downloadData";
inline constexpr char kCmdDelete[] = "deleteRole";

}  // namespace net
