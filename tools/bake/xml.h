// The little of XML that editing a drawing takes: a tree of elements that can be copied and printed.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

struct Element {
  std::string tag{};
  std::map<std::string, std::string, std::less<>> attributes{};
  std::vector<Element> children{};
  std::string text{};
  int line = 0;

  // Empty when absent.
  const std::string& Attribute(std::string_view name) const;
  const std::string& Id() const { return Attribute("id"); }
  Element* Find(std::string_view id);
  const Element* Find(std::string_view id) const;
  // Parents before their children.
  void Visit(const std::function<void(Element&)>& visitor);
  std::string Print() const;
};

Element ParseXml(std::string_view text, const std::string& file);

}  // namespace bake
