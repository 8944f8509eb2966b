/*
 * Builds XML text in the caller's string: StartTag writes the indentation, name and escaped
 * attributes that Open, Leaf and Empty share, and open_ keeps the names of open elements so each
 * Close ends the latest one.
 */
#include "interchange/XmlWriter.h"

void XmlWriter::AppendEscaped(std::string& out, std::string_view text, bool attribute) {
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            // Quotes need escaping only inside attribute values, which are delimited by double
            // quotes.
            case '"':
                if (attribute)
                    out += "&quot;";
                else
                    out += c;
                break;
            default:
                // Control bytes other than tab, LF and CR are dropped; UTF-8 bytes pass because
                // the test casts to unsigned.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
                    break;
                out += c;
        }
    }
}

void XmlWriter::StartTag(std::string_view name, XmlAttributes attributes) {
    // Indent is taken before Open pushes the name and after Close pops it, so both tags of an
    // element line up.
    out_.append(Indent(), ' ');
    out_ += '<';
    out_ += name;
    for (const XmlAttribute& a : attributes) {
        out_ += ' ';
        out_ += a.name;
        out_ += "=\"";
        AppendEscaped(out_, a.value, true);
        out_ += '"';
    }
}

void XmlWriter::Open(std::string_view name, XmlAttributes attributes) {
    StartTag(name, attributes);
    out_ += ">\n";
    open_.push_back(name);
}

void XmlWriter::Close() {
    if (open_.empty()) return;
    std::string_view name = open_.back();
    open_.pop_back();
    out_.append(Indent(), ' ');
    out_ += "</";
    out_ += name;
    out_ += ">\n";
}

void XmlWriter::Leaf(std::string_view name, std::string_view text, XmlAttributes attributes) {
    StartTag(name, attributes);
    out_ += '>';
    AppendEscaped(out_, text, false);
    out_ += "</";
    out_ += name;
    out_ += ">\n";
}

void XmlWriter::Empty(std::string_view name, XmlAttributes attributes) {
    StartTag(name, attributes);
    out_ += "/>\n";
}
