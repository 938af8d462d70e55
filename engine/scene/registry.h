#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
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
enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec3,
    Quat,
    Color,
    ObjectRef,
    ComponentRef,
    Resource
};
const char* field_kind_name(FieldKind kind);

// The units a field may declare: lengths, times, angles, their rates, masses and forces.
const std::vector<std::string_view>& known_units();

// Reads, writes, copies and prints one element of a field (the value, or one element of a list),
// for one element type: made once where the field is declared, so nothing switches on the kind.
// Defined in field_codec.cpp, the one place that sees the scene file's JSON.
struct ElementCodec;

// Type-erased access to a std::vector<E> field.
struct ListOps {
    size_t (*size)(void* list);
    void (*resize)(void* list, size_t n);
    void* (*element)(void* list, size_t i);
};

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    // Designer fields are what scene files, templates and the editor set; state fields are the
    // component's own per-frame bookkeeping, readable by scripts and copied with templates but
    // never written to a scene file.
    bool designer = true;
    // Int and Float fields (and enum fields, stored as Int): the values a scene file may hold,
    // inclusive. Enum fields always carry one, so an out-of-range number never becomes an enum.
    std::optional<double> min, max;
    // The unit of a number or vector field, one of known_units() ("m/s", "s", "degrees"); empty
    // when it is a plain count or has none. Error messages and the editor show it.
    std::string unit;
    bool is_enum = false;
    bool is_list = false;
    const ElementCodec* codec = nullptr;       // the element type's read, write, copy and print
    const ListOps* list = nullptr;             // set when is_list
    std::type_index ref_type = typeid(void);   // ComponentRef: the referenced component type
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
    // Marked to run in the editor while the game is not playing: in a world in edit mode only
    // these classes get lifecycle moments. Not inherited: each class marks itself.
    bool runs_in_editor() const { return runs_in_editor_; }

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
    bool runs_in_editor_ = false;
};

namespace detail {

template <class M>
struct FieldTraits;
#define MG_FIELD_TRAIT(TYPE, KIND)                         \
    template <>                                            \
    struct FieldTraits<TYPE> {                             \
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

// Every Handle<T> of a component shares one element codec (HandleBase's layout).
struct ComponentRefElement;
// Instantiated in field_codec.cpp for the element type of each FieldKind, and only there.
template <class E>
const ElementCodec* element_codec();

// The codec of an element of C++ type E: enums are stored as int, component handles alike.
template <class E>
const ElementCodec* codec_of() {
    if constexpr (std::is_enum_v<E>)
        return element_codec<int>();
    else if constexpr (FieldTraits<E>::kind == FieldKind::ComponentRef)
        return element_codec<ComponentRefElement>();
    else
        return element_codec<E>();
}

// What MG_F hands the builder: the member's name and a function that gives the member pointer
// for the class being described, so MG_F needs neither the class's name nor the builder's.
template <class Get, class T>
concept MemberOf = requires(Get get) {
    get(static_cast<T*>(nullptr));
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
    if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>)
        return ArgKind::Float;
    else {
        static_assert(std::is_same_v<D, std::string>,
                      "operation arguments are bool, int, float or std::string");
        return ArgKind::String;
    }
}

template <class A>
decltype(auto) arg_value(const Arg& a) {
    return std::get<std::decay_t<A>>(a);
}

}  // namespace detail

// Declares a component class's fields and operations; used from the class's static
// `describe(ClassBuilder<T>& c)`, the one place that lists them. Write each member once with
// MG_F: `c.field(MG_F(Speed)).unit("m/s").range(0, 20).state(MG_F(New_Pos)).op(MG_F(Go));`
//
// A name is declared once in a class and its bases: a second field or operation of one name
// (or a field and an operation sharing one) is refused, since a scene value or a call by name
// would reach only one of them. A derived class that means to replace an inherited operation
// says so with replace_op, which is refused where there is nothing to replace.
template <class T>
class ClassBuilder {
public:
    using Class = T;
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // A designer-set field.
    template <class M>
    ClassBuilder& field(std::string name, M T::*member) {
        add_field(std::move(name), member, true);
        return *this;
    }
    template <detail::MemberOf<T> Get>
    ClassBuilder& field(std::string name, Get get) {
        return field(std::move(name), get(static_cast<T*>(nullptr)));
    }
    // Runtime state: readable by scripts and copied with templates, never saved in a scene.
    template <class M>
    ClassBuilder& state(std::string name, M T::*member) {
        add_field(std::move(name), member, false);
        return *this;
    }
    template <detail::MemberOf<T> Get>
    ClassBuilder& state(std::string name, Get get) {
        return state(std::move(name), get(static_cast<T*>(nullptr)));
    }
    // Applies to the field declared last: the inclusive range a scene file may give it.
    ClassBuilder& range(double min, double max) {
        FieldInfo& f = last_field("range");
        if (f.kind != FieldKind::Int && f.kind != FieldKind::Float)
            fail("range on " + f.name + ", which is not a number");
        f.min = min;
        f.max = max;
        return *this;
    }
    // The class also runs in the editor while the game is not playing (see World::set_edit_mode).
    ClassBuilder& runs_in_editor() {
        info_.runs_in_editor_ = true;
        return *this;
    }
    // Applies to the field declared last: one of known_units(), on a number or vector field.
    ClassBuilder& unit(std::string unit) {
        FieldInfo& f = last_field("unit");
        if (f.kind != FieldKind::Int && f.kind != FieldKind::Float && f.kind != FieldKind::Vec3)
            fail("unit on " + f.name + ", which is not a number or a vector");
        if (!is_known_unit(unit)) fail("unit '" + unit + "' on " + f.name + " is not known");
        f.unit = std::move(unit);
        return *this;
    }

