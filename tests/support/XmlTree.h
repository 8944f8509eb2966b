// A strict reader of small XML documents into a tree, for tests that read an
// exported file back. It knows elements, attributes, text, the five named
// entities and character references, CDATA sections, comments, processing
// instructions and a document type declaration (skipped); it refuses what a
// conforming reader refuses in such files: unmatched or unclosed tags, a
// second root, repeated attributes, unknown entities, characters XML 1.0
// cannot hold and malformed UTF-8. Names keep their prefixes; whitespace-only
// text is dropped, other text is kept whole.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A node of the parsed tree; the tree returned by ParseXml has an unnamed document node at its
// top, and Flush relies on that empty name to tell the document node from an element. Each node
// owns its children through unique_ptr.
struct XmlNode {
    std::string name;
    std::map<std::string, std::string> attributes;
    // All non-blank text runs of the element, CDATA included, joined in order with nothing marking
    // where child elements stood: "<a>x<b/>y</a>" gives "xy".
    std::string text;
    std::vector<std::unique_ptr<XmlNode>> children;

    // Returns the first direct child with that name, or nullptr; it does not look below the direct
    // children.
    const XmlNode* Child(const std::string& n) const {
        for (const auto& c : children)
            if (c->name == n) return c.get();
        return nullptr;
    }
    // Direct children only, in document order; empty when none match.
    std::vector<const XmlNode*> All(const std::string& n) const {
        std::vector<const XmlNode*> out;
        for (const auto& c : children)
            if (c->name == n) out.push_back(c.get());
        return out;
    }
    // Every descendant of that name, in document order.
    void Collect(const std::string& n, std::vector<const XmlNode*>& out) const {
        // Depth-first, each match pushed before its own descendants, so the order is document
        // order; `out` is appended to and never cleared.
        for (const auto& c : children) {
            if (c->name == n) out.push_back(c.get());
            c->Collect(n, out);
        }
    }
    std::string Text(const std::string& n) const {
        const XmlNode* c = Child(n);
        return c != nullptr ? c->text : std::string("<none>");
    }
    std::string Attr(const std::string& a) const {
        auto it = attributes.find(a);
        return it != attributes.end() ? it->second : std::string("<none>");
    }
};

namespace xml_tree_detail {

// One forward pass over `s_` with the cursor `p_`. The first error is kept, and the cursor jumps
// to the end, which ends every loop.
class Parser {
public:
    explicit Parser(std::string_view xml) : s_(xml) {}

