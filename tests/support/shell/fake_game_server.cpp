/*
 * Packs and unpacks framed bodies and answers HTTP posts with them. Frame deflates, XORs and then
 * digests, so Unframe goes the other way: it checks the digest, undoes the XOR and inflates. The
 * request handler copies the answer function and the answer secrets under mutex_, then calls the
 * function with the lock released. An answer function may therefore call SetAnswer or Requests
 * without deadlock.
 */
#include "tests/support/shell/fake_game_server.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <cstring>
#include <stdexcept>
#include <utility>

namespace nibtest {
namespace nibwire {

// The buffer starts at the largest digest size and is cut to the 16 bytes MD5 yields. Unframe's
// fixed offsets rely on that length.
Bytes SaltedMd5(std::string_view salt, const Bytes& data) {
    Bytes input(salt.begin(), salt.end());
    input.insert(input.end(), data.begin(), data.end());
    Bytes digest(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    if (EVP_Digest(input.data(), input.size(), digest.data(), &size, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("EVP_Digest failed");
    }
    digest.resize(size);
    return digest;
}

Bytes Frame(std::string_view body, std::string_view salt, std::uint8_t key, std::uint8_t header0,
            std::uint8_t header1) {
    z_stream z;
    std::memset(&z, 0, sizeof(z));
    // Negative window bits select raw deflate, without zlib's own header and checksum. The two
    // prefix bytes are therefore added by hand below, and Unframe has to inflate with -15 as well.
    if (deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2 failed");
    }
    // deflateBound covers the worst case, so one deflate call with Z_FINISH can take the whole
    // body.
    Bytes deflated(deflateBound(&z, body.size()) + 16);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    z.avail_in = static_cast<uInt>(body.size());
    z.next_out = deflated.data();
    z.avail_out = static_cast<uInt>(deflated.size());
    const int rc = deflate(&z, Z_FINISH);
    // avail_out is what was left unused, so the difference is the number of bytes written. The
    // stream is released before rc is tested, so the throw leaks nothing.
    deflated.resize(deflated.size() - z.avail_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END) {
        throw std::runtime_error("deflate failed");
    }
    Bytes payload{0x78, 0x9C};
    payload.insert(payload.end(), deflated.begin(), deflated.end());
    // The key covers the prefix too: with key 0x01 the payload begins 0x79 0x9D.
    for (auto& byte : payload) {
        byte = static_cast<std::uint8_t>(byte ^ key);
    }
    Bytes framed{header0, header1};
    // The digest is taken over the payload after the XOR, so it can be checked without the key.
    const Bytes digest = SaltedMd5(salt, payload);
    framed.insert(framed.end(), digest.begin(), digest.end());
    framed.insert(framed.end(), payload.begin(), payload.end());
    return framed;
}

std::optional<std::string> Unframe(const Bytes& framed, std::string_view salt, std::uint8_t key) {
    // 20 is 2 header bytes, 16 digest bytes and the 2 prefix bytes, which makes the slices and
    // payload[1] below valid.
    if (framed.size() < 20) {
        return std::nullopt;
    }
    Bytes payload(framed.begin() + 18, framed.end());
    if (SaltedMd5(salt, payload) != Bytes(framed.begin() + 2, framed.begin() + 18)) {
        return std::nullopt;
    }
    for (auto& byte : payload) {
        byte = static_cast<std::uint8_t>(byte ^ key);
    }
    if (payload[0] != 0x78 || payload[1] != 0x9C) {
        return std::nullopt;
    }
    z_stream z;
    std::memset(&z, 0, sizeof(z));
    if (inflateInit2(&z, -15) != Z_OK) {
        return std::nullopt;
    }
    z.next_in = payload.data() + 2;
    z.avail_in = static_cast<uInt>(payload.size() - 2);
    std::string out;
    char chunk[4096];
    int rc = Z_OK;
    // Each pass appends what inflate wrote into the chunk. A 5000-byte body gives 4096 bytes with
    // Z_OK, then 904 with Z_STREAM_END. A data error also ends the loop, and the partial text is
    // then dropped.
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof(chunk);
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(chunk, sizeof(chunk) - z.avail_out);
        if (rc == Z_BUF_ERROR && z.avail_out != 0) {
            break; // input ran out before the stream's end
        }
        if (rc == Z_BUF_ERROR) {
            rc = Z_OK;
        }
    }
    inflateEnd(&z);
    if (rc != Z_STREAM_END) {
        return std::nullopt;
    }
    return out;
}

} // namespace nibwire

// answerSecrets_ is copied from the member secrets_, which works because secrets_ is declared
// first; the parameter has already been moved from.
FakeGameServer::FakeGameServer(NibSecrets secrets) : secrets_(std::move(secrets)), answerSecrets_(secrets_) {
    server_.Handle("POST", ".*", [this](const httplib::Request& request, httplib::Response& response) {
        const nibwire::Bytes framed(request.body.begin(), request.body.end());
        const auto text = nibwire::UnframeRequest(framed, secrets_);
        AnswerFunction answer;
        NibSecrets answerSecrets;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!text) {
                ++badFrames_;
            } else {
                requests_.push_back(*text);
                answer = answer_;
                answerSecrets = answerSecrets_;
            }
        }
        if (!text) {
            response.status = 400;
            response.set_content("bad frame", "text/plain");
            return;
        }
        // This runs on the copy taken above, so a SetAnswer during a request takes effect from the
        // next one.
        const std::string reply = answer ? answer(request.path, *text) : std::string("[]");
        const nibwire::Bytes body = nibwire::FrameResponse(reply, answerSecrets);
        response.status = 200;
        response.set_content(std::string(body.begin(), body.end()), "application/octet-stream");
    });
}

FakeGameServer::~FakeGameServer() {
    // Members declared after server_ are destroyed before it, so serving is stopped here while the
    // mutex and lists the handler uses still exist.
    Stop();
}

void FakeGameServer::SetAnswer(AnswerFunction answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    answer_ = std::move(answer);
}

void FakeGameServer::Start() {
    server_.Start();
}

void FakeGameServer::Stop() {
    server_.Stop();
}

std::string FakeGameServer::Url(std::string_view path) const {
    return server_.Url(path);
}

void FakeGameServer::SetAnswerSecrets(NibSecrets secrets) {
    std::lock_guard<std::mutex> lock(mutex_);
    answerSecrets_ = std::move(secrets);
}

std::vector<std::string> FakeGameServer::Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

int FakeGameServer::BadFrames() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return badFrames_;
}

} // namespace nibtest
