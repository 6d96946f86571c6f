// The XML tree the importers read: what a document's elements, attributes,
// namespaces and texts become, and the tree's own storage, which joins text
// pieces and shares names across the whole document.
#include "interchange/R8XmlDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

std::vector<std::string> Names(const R8XmlNode& node)
{
    std::vector<std::string> names;
    for (const R8XmlNode* child : node.children)
        names.emplace_back(child->name);
    return names;
}

TEST(XmlTreeTest, ElementsAttributesNamespacesAndTextsArriveInDocumentOrder)
{
    const std::string xml = "<?xml version=\"1.0\"?>\n"
                            "<project xmlns=\"urn:a\" xmlns:x=\"urn:b\" version=\"2\">\n"
                            "  <step localId=\"1\" x:note=\"n\" name=\"S1\"/>\n"
                            "  <x:p>head<b>bold</b>tail</x:p>\n"
                            "  <ST>one<![CDATA[ <two> ]]>three</ST>\n"
                            "  <step localId=\"2\"><empty/></step>\n"
                            "</project>\n";
    std::string error;
    R8XmlTree tree = CR8XmlReader::Parse(xml, error);
    ASSERT_TRUE(tree) << error;
    const R8XmlNode& project = *tree;
    EXPECT_EQ(project.name, "project");
    EXPECT_EQ(project.ns, "urn:a");
    // Namespace declarations are no attributes.
    ASSERT_EQ(project.attributes.size(), 1u);
    EXPECT_EQ(project.attributes.begin()->name, "version");
    EXPECT_EQ(Names(project), (std::vector<std::string>{"step", "p", "ST", "step"}));
    EXPECT_EQ(project.Child("step")->AttributeOr("localId", ""), "1");
    EXPECT_EQ(project.Child("nothing"), nullptr);

    const R8XmlNode& step = *project.Child("step");
    std::vector<std::pair<std::string, std::string>> attributes;
    for (const auto& [name, value] : step.attributes)
        attributes.emplace_back(name, value);
    EXPECT_EQ(attributes, (std::vector<std::pair<std::string, std::string>>{
                              {"localId", "1"}, {"note", "n"}, {"name", "S1"}}));
    ASSERT_NE(step.Attribute("name"), nullptr);
    EXPECT_EQ(*step.Attribute("name"), "S1");
    EXPECT_EQ(step.Attribute("missing"), nullptr);
    EXPECT_EQ(step.AttributeOr("missing", "fallback"), "fallback");
    EXPECT_TRUE(step.children.empty());

    // An element's own text joins around its children; DeepText gives its
    // own text first, then each child's, depth first.
    const R8XmlNode& p = *project.Child("p");
    EXPECT_EQ(p.ns, "urn:b");
    EXPECT_EQ(p.text, "headtail");
    EXPECT_EQ(p.Child("b")->text, "bold");
    EXPECT_EQ(p.Child("b")->ns, "urn:a");
    EXPECT_EQ(p.DeepText(), "headtailbold");
    EXPECT_EQ(project.Child("ST")->text, "one <two> three");

    const R8XmlNode* second = project.Child("ST")->next;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->AttributeOr("localId", ""), "2");
    EXPECT_EQ(second->next, nullptr);
    EXPECT_EQ(second->Child("empty")->parent, second);

    // One copy of each name and namespace for the whole document.
    EXPECT_EQ(project.Child("step")->name.data(), second->name.data());
    EXPECT_EQ(project.ns.data(), second->ns.data());
    EXPECT_EQ(project.ns.data(), p.Child("b")->ns.data());
}

TEST(XmlTreeTest, DeepTextWalksNestedElementsAndStopsAtItsOwn)
{
    std::string error;
    R8XmlTree tree =
        CR8XmlReader::Parse("<r><a>1<b>2<c>3</c><d/>4</b>5</a><e>6<f>7</f></e></r>", error);
    ASSERT_TRUE(tree) << error;
    const R8XmlNode& a = *tree->Child("a");
    EXPECT_EQ(a.text, "15");
    EXPECT_EQ(a.DeepText(), "15243");
    EXPECT_EQ(tree->DeepText(), "1524367");
    EXPECT_EQ(tree->Child("e")->DeepText(), "67");
}

// Text pieces of one element (text, CDATA, text after a child) join whether
// they grow in place or are copied, across the storage's block boundaries.
TEST(XmlTreeTest, TextPiecesJoinInPlaceOrByCopyAcrossBlocks)
{
    R8XmlTreeBuilder builder;
    ASSERT_TRUE(builder.Open("root", "urn:x", 1));
    builder.Attribute("a", "1");
    std::string expected;
    std::string piece;
    for (int i = 0; i < 300; ++i)
    {
        piece.assign(static_cast<std::size_t>(1 + (i * 7919) % 20000),
                     static_cast<char>('a' + i % 26));
        builder.Text(piece);
        expected += piece;
        if (i % 3 == 0)
        {
            // A child in between: the next piece cannot grow in place.
            ASSERT_TRUE(builder.Open("child", "urn:x", 2));
            builder.Attribute("n", std::to_string(i));
            builder.Text("inner");
            builder.Close();
        }
    }
    builder.Close();
    EXPECT_FALSE(builder.Open("second", "", 3)) << "a second root element";
    R8XmlTree tree = builder.Finish();
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->text.size(), expected.size());
    EXPECT_TRUE(tree->text == expected);
    EXPECT_EQ(tree->AttributeOr("a", ""), "1");
    int children = 0;
    for (const R8XmlNode* child : tree->children)
    {
        EXPECT_EQ(child->text, "inner");
        EXPECT_EQ(child->AttributeOr("n", ""), std::to_string(children * 3));
        ++children;
    }
    EXPECT_EQ(children, 100);
}

TEST(XmlTreeTest, MalformedDocumentsGiveNoTreeAndNameTheLine)
{
    // Both XML libraries name the line; the reason is each library's own.
    const struct
    {
        const char* xml;
        const char* line;
        const char* libxml2Reason;
    } cases[] = {
        {"", "line 1:", ""},
        {"<a>\n<b></a>", "line 2:", ""},
        {"<a/>\n<b/>", "line 2:", "Extra content"},
        {"<!DOCTYPE a [<!ENTITY e \"x\">]>\n<a>&e;</a>", "line ", "document type declaration"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.xml);
        std::string error;
        R8XmlTree tree = CR8XmlReader::Parse(c.xml, error);
        EXPECT_FALSE(tree);
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << error;
#ifndef _WIN32
        EXPECT_NE(error.find(c.libxml2Reason), std::string::npos) << error;
#endif
    }
}

} // namespace
