/*
 * Parses XML with expat into a tree of Elements that can be searched, changed and printed again.
 * Expat's callbacks keep the elements still open on a stack: a start tag pushes one, text goes to
 * the top one, and an end tag moves the top one into its parent's children.
 */
#include "xml.h"

#include <expat.h>
#include <fmt/core.h>
#include <memory>
#include <utility>

#include "support.h"

namespace bake {
namespace {

struct Reader {
  XML_Parser parser;
  std::vector<Element> open{1};  // the first stands for the document
};

void OnStart(void* user, const char* tag, const char** attributes) {
  auto& reader = *static_cast<Reader*>(user);
  Element& element = reader.open.emplace_back();
  element.tag = tag;
  // Kept so that a later complaint can point to the element's place in the file.
  element.line = static_cast<int>(XML_GetCurrentLineNumber(reader.parser));
  // Expat passes names and values in turn, ended by a null.
  for (; *attributes; attributes += 2) {
    element.attributes[attributes[0]] = attributes[1];
  }
}

void OnEnd(void* user, const char*) {
  auto& open = static_cast<Reader*>(user)->open;
  Element element = std::move(open.back());
  open.pop_back();
  // Indentation between tags is dropped; text with anything else in it keeps its spaces.
  if (element.text.find_first_not_of(" \t\n") == std::string::npos) element.text.clear();
  open.back().children.push_back(std::move(element));
}

void OnText(void* user, const char* text, int length) {
  // Expat may deliver one run of text in several calls, so this appends.
  static_cast<Reader*>(user)->open.back().text.append(text, length);
}

std::string Escaped(const std::string& text) {
  // The ampersand goes first, or the ones that the other replacements bring in would be escaped
  // again.
  return ReplaceAll(ReplaceAll(ReplaceAll(text, "&", "&amp;"), "<", "&lt;"), "\"", "&quot;");
}

}  // namespace

const std::string& Element::Attribute(std::string_view name) const {
  // Static, so that the returned reference outlives the call.
  static const std::string kAbsent;
  const auto found = attributes.find(name);
  return found == attributes.end() ? kAbsent : found->second;
}

const Element* Element::Find(std::string_view id) const {
  // Depth first in document order, so the first of several equal ids wins.
  if (Id() == id) return this;
  for (const Element& child : children) {
    if (const Element* found = child.Find(id)) return found;
  }
  return nullptr;
}

Element* Element::Find(std::string_view id) {
  // as_const selects the const overload; without it this would call itself for ever.
  return const_cast<Element*>(std::as_const(*this).Find(id));
}

void Element::Visit(const std::function<void(Element&)>& visitor) {
  // Children that the visitor adds to its element are visited too. It must not add or remove the
  // element's siblings, as the parent's loop is running over them.
  visitor(*this);
  for (Element& child : children) {
    child.Visit(visitor);
  }
}

std::string Element::Print() const {
  std::string out = "<" + tag;
  // Attributes come out in the map's name order, whatever their order in the source, and text
  // comes before children.
  for (const auto& [name, value] : attributes) {
    out += " " + name + "=\"" + Escaped(value) + "\"";
  }
  out += ">" + Escaped(text);
  for (const Element& child : children) {
    out += child.Print();
  }
  return out + "</" + tag + ">";
}

Element ParseXml(std::string_view text, const std::string& file) {
  const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate("UTF-8"),
                                                                            XML_ParserFree);
  Reader reader{parser.get()};
  XML_SetUserData(parser.get(), &reader);
  XML_SetElementHandler(parser.get(), OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser.get(), OnText);
  // `true` marks the text as complete, so an element left open is an error.
  if (XML_Parse(parser.get(), text.data(), static_cast<int>(text.size()), true) != XML_STATUS_OK) {
    throw BakeError(fmt::format("{}:{}", file, XML_GetCurrentLineNumber(parser.get())),
                    XML_ErrorString(XML_GetErrorCode(parser.get())));
  }
  // A successful parse means exactly one root, now the only child of the document's entry.
  return std::move(reader.open.front().children.front());
}

}  // namespace bake