    template <class R, class... A>
    ClassBuilder& op(std::string name, R (T::*fn)(A...)) {
        check_new_name(name, "operation");
        info_.operations_.push_back(make_op(std::move(name), fn));
        return *this;
    }
    template <detail::MemberOf<T> Get>
    ClassBuilder& op(std::string name, Get get) {
        return op(std::move(name), get(static_cast<T*>(nullptr)));
    }
    // An operation that takes the place of the inherited one of its name: calls by name on this
    // class reach it, and the base's table keeps its own.
    template <class R, class... A>
    ClassBuilder& replace_op(std::string name, R (T::*fn)(A...)) {
        for (size_t i = 0; i < inherited_operations_; ++i) {
            if (info_.operations_[i].name != name) continue;
            info_.operations_[i] = make_op(std::move(name), fn);
            return *this;
        }
        fail("operation " + name + " replaces no inherited operation");
    }
    template <detail::MemberOf<T> Get>
    ClassBuilder& replace_op(std::string name, Get get) {
        return replace_op(std::move(name), get(static_cast<T*>(nullptr)));
    }

private:
    friend class Registry;

    template <class R, class... A>
    static OperationInfo make_op(std::string name, R (T::*fn)(A...)) {
        OperationInfo o;
        o.name = std::move(name);
        o.params = {detail::arg_kind<A>()...};
        o.call = [fn](Component& c, std::span<const Arg> args) {
            call_with(static_cast<T&>(c), fn, args, std::index_sequence_for<A...>{});
        };
        return o;
    }
    // Refuses `name` when this class or a base already uses it for a field or an operation.
    void check_new_name(const std::string& name, const char* what) const {
        std::string held;
        bool inherited = false;
        for (size_t i = 0; i < info_.fields_.size(); ++i)
            if (info_.fields_[i].name == name) held = "a field", inherited = i < inherited_fields_;
        for (size_t i = 0; i < info_.operations_.size(); ++i)
            if (info_.operations_[i].name == name)
                held = "an operation", inherited = i < inherited_operations_;
        if (held.empty()) return;
        const std::string declared = std::string(what) + " " + name + ": ";
        if (!inherited) fail(declared + "the class already has " + held + " of that name");
        const bool replaceable = held == "an operation" && std::string_view(what) == "operation";
        fail(declared + "its base " + info_.base_->name() + " already has " + held +
             " of that name" + (replaceable ? " (replace_op replaces it)" : ""));
    }
    static bool is_known_unit(std::string_view unit) {
        for (std::string_view u : known_units())
            if (u == unit) return true;
        return false;
    }

    template <class M>
    void add_field(std::string name, M T::*member, bool designer) {
        check_new_name(name, "field");
        FieldInfo f;
        f.name = std::move(name);
        f.designer = designer;
        if constexpr (detail::IsVector<M>::value) {
            using E = typename detail::IsVector<M>::Element;
            static_assert(!std::is_same_v<E, bool>, "use std::vector<int> for lists of flags");
            f.kind = detail::field_kind<E>();
            f.is_list = true;
            f.list = detail::list_ops<E>();
            f.codec = detail::codec_of<E>();
            f.is_enum = std::is_enum_v<E>;
            if constexpr (detail::field_kind<E>() == FieldKind::ComponentRef)
                f.ref_type = typeid(typename detail::FieldTraits<E>::Referenced);
        } else {
            f.kind = detail::field_kind<M>();
            f.codec = detail::codec_of<M>();
            f.is_enum = std::is_enum_v<M>;
            if constexpr (detail::field_kind<M>() == FieldKind::ComponentRef)
                f.ref_type = typeid(typename detail::FieldTraits<M>::Referenced);
        }
        f.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        info_.fields_.push_back(std::move(f));
    }
    FieldInfo& last_field(const char* what) {
        if (info_.fields_.size() == inherited_fields_)
            fail(std::string(what) + " before any field");
        return info_.fields_.back();
    }
    [[noreturn]] void fail(const std::string& what) const {
        throw std::logic_error("component class " + info_.name() + ": " + what);
    }
    // Called once describe has run: every enum field of this class must say which values exist.
    void finish() const {
        for (size_t i = inherited_fields_; i < info_.fields_.size(); ++i) {
            const FieldInfo& f = info_.fields_[i];
            if (f.is_enum && !f.min) fail("enum field " + f.name + " needs .range(first, last)");
        }
    }

