// The runner's own command groups and the reflection helpers they share.
#pragma once

#include <string>
#include <string_view>

#include "app/number_ranges.h"
#include "engine/reflect.h"

namespace curbside {

class Component;
class GameObject;
class RunnerContext;

void registerCoreRunnerCommands();      // launch, restart, time, scene, call, click, slide, set
void registerExpectRunnerCommands();    // expect and its kinds
void registerPhysicsRunnerCommands();   // drive, enter, leave, collide, expect speed
void registerInputRunnerCommands();     // pointer, touches, drag
void registerRotationRunnerCommands();  // expect rotation

/// Whether `expect KIND` is registered.
bool isExpectKind(std::string_view kind);

/// A component field as reflection lists it, by "name" or "name[INDEX]" for lists.
struct FieldLookup {
  bool found = false;
  bool isReference = false;  ///< an object or component field
  Value value;               ///< scalar fields (nothing for a list element past the end)
  bool written = false;      ///< the value to write fitted and is now the field's
  GameObject* object = nullptr;
  Component* component = nullptr;
};
/// Reads the field; with `write`, first writes that value to a number, bool or text field
/// (or list element) when it fits.
FieldLookup lookupField(Component& c, std::string_view field, const Value* write = nullptr);
/// "name" or "name[INDEX]" into its name and index (-1 without one); false when the index is
/// not a number.
bool splitFieldIndex(std::string_view field, std::string_view& name, int& index);

/// A value as text for expectation messages: 5, 0.5, true, "text".
std::string describeValue(const Value& v);
/// A range as script errors name it: "0..86400".
std::string describeRange(NumberRange range);

/// The live component of class `cls` on `o` itself, or null.
Component* ownComponent(GameObject& o, std::string_view cls);
/// The component of class `cls` on `o`, or on the shallowest object below it (level by
/// level, in child order, so a deep part of one child never shadows a nearer one).
Component* componentOn(GameObject& o, std::string_view cls);

/// A component and one of its fields ("name" or "name[INDEX]").
struct FieldTarget {
  Component* component = nullptr;
  std::string field;
};
/// `Class.field` (the active instance of Class) or `REF:Class.field` (the component of Class
/// on that object, see componentOn); a script error when there is none.
FieldTarget resolveFieldTarget(RunnerContext& ctx, const std::string& ref);
/// Whether `set`'s first word names a field rather than a store key: `REF:Class.field`, or
/// `Class.field` when the running game has a component of Class on any object. A quoted
/// key is always a store key.
bool namesField(RunnerContext& ctx, const std::string& key, bool quoted);
/// Writes a number, bool or text field (or list element); a script error when there is no
/// such field or the value does not fit it.
void writeField(RunnerContext& ctx, const std::string& ref, const Value& value);

}  // namespace curbside
