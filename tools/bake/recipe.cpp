#include "recipe.h"

#include "support.h"

namespace bake {

std::string Substitute(std::string text, const Variables& variables) {
  // Backwards, so that $shellDark is filled before $shell.
  for (auto variable = variables.rbegin(); variable != variables.rend(); ++variable) {
    text = ReplaceAll(text, "$" + variable->first, variable->second);
  }
  return text;
}

}  // namespace bake
