/*
 * Turns one line of JSON text into a list of wide strings, and a status with its output back into
 * one line of JSON. Both functions keep no state between calls and do no reading or writing
 * themselves; the caller splits the input into lines and sends the result. Parsing is strict, so a
 * malformed request gives no words at all instead of a partial list.
 */
#pragma once

// The probes' requests and answers when they stay up: one JSON line each. A request is an
// array of strings, as its client writes them (ASCII, anything else as \u escapes); an answer
// is {"status":N,"out":"..."} with the output's UTF-8 kept as it is.
#include <optional>
#include <string>
#include <vector>

// Walks the line once with `at` as the shared cursor. An empty array gives an empty list, which
// differs from nullopt, the answer to bad syntax. A line end is not a blank here, so the caller
// strips it first.
inline std::optional<std::vector<std::wstring>> ParseRequest(const std::string& line) {
    std::vector<std::wstring> words;
    std::size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    };
    // Reads four hex digits without moving the cursor; the caller steps over them after success.
    const auto hex = [&](std::size_t from) -> std::optional<wchar_t> {
        if (from + 4 > line.size()) return std::nullopt;
        unsigned value = 0;
        for (std::size_t i = from; i < from + 4; ++i) {
            const char c = line[i];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + static_cast<unsigned>(digit);
        }
        // Four digits give at most 0xFFFF, so the value fits a 16-bit wchar_t.
        return static_cast<wchar_t>(value);
    };
    skipBlanks();
    if (at >= line.size() || line[at++] != '[') return std::nullopt;
    skipBlanks();
    if (at < line.size() && line[at] == ']') return words;
    for (;;) {
        skipBlanks();
        // After a comma this demands another string, so ["a",] is refused.
        if (at >= line.size() || line[at++] != '"') return std::nullopt;
        std::wstring word;
        for (;;) {
            if (at >= line.size()) return std::nullopt;
            const char c = line[at++];
            if (c == '"') break;
            // Compared as unsigned, since a plain char may be signed and bytes from 0x80 up would
            // then be negative.
            if (static_cast<unsigned char>(c) >= 0x80 || static_cast<unsigned char>(c) < 0x20) {
                return std::nullopt;
            }
            if (c != '\\') {
                word += static_cast<wchar_t>(c);
                continue;
            }
            if (at >= line.size()) return std::nullopt;
            const char e = line[at++];
            switch (e) {
                case '"': word += L'"'; break;
                case '\\': word += L'\\'; break;
                case '/': word += L'/'; break;
                case 'b': word += L'\b'; break;
                case 'f': word += L'\f'; break;
                case 'n': word += L'\n'; break;
                case 'r': word += L'\r'; break;
                case 't': word += L'\t'; break;
                case 'u': {
                    // UTF-16 units, as wchar_t holds them: a surrogate pair comes as two.
                    const std::optional<wchar_t> unit = hex(at);
                    if (!unit) return std::nullopt;
                    word += *unit;
                    at += 4;
                    break;
                }
                default: return std::nullopt;
            }
        }
        words.push_back(std::move(word));
        skipBlanks();
        if (at >= line.size()) return std::nullopt;
        const char next = line[at++];
        if (next == ']') break;
        if (next != ',') return std::nullopt;
    }
    skipBlanks();
    if (at != line.size()) return std::nullopt;
    return words;
}

// Escapes quotes, backslashes and control characters; bytes from 0x80 up pass through unchanged.
inline std::string AnswerLine(int status, const std::string& out) {
    std::string line = "{\"status\":" + std::to_string(status) + ",\"out\":\"";
    for (const char c : out) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            line += '\\';
            line += c;
        } else if (c == '\n') {
            // A raw newline would end the answer early for a client that reads by lines.
            line += "\\n";
        } else if (byte < 0x20) {
            static const char digits[] = "0123456789abcdef";
            line += "\\u00";
            line += digits[byte >> 4];
            line += digits[byte & 0xF];
        } else {
            line += c;
        }
    }
    return line + "\"}\n";
}
