// A small XML writer: elements opened and closed in order, attributes and
// text escaped, two blanks of indentation per level. Text is UTF-8.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

struct XmlAttribute {
    std::string_view name;
    std::string value;
};
using XmlAttributes = std::initializer_list<XmlAttribute>;

class XmlWriter {
public:
    // `baseDepth` indents everything written as if that many elements were open.
    explicit XmlWriter(std::string& out, int baseDepth = 0) : out_(out), base_(baseDepth) {}

    // Bytes written as they are (the declaration, a document type).
    void Raw(std::string_view text) { out_ += text; }
    // `name` must outlive the element (a string literal).
    void Open(std::string_view name, XmlAttributes attributes = {});
    // Closes the element opened last.
    void Close();
    // <name attributes>text</name>
    void Leaf(std::string_view name, std::string_view text, XmlAttributes attributes = {});
    // <name attributes/>
    void Empty(std::string_view name, XmlAttributes attributes = {});

    // Escapes &, <, > (and quotes in attributes); drops the control
    // characters XML cannot hold.
    static void AppendEscaped(std::string& out, std::string_view text, bool attribute);

private:
    void StartTag(std::string_view name, XmlAttributes attributes);

    std::size_t Indent() const { return 2 * (static_cast<std::size_t>(base_) + open_.size()); }

    std::string& out_;
    int base_ = 0;
    std::vector<std::string_view> open_;  // element names: string literals
};
