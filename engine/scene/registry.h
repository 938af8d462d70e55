#pragma once
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/scene/component.h"
#include "engine/scene/field_types.h"
#include "engine/scene/handle.h"

namespace eng {

class Component;
class Object;

// The kinds of designer-set field a scene file, the editor and the automation script can set.
enum class FieldKind { Bool, Int, Float, String, Vec3, Quat, Color, ObjectRef, ComponentRef, Resource };
const char* field_kind_name(FieldKind kind);

// Type-erased access to a std::vector<E> field.
struct ListOps {
    size_t (*size)(void* list);
    void (*resize)(void* list, size_t n);
    void* (*element)(void* list, size_t i);
};

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool is_list = false;
    const ListOps* list = nullptr;          // set when is_list
    std::type_index ref_type = typeid(void);  // ComponentRef: the referenced component type
    std::function<void*(Component&)> address;  // the member (or the vector, for lists)
};

// Arguments of operations called by name (delayed calls, interface bindings, the script).
using Arg = std::variant<bool, int, float, std::string>;
enum class ArgKind { Bool, Int, Float, String };

struct OperationInfo {
    std::string name;
    std::vector<ArgKind> params;
    std::function<void(Component&, std::span<const Arg>)> call;  // args already match params
};

class ClassInfo {
public:
    ClassInfo(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    const ClassInfo* base() const { return base_; }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<OperationInfo>& operations() const { return operations_; }

    const FieldInfo* find_field(std::string_view name) const;
    const OperationInfo* find_operation(std::string_view name) const;
    // True when this class is `name` or derives from it.
    bool is_a(std::string_view name) const;
    bool is_a(const ClassInfo& other) const;
    std::unique_ptr<Component> create() const { return factory_ ? factory_() : nullptr; }
    bool creatable() const { return static_cast<bool>(factory_); }

private:
    template <class T>
    friend class ClassBuilder;
    friend class Registry;
    std::string name_;
    std::type_index type_;
    const ClassInfo* base_ = nullptr;
    std::function<std::unique_ptr<Component>()> factory_;
    std::vector<FieldInfo> fields_;
    std::vector<OperationInfo> operations_;
};

namespace detail {

template <class M>
struct FieldTraits;
#define MG_FIELD_TRAIT(TYPE, KIND) \
    template <>                    \
    struct FieldTraits<TYPE> {     \
        static constexpr FieldKind kind = FieldKind::KIND; \
    };
MG_FIELD_TRAIT(bool, Bool)
MG_FIELD_TRAIT(int, Int)
MG_FIELD_TRAIT(float, Float)
MG_FIELD_TRAIT(std::string, String)
MG_FIELD_TRAIT(Vec3, Vec3)
MG_FIELD_TRAIT(Quat, Quat)
MG_FIELD_TRAIT(Color, Color)
MG_FIELD_TRAIT(ResourceRef, Resource)
MG_FIELD_TRAIT(Handle<Object>, ObjectRef)
#undef MG_FIELD_TRAIT
template <class T>
struct FieldTraits<Handle<T>> {
    static constexpr FieldKind kind = FieldKind::ComponentRef;
    using Referenced = T;
};

template <class M>
constexpr FieldKind field_kind() {
    if constexpr (std::is_enum_v<M>) {
        static_assert(sizeof(M) == sizeof(int), "enum fields are stored as 32-bit integers");
        return FieldKind::Int;
    } else {
        return FieldTraits<M>::kind;
    }
}

template <class E>
const ListOps* list_ops() {
    static const ListOps ops{
        [](void* l) { return static_cast<std::vector<E>*>(l)->size(); },
        [](void* l, size_t n) { static_cast<std::vector<E>*>(l)->resize(n); },
        [](void* l, size_t i) -> void* { return &(*static_cast<std::vector<E>*>(l))[i]; },
    };
    return &ops;
}

template <class M>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {
    using Element = E;
};

template <class A>
constexpr ArgKind arg_kind() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
    else {
        static_assert(std::is_same_v<D, std::string>, "operation arguments are bool, int, float or std::string");
        return ArgKind::String;
    }
}

template <class A>
decltype(auto) arg_value(const Arg& a) {
    return std::get<std::decay_t<A>>(a);
}

}  // namespace detail

