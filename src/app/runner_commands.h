// The runner's own command groups and the reflection helpers they share.
#pragma once

#include <string>
#include <string_view>

#include "app/number_ranges.h"
#include "platform/reflect.h"

namespace curbside {

class Component;
class GameObject;

void registerCoreRunnerCommands();     // launch, restart, time, scene, call, click, slide, set
void registerExpectRunnerCommands();   // expect and its kinds
void registerPhysicsRunnerCommands();  // drive, enter, leave, collide, expect speed
void registerInputRunnerCommands();    // pointer, touches, drag

/// Whether `expect KIND` is registered.
bool isExpectKind(std::string_view kind);

/// A component field as reflection lists it, by "name" or "name[INDEX]" for lists.
struct FieldLookup {
  bool found = false;
  bool isReference = false;  ///< an object or component field
  Value value;               ///< scalar fields
  GameObject* object = nullptr;
  Component* component = nullptr;
};
FieldLookup lookupField(Component& c, std::string_view field);

/// A value as text for expectation messages: 5, 0.5, true, "text".
std::string describeValue(const Value& v);
/// A range as script errors name it: "0..86400".
std::string describeRange(NumberRange range);

}  // namespace curbside
