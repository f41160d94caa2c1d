/*
 * Links runtime-class descriptors into a list, newest first, and searches it by name.
 */
#include "platform/Object.h"

namespace {
// Function-local, so the head is ready whichever translation unit's static descriptors are
// constructed first.
const CRuntimeClass*& FirstClass() {
    static const CRuntimeClass* first = nullptr;
    return first;
}
} // namespace

CRuntimeClass::CRuntimeClass(const char* name, uint16_t schema, Factory factory)
    : m_name(name), m_schema(schema), m_factory(factory), m_next(FirstClass()) {
    FirstClass() = this;
}

const CRuntimeClass* CRuntimeClass::FromName(std::string_view name) {
    for (const CRuntimeClass* c = FirstClass(); c; c = c->m_next)
        if (name == c->m_name) return c;
    return nullptr;
}