// Declares a component class's fields and operations; used from the class's static
// `describe(ClassBuilder<T>&)`, the one place that lists them.
template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class M>
    ClassBuilder& field(std::string name, M T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        if constexpr (detail::IsVector<M>::value) {
            using E = typename detail::IsVector<M>::Element;
            static_assert(!std::is_same_v<E, bool>, "use std::vector<int> for lists of flags");
            f.kind = detail::field_kind<E>();
            f.is_list = true;
            f.list = detail::list_ops<E>();
            if constexpr (detail::field_kind<E>() == FieldKind::ComponentRef)
                f.ref_type = typeid(typename detail::FieldTraits<E>::Referenced);
        } else {
            f.kind = detail::field_kind<M>();
            if constexpr (detail::field_kind<M>() == FieldKind::ComponentRef)
                f.ref_type = typeid(typename detail::FieldTraits<M>::Referenced);
        }
        f.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        info_.fields_.push_back(std::move(f));
        return *this;
    }

    template <class R, class... A>
    ClassBuilder& op(std::string name, R (T::*fn)(A...)) {
        OperationInfo o;
        o.name = std::move(name);
        o.params = {detail::arg_kind<A>()...};
        o.call = [fn](Component& c, std::span<const Arg> args) {
            call_with(static_cast<T&>(c), fn, args, std::index_sequence_for<A...>{});
        };
        info_.operations_.push_back(std::move(o));
        return *this;
    }

private:
    // `args` goes unused for operations without parameters (a warning in every such class).
    template <class R, class... A, size_t... I>
    static void call_with(T& self, R (T::*fn)(A...), [[maybe_unused]] std::span<const Arg> args,
                          std::index_sequence<I...>) {
        (self.*fn)(detail::arg_value<A>(args[I])...);
    }
    ClassInfo& info_;
};

// Class-wide table of every component class: filled once at start-up, read-only afterwards.
class Registry {
public:
    static Registry& global();

    // Registers T under `name` (idempotent). T must be default-constructible unless abstract.
    // Base is T's registered parent, whose fields and operations T inherits.
    template <class T, class Base = void>
    const ClassInfo& add(std::string name) {
        if (auto* existing = find(typeid(T))) return *existing;
        auto info = std::make_unique<ClassInfo>(std::move(name), typeid(T));
        if constexpr (!std::is_void_v<Base>) {
            const ClassInfo& base = get<Base>();
            info->base_ = &base;
            info->fields_ = base.fields_;
            info->operations_ = base.operations_;
        }
        if constexpr (!std::is_abstract_v<T>) info->factory_ = [] { return std::make_unique<T>(); };
        ClassBuilder<T> builder(*info);
        if constexpr (requires { T::describe(builder); }) T::describe(builder);
        return insert(std::move(info));
    }

    // The registration of T; types never registered get a bare entry named after the C++ type,
    // so code- and test-only components work without ceremony.
    template <class T>
    const ClassInfo& get() {
        if (auto* info = find(typeid(T))) return *info;
        return add<T>(demangle(typeid(T).name()));
    }

    const ClassInfo* find(std::type_index type) const;
    const ClassInfo* find(std::string_view name) const;
    std::vector<const ClassInfo*> all() const;

private:
    const ClassInfo& insert(std::unique_ptr<ClassInfo> info);
    static std::string demangle(const char* name);
    std::unordered_map<std::type_index, std::unique_ptr<ClassInfo>> by_type_;
    std::unordered_map<std::string, const ClassInfo*> by_name_;
};

// Converts textual arguments (the script's, or a scene binding's) to the kinds an operation
// takes. Returns false with `error` set when the count or a value does not fit.
bool parse_args(const OperationInfo& op, std::span<const std::string> texts, std::vector<Arg>& out,
                std::string& error);

}  // namespace eng
