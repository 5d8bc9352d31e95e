#pragma once
// A fake game server for tests: a loopback HTTP server that speaks the "nib" body framing with the
// test's own secrets. It unframes each POSTed body, asks the test's answer function for the answer
// text and frames that. The framing here is written from the wire layout alone (its own zlib and
// MD5 calls), independently of the production processor, so tests can check one against the other.

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/net/http_test_server.h"

namespace nibtest {

// The secrets both sides of the framing share.
struct NibSecrets {
    std::string salt;         // 20 ASCII characters
    std::uint8_t encByte = 0; // key of request payloads
    std::uint8_t decByte = 0; // key of response payloads
};

// The framing, independent of the production code.
namespace nibwire {

using Bytes = std::vector<std::uint8_t>;

// MD5 of salt followed by data.
Bytes SaltedMd5(std::string_view salt, const Bytes& data);
// header[0], header[1], salted MD5 of the payload, payload = (0x78 0x9C + raw deflate of body) ^ key.
Bytes Frame(std::string_view body, std::string_view salt, std::uint8_t key, std::uint8_t header0 = 0x00,
            std::uint8_t header1 = 0x64);
// The body of a frame, or nullopt when it is too short, its digest does not match or it does not
// inflate. The header bytes are not checked.
std::optional<std::string> Unframe(const Bytes& framed, std::string_view salt, std::uint8_t key);

// A request as the client frames it, and a response as the server frames it.
inline Bytes FrameRequest(std::string_view body, const NibSecrets& s) {
    return Frame(body, s.salt, s.encByte);
}
inline Bytes FrameResponse(std::string_view body, const NibSecrets& s) {
    return Frame(body, s.salt, s.decByte);
}
inline std::optional<std::string> UnframeRequest(const Bytes& framed, const NibSecrets& s) {
    return Unframe(framed, s.salt, s.encByte);
}

} // namespace nibwire

class FakeGameServer {
public:
    // Answers (path, unframed request text) with the answer text to frame. Runs on the server thread.
    using AnswerFunction = std::function<std::string(const std::string& path, const std::string& request)>;

    explicit FakeGameServer(NibSecrets secrets);
    ~FakeGameServer();
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    // Sets how the server answers; by default it answers "[]". Safe while serving.
    void SetAnswer(AnswerFunction answer);
    // Frames the answers with other secrets (requests are still read with the first ones), as a
    // server of another deployment would. Safe while serving.
    void SetAnswerSecrets(NibSecrets secrets);
    // Serves POST on every path. A body that does not unframe is answered 400 "bad frame".
    void Start();
    void Stop();
    // "http://127.0.0.1:<port>" + path.
    std::string Url(std::string_view path) const;

    // The unframed request texts received so far, in order.
    std::vector<std::string> Requests() const;
    // How many bodies failed to unframe.
    int BadFrames() const;

private:
    const NibSecrets secrets_;
    HttpTestServer server_;
    mutable std::mutex mutex_;
    NibSecrets answerSecrets_;
    AnswerFunction answer_;
    std::vector<std::string> requests_;
    int badFrames_ = 0;
};

} // namespace nibtest
