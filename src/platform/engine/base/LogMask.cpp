#include "platform/engine/base/LogMask.h"

#include <cstdint>

namespace engine {

namespace {

const char* const kHidden = "\"***\"";
// String values inside string values are looked into this many levels deep. Every level
// doubles the escapes, so no real text comes near it.
constexpr int kMaxNesting = 8;
// Member names up to this length are compared without an allocation.
constexpr std::size_t kShortName = 64;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The string token that starts with the quote at `start`: one past its closing quote (or the
// end of the text when it has none) and whether it was closed.
struct StringToken {
    std::size_t end;
    bool closed;
};

StringToken stringAt(std::string_view t, std::size_t start) {
    for (std::size_t i = start + 1; i < t.size(); ++i) {
        if (t[i] == '\\') {
            ++i;
        } else if (t[i] == '"') {
            return {i + 1, true};
        }
    }
    return {t.size(), false};
}

// The bytes between the quotes of a token.
std::string_view inside(std::string_view token, bool closed) {
    return token.substr(1, token.size() - (closed ? 2 : 1));
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The four hex digits at i as a number, or -1.
long hex4(std::string_view s, std::size_t i) {
    if (i + 4 > s.size()) return -1;
    long value = 0;
    for (std::size_t k = i; k < i + 4; ++k) {
        int h = hexValue(s[k]);
        if (h < 0) return -1;
        value = value * 16 + h;
    }
    return value;
}

void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The text of a string's content with its escapes undone (\u escapes as UTF-8).
std::string unescape(std::string_view s) {
    std::string text;
    text.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            text += s[i];
            continue;
        }
        if (++i >= s.size()) break;  // a text cut right after a backslash
        char e = s[i];
        long cp = e == 'u' ? hex4(s, i + 1) : -1;
        if (cp >= 0) {
            i += 4;
            if (cp >= 0xD800 && cp <= 0xDBFF && i + 2 < s.size() && s[i + 1] == '\\' && s[i + 2] == 'u') {
                long low = hex4(s, i + 3);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    i += 6;
                }
            }
            if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;  // a lone surrogate
            appendUtf8(text, static_cast<std::uint32_t>(cp));
            continue;
        }
        switch (e) {
            case 'n':
                text += '\n';
                break;
            case 't':
                text += '\t';
                break;
            case 'r':
                text += '\r';
                break;
            case 'b':
                text += '\b';
                break;
            case 'f':
                text += '\f';
                break;
            default:
                text += e;  // \" \\ \/ and anything unknown stand for the character itself
                break;
        }
    }
    return text;
}

// A text as the content of a JSON string.
void appendEscaped(std::string& out, std::string_view text) {
    static const char* const kHex = "0123456789abcdef";
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (u < 0x20) {
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
        } else {
            out += c;
        }
    }
}

bool tokenNamesSecret(std::string_view token, bool closed) {
    std::string_view name = inside(token, closed);
    if (name.find('\\') == std::string_view::npos) return isSecretName(name);
    return isSecretName(unescape(name));
}

// The end of the value that starts at i: a string, a bracketed object or array (strings
// inside it respected), or a bare word up to the next separator.
std::size_t valueEndAt(std::string_view t, std::size_t i) {
    if (i >= t.size()) return i;
    if (t[i] == '"') return stringAt(t, i).end;
    if (t[i] == '{' || t[i] == '[') {
        int depth = 0;
        while (i < t.size()) {
            char c = t[i];
            if (c == '"') {
                i = stringAt(t, i).end;
                continue;
            }
            if (c == '{' || c == '[') ++depth;
            if (c == '}' || c == ']') --depth;
            ++i;
            if (depth == 0) return i;
        }
        return i;
    }
    while (i < t.size() && t[i] != ',' && t[i] != '}' && t[i] != ']' && !isBlank(t[i])) ++i;
    return i;
}

void mask(std::string_view t, std::string& out, int nesting);

// A string value that may hold a JSON text of its own (it has escaped quotes): its content is
// masked, and written back escaped only when something in it was blanked.
void appendStringValue(std::string_view token, bool closed, std::string& out, int nesting) {
    std::string_view content = inside(token, closed);
    if (nesting >= kMaxNesting || content.find("\\\"") == std::string_view::npos) {
        out.append(token);
        return;
    }
    std::string text = unescape(content);
    std::string masked;
    mask(text, masked, nesting + 1);
    if (masked == text) {
        out.append(token);
        return;
    }
    out += '"';
    appendEscaped(out, masked);
    if (closed) out += '"';
}

void mask(std::string_view t, std::string& out, int nesting) {
    std::size_t i = 0;
    while (i < t.size()) {
        std::size_t quote = t.find('"', i);
        if (quote == std::string_view::npos) {
            out.append(t.substr(i));
            return;
        }
        out.append(t.substr(i, quote - i));
        StringToken s = stringAt(t, quote);
        std::string_view token = t.substr(quote, s.end - quote);
        std::size_t k = s.end;
        while (k < t.size() && isBlank(t[k])) ++k;
        bool isName = k < t.size() && t[k] == ':';
        if (!isName) {
            appendStringValue(token, s.closed, out, nesting);
            i = s.end;
            continue;
        }
        if (!tokenNamesSecret(token, s.closed)) {
            out.append(token);
            i = s.end;
            continue;
        }
        // A secret member: its name and colon stay, its value goes.
        out.append(t.substr(quote, k + 1 - quote));
        i = k + 1;
        while (i < t.size() && isBlank(t[i])) out += t[i++];
        std::size_t valueEnd = valueEndAt(t, i);
        std::string_view value = t.substr(i, valueEnd - i);
        if (value == "\"\"") {
            out.append(value);  // an empty text reveals nothing
        } else if (!value.empty()) {
            out += kHidden;
        }
        i = valueEnd;
    }
}

}  // namespace

bool isSecretName(std::string_view name) {
    // Folded to lower case: ASCII letters, and the capital Ñ (C3 91) to ñ (C3 B1).
    char small[kShortName];
    std::string large;
    char* folded = small;
    if (name.size() > kShortName) {
        large.resize(name.size());
        folded = large.data();
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        auto c = static_cast<unsigned char>(name[i]);
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<unsigned char>(c - 'A' + 'a');
        } else if (c == 0x91 && i > 0 && static_cast<unsigned char>(name[i - 1]) == 0xC3) {
            c = 0xB1;
        }
        folded[i] = static_cast<char>(c);
    }
    std::string_view lower(folded, name.size());
    for (std::string_view part : {"token", "pass", "clave", "contrasen", "contrase\xC3\xB1"}) {
        if (lower.find(part) != std::string_view::npos) return true;
    }
    return false;
}

std::string maskSecrets(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    mask(text, out, 0);
    return out;
}

}  // namespace engine
