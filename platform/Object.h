// CObject: the base of every serialisable record. A class is known to the
// archive by its runtime-class descriptor: name, schema and a factory that
// builds it with its constructor without arguments.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

class CArchive;
class CObject;

struct CRuntimeClass {
    using Factory = std::unique_ptr<CObject> (*)();

    // Registers the class so that FromName finds it; descriptors are static objects.
    CRuntimeClass(const char* name, uint16_t schema, Factory factory);
    CRuntimeClass(const CRuntimeClass&) = delete;
    CRuntimeClass& operator=(const CRuntimeClass&) = delete;

    std::unique_ptr<CObject> CreateObject() const { return m_factory(); }
    // The registered class of that name, or nullptr.
    static const CRuntimeClass* FromName(std::string_view name);

    const char* m_name;
    uint16_t m_schema;

private:
    Factory m_factory;
    const CRuntimeClass* m_next = nullptr;
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass& GetRuntimeClass() const = 0;
    virtual void Serialize(CArchive& ar) = 0;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// Declares and defines the descriptor of a serialisable class with schema 0.
#define DECLARE_SERIAL(cls)                                                                                            \
public:                                                                                                                \
    static const CRuntimeClass runtimeClass;                                                                           \
    const CRuntimeClass& GetRuntimeClass() const override { return runtimeClass; }

#define IMPLEMENT_SERIAL(cls)                                                                                          \
    const CRuntimeClass cls::runtimeClass(#cls, 0,                                                                     \
                                          []() -> std::unique_ptr<CObject> { return std::make_unique<cls>(); });
