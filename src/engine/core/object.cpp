#include "engine/core/object.h"

Object::Object() : life(std::make_shared<const Object*>(this)) {}

Object::Object(const Object&) : Object() {}

// Dropping the token is what empties every handle and ends every connection owned by this object.
Object::~Object() = default;
