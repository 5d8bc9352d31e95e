#pragma once
// Folds bursts of identical error reports, so that a callback throwing every frame is one report a
// second, not two log lines a frame. The first report of a text passes; the same text again within
// the window after it is only counted; when the burst ends the count is written to the engine log
// as one error line "<first line of the report> (repeated N times)". Times are seconds of the
// caller's clock. Main thread only.

#include <cstddef>
#include <string>
#include <vector>

namespace script::detail {

class RepeatFolder {
public:
    static constexpr double kWindowSeconds = 1.0;

    // True when text is the first of its burst and should be reported.
    bool Admit(const std::string& text, double now);
    // Ends the bursts whose window is over at now, writing their counts.
    void Expire(double now);
    // Ends every burst.
    void Flush();

private:
    struct Burst {
        std::string text;
        double start = 0.0;
        std::size_t repeats = 0;
    };
    static void End(const Burst& burst);

    // Few texts repeat at once; a short list keeps the look-up cheap and bounded.
    static constexpr std::size_t kMaxBursts = 16;
    std::vector<Burst> bursts_;
};

} // namespace script::detail
