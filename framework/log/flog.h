#pragma once
// FLog: the framework's global logger. Four entry points by severity, one process-wide
// threshold, a one-letter prefix and positional formatting of the message, once.

#include <string>
#include <string_view>

#include "platform/engine/errors.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"

class FLog {
public:
    // Threshold: a lower level lets more through; None passes every line.
    enum class LogLevel { None = 0, Debug = 1, Info = 2, Warn = 3, Error = 4 };

    static LogLevel Level;

    // Debug line: "[d] " + message + " \n\n".
    template <class... A> static void D(std::string_view text, const A&... args) {
        if (Level <= LogLevel::Debug) {
            Debug("green", 'd', text, args...);
        }
    }
    // Info line: "[i] " + message + " \n\n".
    template <class... A> static void I(std::string_view text, const A&... args) {
        if (Level <= LogLevel::Info) {
            Debug("green", 'i', text, args...);
        }
    }
    // Warning line: "[w] " + message + " \n\n".
    template <class... A> static void W(std::string_view text, const A&... args) {
        if (Level <= LogLevel::Warn) {
            engine::Log::Warning("[w] " + Message(text, args...) + " \n\n");
        }
    }
    // Error line: the message alone; always written.
    template <class... A> static void E(std::string_view text, const A&... args) {
        engine::Log::Error(Message(text, args...));
    }

    // The shared writer of D and I: "[<code>] <message> \n\n" as an information line.
    template <class... A>
    static void Debug(std::string_view color, char code, std::string_view text, const A&... args) {
        (void)color; // accepted for callers that pass one; the engine log has no colours
        std::string line = "[";
        line += code;
        line += "] ";
        line += Message(text, args...);
        line += " \n\n";
        engine::Log::Info(line);
    }

    // The message: text formatted once with args, or text unchanged without args. A text that
    // does not match its arguments is written raw, followed by the arguments, marked unformatted.
    template <class... A> static std::string Message(std::string_view text, const A&... args) {
        if constexpr (sizeof...(A) == 0) {
            return std::string(text);
        } else {
            try {
                return engine::Format(text, args...);
            } catch (const engine::FormatError&) {
                std::string raw(text);
                raw += " [unformatted:";
                ((raw += " ", raw += engine::ToText(args)), ...);
                raw += "]";
                return raw;
            }
        }
    }
};