    // The document's node holds the root element as its only child.
    std::unique_ptr<XmlNode> Parse(std::string& error) {
        // The stack of open elements always has the document node at its bottom, so open.size() ==
        // 1 means no element is open.
        auto document = std::make_unique<XmlNode>();
        std::vector<XmlNode*> open{document.get()};
        std::string text;
        bool rootSeen = false;
        // The whole input is checked before parsing, so the byte-by-byte steps below only see
        // complete UTF-8 sequences.
        if (!ValidUtf8()) return Fail(error, std::move(document), "malformed UTF-8");
        while (p_ < s_.size() && error_.empty()) {
            // Character data collects in `text` until the next '<'; AppendChar either advances the
            // cursor or ends the pass with an error.
            if (s_[p_] != '<') {
                AppendChar(text);
                continue;
            }
            // CDATA is copied raw, with no reference resolution, and goes into the pending text
            // without a Flush, so it joins the text around it. The 9 is the length of "<![CDATA[".
            if (Starts("<![CDATA[")) {
                if (open.size() == 1) Error("CDATA outside the root element");
                std::size_t end = s_.find("]]>", p_);
                if (end == std::string_view::npos)
                    return Fail(error, std::move(document), "unclosed CDATA");
                text += s_.substr(p_ + 9, end - p_ - 9);
                p_ = end + 3;
                continue;
            }
            // Pending text is handed to the element open before this markup, so text on each side
            // of a child element reaches the right parent.
            Flush(text, *open.back());
            if (!error_.empty()) break;
            if (Starts("<!--")) {
                Skip("-->");
            } else if (Starts("<?")) {
                Skip("?>");
            } else if (Starts("<!DOCTYPE")) {
                // A document type is allowed only before the root element starts.
                if (rootSeen || open.size() > 1) Error("document type after the root element");
                SkipDeclaration();
            } else if (Starts("</")) {
                p_ += 2;
                std::string name = Name();
                SkipBlanks();
                Expect('>');
                // With only the document open there is nothing to close; otherwise the name must
                // equal that of the innermost open element.
                if (open.size() == 1 || open.back()->name != name)
                    Error("end tag </" + name + "> does not match");
                else
                    open.pop_back();
            } else {
                // A start tag. A second element at top level after a root was seen is refused.
                ++p_;
                if (open.size() == 1 && rootSeen) Error("a second root element");
                rootSeen = true;
                auto node = std::make_unique<XmlNode>();
                node->name = Name();
                // Self-closing elements are attached but not pushed, so nothing later waits for
                // their end tag.
                bool empty = Attributes(*node);
                XmlNode* raw = node.get();
                open.back()->children.push_back(std::move(node));
                if (!empty) open.push_back(raw);
            }
        }
        // Text after the last tag goes to whatever is open; at top level, non-blank text is an
        // error.
        Flush(text, *open.back());
        if (error_.empty() && open.size() > 1)
            Error("unclosed element <" + open.back()->name + ">");
        if (error_.empty() && !rootSeen) Error("no root element");
        // The tree is returned even after an error, holding what was built up to that point.
        error = error_;
        return document;
    }

private:
    std::unique_ptr<XmlNode> Fail(std::string& error, std::unique_ptr<XmlNode> doc,
                                  std::string what) {
        Error(std::move(what));
        error = error_;
        return doc;
    }
    // Only the first message is kept, with the byte offset where it arose, because the cursor
    // moves to the end only after the message is written.
    void Error(std::string what) {
        if (error_.empty()) error_ = what + " at byte " + std::to_string(p_);
        p_ = s_.size();
    }
    bool Starts(std::string_view prefix) const {
        // At the end of input, substr yields an empty view, so no prefix matches.
        return p_ <= s_.size() && s_.substr(p_, prefix.size()) == prefix;
    }
    static bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    void SkipBlanks() {
        while (p_ < s_.size() && Blank(s_[p_])) ++p_;
    }
    void Expect(char c) {
        if (p_ < s_.size() && s_[p_] == c)
            ++p_;
        else
            Error(std::string("expected '") + c + "'");
    }
    // Moves the cursor past the terminator without checking what lies between.
    void Skip(std::string_view end) {
        std::size_t at = s_.find(end, p_);
        if (at == std::string_view::npos) return Error("unclosed markup");
        p_ = at + end.size();
    }
    // <!DOCTYPE ...>, whose quoted identifiers may hold any character.
    void SkipDeclaration() {
        // Holds the open quote character, or 0 outside quotes; a '>' inside quotes does not end
        // the declaration.
        char quote = 0;
        for (; p_ < s_.size(); ++p_) {
            char c = s_[p_];
            if (quote != 0) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                ++p_;
                return;
            }
        }
        Error("unclosed document type");
    }
    static bool NameChar(char c, bool first) {
        const auto u = static_cast<unsigned char>(c);
        // Every byte of 0x80 or more counts as a name character, so non-ASCII names pass whole,
        // byte by byte.
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || u >= 0x80)
            return true;
        // Digits, '-' and '.' may follow the first character but not begin a name.
        return !first && ((c >= '0' && c <= '9') || c == '-' || c == '.');
    }
    std::string Name() {
        std::size_t start = p_;
        while (p_ < s_.size() && NameChar(s_[p_], p_ == start)) ++p_;
        // An empty name is an error; the empty string returned is then ignored, because every loop
        // stops on `error_`.
        if (p_ == start) Error("expected a name");
        return std::string(s_.substr(start, p_ - start));
    }
    // Reads the attributes and the end of a start tag; true for <name/>.
    bool Attributes(XmlNode& node) {
        while (error_.empty()) {
            // The blank is noted before it is skipped, so attributes written without a blank
            // between them, as in a='1'b='2', are refused.
            bool blank = p_ < s_.size() && Blank(s_[p_]);
            SkipBlanks();
            if (Starts("/>")) {
                p_ += 2;
                return true;
            }
            if (Starts(">")) {
                ++p_;
                return false;
            }
            if (!blank) Error("expected a blank before an attribute");
            std::string name = Name();
            SkipBlanks();
            Expect('=');
            SkipBlanks();
            char quote = p_ < s_.size() ? s_[p_] : 0;
            if (quote != '"' && quote != '\'') {
                Error("attribute value without quotes");
                break;
            }
            ++p_;
            std::string value;
            // The value runs to the matching quote; references inside it are resolved by
            // AppendChar, and a raw '<' is refused.
            while (p_ < s_.size() && s_[p_] != quote && error_.empty()) {
                if (s_[p_] == '<')
                    Error("'<' in an attribute value");
                else
                    AppendChar(value);
            }
            Expect(quote);
            // emplace leaves an existing key unchanged and reports false, which marks the repeated
            // name.
            if (!node.attributes.emplace(name, value).second)
                Error("attribute " + name + " repeated");
        }
        // Reached only when the loop stops on an error.
        return false;
    }
    // One character of text or of an attribute value, references resolved.
    void AppendChar(std::string& out) {
        char c = s_[p_];
        // Tab, LF and CR are the only bytes below 0x20 allowed. Bytes of 0x80 and above pass as
        // parts of the UTF-8 that was checked at the start.
        if (static_cast<unsigned char>(c) < 0x20 && !Blank(c)) return Error("control character");
        if (c != '&') {
            out += c;
            ++p_;
            return;
        }
        // The reference runs to the next ';' anywhere after the '&': "&amp x;" yields "amp x", an
        // unknown entity.
        std::size_t end = s_.find(';', p_);
        if (end == std::string_view::npos) return Error("'&' without a reference");
        std::string_view ref = s_.substr(p_ + 1, end - p_ - 1);
        static const std::map<std::string_view, char> named = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        if (auto it = named.find(ref); it != named.end()) {
            out += it->second;
        } else if (ref.size() > 1 && ref[0] == '#') {
            // Only a lowercase 'x' marks hexadecimal; in "&#X41;" the 'X' is not a digit, so the
            // reference is refused.
            const bool hex = ref[1] == 'x';
            std::string_view digits = ref.substr(hex ? 2 : 1);
            unsigned long code = 0;
            for (char d : digits) {
                int v = d >= '0' && d <= '9'          ? d - '0'
                        : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                        : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                      : -1;
                // Stopping once the code passes 0x10FFFF keeps long digit strings from overflowing
                // `code`.
                if (v < 0 || code > 0x10FFFF) return Error("bad character reference");
                code = code * (hex ? 16 : 10) + static_cast<unsigned long>(v);
            }
            // Refused: "&#x;" with no digits, codes beyond U+10FFFF, control codes other than 9,
            // 10 and 13, surrogates, and U+FFFE and U+FFFF.
            if (digits.empty() || code > 0x10FFFF ||
                (code < 0x20 && code != 9 && code != 10 && code != 13) ||
                (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF)
                return Error("bad character reference");
            AppendUtf8(out, code);
        } else {
            return Error("unknown entity &" + std::string(ref) + ";");
        }
        // The cursor moves past the ';' only after the reference has been added.
        p_ = end + 1;
    }
    // Encodes the code point as UTF-8: 0xE9 gives 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) =
    // 0xA9.
    static void AppendUtf8(std::string& out, unsigned long code) {
        auto byte = [&](unsigned long b) { out += static_cast<char>(b); };
        if (code < 0x80) {
            byte(code);
        } else if (code < 0x800) {
            byte(0xC0 | (code >> 6));
            byte(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            byte(0xE0 | (code >> 12));
            byte(0x80 | ((code >> 6) & 0x3F));
            byte(0x80 | (code & 0x3F));
        } else {
            byte(0xF0 | (code >> 18));
            byte(0x80 | ((code >> 12) & 0x3F));
            byte(0x80 | ((code >> 6) & 0x3F));
            byte(0x80 | (code & 0x3F));
        }
    }
    // Text between two tags joins its element's text unless it is all blanks;
    // outside the root only blanks may stand.
    void Flush(std::string& text, XmlNode& node) {
        // Blank means only space, tab, CR and LF, or no text at all.
        bool blank = text.find_first_not_of(" \t\r\n") == std::string::npos;
        if (!blank && node.name.empty()) Error("text outside the root element");
        if (!blank) node.text += text;
        text.clear();
    }
    // The lead byte decides how many continuation bytes follow; each must match 10xxxxxx. C3 A9
    // passes: C3>>5 is 6, so one more byte follows, and A9&0xC0 is 0x80.
    bool ValidUtf8() const {
        for (std::size_t i = 0; i < s_.size();) {
            const auto c = static_cast<unsigned char>(s_[i]);
            int extra = c < 0x80           ? 0
                        : (c >> 5) == 0x6  ? 1
                        : (c >> 4) == 0xE  ? 2
                        : (c >> 3) == 0x1E ? 3
                                           : -1;
            // 0xC0 and 0xC1 are refused as two-byte leads, and a sequence cut short by the end of
            // input fails.
            if (extra < 0 || (extra == 1 && c < 0xC2) ||
                s_.size() - i <= static_cast<std::size_t>(extra))
                return false;
            for (int k = 1; k <= extra; ++k)
                if ((static_cast<unsigned char>(s_[i + static_cast<std::size_t>(k)]) & 0xC0) !=
                    0x80)
                    return false;
            i += static_cast<std::size_t>(extra) + 1;
        }
        return true;
    }

    // A view, not a copy: the input must outlive the parser.
    std::string_view s_;
    std::size_t p_ = 0;
    std::string error_;
};

}  // namespace xml_tree_detail

// Parses `xml`; `error` is empty when the document is well-formed, else it
// says what is wrong and where (the tree then holds what was read before).
inline std::unique_ptr<XmlNode> ParseXml(std::string_view xml, std::string& error) {
    // The temporary parser lives until the end of this full expression, so the view it holds stays
    // valid during Parse.
    return xml_tree_detail::Parser(xml).Parse(error);
}
