#pragma once

// Every code the account server answers with in the reply record's "code" field.
// "200" is success; every other code is a refusal whose text the app looks up in its
// localization table under the same key, so each one here needs an English and a
// Chinese text there.
//
// Answers with an HTTP status of 400 or above (a head that does not parse: 400; an
// unknown path: 404; a body over the size limit: 413; a request line over 8 KiB: 414; a
// compressed body: 415; too many usage-log lines from one address: 429; a head over
// 16 KiB or 100 lines: 431; a storage failure: 500; a transfer coding other than
// chunked: 501) are transfer failures to the app, which then shows its own
// network-failure notice "106".

namespace reef::server::codes {

// The request succeeded; "data" carries the result.
inline constexpr const char* kOk = "200";

// The server could not complete the request just now (storage or internal failure);
// try again later. Same key as the app's own network-failure notice.
inline constexpr const char* kServerFailed = "106";

// The e-mail address is not valid. Same key as the app's own invalid-address notice.
inline constexpr const char* kBadEmail = "111";

// The request could not be read (not a JSON object, a field missing, of the wrong kind
// or too long, or a save time that is not a whole number).
inline constexpr const char* kBadRequest = "301";

// Wrong e-mail address or password.
inline constexpr const char* kWrongPassword = "302";

// Too many failed logins for this account; wait a few minutes and try again.
inline constexpr const char* kTooManyLogins = "303";

// The verification code is wrong, has expired or has been used; check it or ask for a
// new code.
inline constexpr const char* kBadCode = "304";

// Too many verification codes were asked for this address; wait a while and try again.
inline constexpr const char* kTooManyCodes = "305";

// The password is empty or too long (at most 1024 bytes).
inline constexpr const char* kBadPassword = "306";

// This account has no backup on the server yet.
inline constexpr const char* kNoBackup = "307";

// The backup is too large for the server.
inline constexpr const char* kBackupTooLarge = "308";

// The verification mail could not be queued just now; try again later. Code mails go out
// from a queue after the answer; a request whose mail finds no room in it (in all, for
// the recipient or for the client address) gets this answer, the same for every address,
// whether it has an account or not.
inline constexpr const char* kMailFailed = "309";

// Too many new accounts were made from this network address; try again later. A login
// with a wrong password for an existing account from there gets the same answer, so that
// it tells nothing about which addresses have accounts.
inline constexpr const char* kTooManyAccounts = "360";

// This account has made too many backups, or stored too much, for now; try again later.
inline constexpr const char* kTooManyBackups = "361";

}  // namespace reef::server::codes
