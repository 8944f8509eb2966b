// The strict XML reader that the export tests read their files back with: it
// must refuse what a conforming reader refuses, or an export fault that
// breaks well-formedness would pass unseen.
#include <gtest/gtest.h>

#include <string>

#include "support/XmlTree.h"

namespace {

TEST(XmlTree, ReadsElementsAttributesTextAndReferences) {
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE score-partwise PUBLIC \"-//A//B>C//EN\" \"x.dtd\">\n"
        "<!-- a comment -->\n"
        "<a k=\"1 &amp; 2\" q='&quot;'>\n"
        "  <b>x &lt;&gt; &#233;&#x15F;</b><c/>\n"
        "  <b><![CDATA[<raw>]]></b>\n"
        "</a>\n";
    std::string error;
    auto doc = ParseXml(xml, error);
    ASSERT_EQ(error, "");
    const XmlNode* a = doc->Child("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Attr("k"), "1 & 2");
    EXPECT_EQ(a->Attr("q"), "\"");
    ASSERT_EQ(a->All("b").size(), 2u);
    EXPECT_EQ(a->Text("b"), "x <> \xC3\xA9\xC5\x9F");
    EXPECT_EQ(a->All("b")[1]->text, "<raw>");
    EXPECT_NE(a->Child("c"), nullptr);
    EXPECT_EQ(a->text, "");  // blanks between children are dropped
}

TEST(XmlTree, RefusesWhatIsNotWellFormed) {
    const char* bad[] = {
        "",                      // no root
        "<a>",                   // unclosed
        "<a></b>",               // unmatched end tag
        "<a/><b/>",              // two roots
        "text<a/>",              // text outside the root
        "<a/>text",              // text after the root
        "<a x=\"1\" x=\"2\"/>",  // repeated attribute
        "<a x=1/>",              // value without quotes
        "<a x=\"1\"y=\"2\"/>",   // no blank between attributes
        "<a x=\"<\"/>",          // '<' in a value
        "<a>&nbsp;</a>",         // unknown entity
        "<a>a & b</a>",          // bare ampersand
        "<a>&#1;</a>",           // character XML cannot hold
        "<a>&#xD800;</a>",       // a surrogate
        "<a>\x01</a>",           // control character
        "<a>\xC3</a>",           // truncated UTF-8
        "<a>\xC0\xAF</a>",       // overlong UTF-8
        "<a><![CDATA[x</a>",     // unclosed CDATA
        "<a><!-- x</a>",         // unclosed comment
    };
    for (const char* xml : bad) {
        std::string error;
        ParseXml(xml, error);
        EXPECT_NE(error, "") << xml;
    }
}

}  // namespace
