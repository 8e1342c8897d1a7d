/*
 * Looks up a component's operation by name, running its reflect with a visitor that keeps the
 * match.
 */
#include "engine/reflect.h"

#include "engine/component.h"

namespace curbside {

namespace {
class OperationFinder : public Reflector {
 public:
  explicit OperationFinder(std::string_view name) : name_(name) {}
  bool wantsOperations() const override { return true; }
  void operation(const char* name, int arity, Operation op) override {
    // The first match wins; later ones are ignored.
    if (!found && name_ == name) {
      found = std::move(op);
      foundArity = arity;
    }
  }
  Operation found;
  int foundArity = 0;

 private:
  std::string_view name_;
};
}  // namespace

Operation findOperation(Component& c, std::string_view name, int* arity) {
  OperationFinder finder(name);
  c.reflect(finder);
  // Arity is also 0 when nothing matched, so test the returned operation instead.
  if (arity) *arity = finder.foundArity;
  return std::move(finder.found);
}

}  // namespace curbside