    // `args` goes unused for operations without parameters (a warning in every such class).
    template <class R, class... A, size_t... I>
    static void call_with(T& self, R (T::*fn)(A...), [[maybe_unused]] std::span<const Arg> args,
                          std::index_sequence<I...>) {
        (self.*fn)(detail::arg_value<A>(args[I])...);
    }
    ClassInfo& info_;
    size_t inherited_fields_ = 0;
    size_t inherited_operations_ = 0;
};

// Class-wide table of every component class, filled from the MG_COMPONENT declarations before
// main runs and read-only once anything has looked a class up. Only declared classes exist: a
// scene file, an add_component<T>() or a by-name call naming anything else is an error.
class Registry {
public:
    static Registry& global();

    // Registers T under `name`, inheriting the fields and operations of its registered Base.
    // Registering T again under the same name is a no-op; under another name, or under a name
    // another class holds, throws std::logic_error (a programming error, found at start-up).
    template <class T, class Base = void>
    const ClassInfo& add(std::string name) {
        if (const ClassInfo* existing = find_registered(typeid(T))) {
            if (existing->name() != name)
                refuse(demangle(typeid(T).name()), name, existing->name());
            return *existing;
        }
        auto info = std::make_unique<ClassInfo>(std::move(name), typeid(T));
        ClassBuilder<T> builder(*info);
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>, "the registered base must be a base class");
            run_pending(typeid(Base));  // a base declared in a file not yet read
            const ClassInfo& base = get<Base>();
            info->base_ = &base;
            info->fields_ = base.fields_;
            info->operations_ = base.operations_;
            builder.inherited_fields_ = info->fields_.size();
            builder.inherited_operations_ = info->operations_.size();
        }
        if constexpr (!std::is_abstract_v<T>) info->factory_ = [] { return std::make_unique<T>(); };
        if constexpr (requires { T::describe(builder); }) T::describe(builder);
        builder.finish();
        return insert(std::move(info));
    }

    // T's registration; throws std::logic_error when T was never declared.
    template <class T>
    const ClassInfo& get() {
        resolve_pending();
        if (const ClassInfo* info = find_registered(typeid(T))) return *info;
        throw std::logic_error("component class " + demangle(typeid(T).name()) +
                               " is not registered: declare it with MG_COMPONENT");
    }

    const ClassInfo* find(std::type_index type);
    const ClassInfo* find(std::string_view name);
    std::vector<const ClassInfo*> all();

    // Queues a declaration made during static initialisation; it runs on the first lookup, so
    // declarations in different files may come in any order (a base is resolved on demand).
    void defer(std::type_index type, void (*declare)());

private:
    const ClassInfo* find_registered(std::type_index type) const;
    void resolve_pending();
    void run_pending(std::type_index type);
    const ClassInfo& insert(std::unique_ptr<ClassInfo> info);
    [[noreturn]] static void refuse(const std::string& cpp_type, const std::string& wanted,
                                    const std::string& held);

public:
    static std::string demangle(const char* name);

private:
    std::unordered_map<std::type_index, std::unique_ptr<ClassInfo>> by_type_;
    std::unordered_map<std::string, const ClassInfo*> by_name_;
    std::vector<std::pair<std::type_index, void (*)()>> pending_;
};

namespace detail {
template <class T, class Base>
struct Declaration {
    explicit Declaration(const char* name) {
        name_ = name;
        Registry::global().defer(typeid(T), [] { Registry::global().add<T, Base>(name_); });
    }
    static inline const char* name_ = nullptr;
};
}  // namespace detail

// Converts textual arguments (the script's, or a scene binding's) to the kinds an operation
// takes. Returns false with `error` set when the count or a value does not fit.
bool parse_args(const OperationInfo& op, std::span<const std::string> texts, std::vector<Arg>& out,
                std::string& error);

}  // namespace eng

// Declares the component class T (named as in scene files: the C++ name, written once) and opens
// the body of its `describe`, where the builder is `c`. Use it in T's .cpp, inside T's namespace.
#define MG_COMPONENT(T) MG_COMPONENT_OF(T, void)
// The same for a class that inherits the fields and operations of its registered base B.
#define MG_COMPONENT_OF(T, B)                                             \
    static const ::eng::detail::Declaration<T, B> mg_declaration_##T{#T}; \
    void T::describe([[maybe_unused]] ::eng::ClassBuilder<T>& c)
// Declares T whose describe comes from a base template (or which has none).
#define MG_DECLARE(T)                                                     \
    static const ::eng::detail::Declaration<T, void> mg_declaration_##T { \
#T                                                                \
    }

// One member, named once: the field's or operation's name is the member's own. The builder asks
// for the member of the class it describes, so MG_F works whatever the builder is called.
#define MG_F(member) \
#member, [](auto* mg_class) { return &std::remove_pointer_t<decltype(mg_class)>::member; }
