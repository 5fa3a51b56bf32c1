// The digest and encoding functions offered beside the socket functions:
// MD5 hex digest, base64 encoding and decoding, and the CRAM-MD5 style
// HMAC-MD5 response text. Texts are byte strings and may hold zero bytes.
// An absent argument gives "". No Windows headers.
#pragma once
#include <optional>
#include <string>

// 32 lower-case hex digits of the MD5 digest of every byte of the text.
std::string MD5HEXDIGEST(const std::optional<std::string>& text = std::nullopt);

// Base64 of every byte of a non-empty text. With a line length (a count of
// input bytes, its whole part used) above 0, CR LF follows each group whose
// running count of 3 per group is divisible by it.
std::string BASE64ENCODE(const std::optional<std::string>& text = std::nullopt,
                         std::optional<double> lineLength = std::nullopt);

// The text decoded up to its first zero byte, every character outside the
// alphabet ("=" too) read as value 0; always 3 bytes per started group of 4
// characters of the full length, zero after the decoded part.
std::string BASE64DECODE(const std::optional<std::string>& text = std::nullopt);

// The user name, one blank and the 32 hex digits of HMAC-MD5 of the
// challenge under the key, each argument taken up to its first zero byte.
std::string HMACMD5RESPONSE(const std::optional<std::string>& userName = std::nullopt,
                            const std::optional<std::string>& key = std::nullopt,
                            const std::optional<std::string>& challenge = std::nullopt);
