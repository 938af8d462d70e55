/*
 * Keeps the registered component classes, found by C++ type or by name, and turns text arguments
 * into typed ones for their operations. Declarations are queued by defer and run at the first
 * lookup, so a class can be declared before its base is registered. Lookups through find and all
 * empty that queue first; insert then files each class under both its type and its name.
 * parse_args works apart from the registry, from an operation's parameter list alone.
 */
#include "engine/scene/registry.h"

#include <cxxabi.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace eng {

const char* field_kind_name(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Int:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::String:
            return "string";
        case FieldKind::Vec3:
            return "vector";
        case FieldKind::Quat:
            return "rotation";
        case FieldKind::Color:
            return "colour";
        case FieldKind::ObjectRef:
            return "object reference";
        case FieldKind::ComponentRef:
            return "component reference";
        case FieldKind::Resource:
            return "resource";
    }
    // Reached only by a value outside the enumerators, since each case returns.
    return "?";
}

// Searches this class's own list and does not climb to base_, unlike is_a. Returns nullptr for an
// unknown name.
const FieldInfo* ClassInfo::find_field(std::string_view name) const {
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const OperationInfo* ClassInfo::find_operation(std::string_view name) const {
    for (const auto& o : operations_)
        if (o.name == name) return &o;
    return nullptr;
}

// Starts at the class itself, so a class is_a its own name, then follows base_ up to the root.
bool ClassInfo::is_a(std::string_view name) const {
    for (const ClassInfo* c = this; c; c = c->base_)
        if (c->name_ == name) return true;
    return false;
}

// Compares addresses, not names: this relies on there being a single ClassInfo for each class, the
// one the registry owns.
bool ClassInfo::is_a(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base_)
        if (c == &other) return true;
    return false;
}

const std::vector<std::string_view>& known_units() {
    // "1/s": rates of dimensionless things (interpolation factors, curve parameters, damping);
    // "canvas units": the interface's authored pixels, before the canvas scales them.
    static const std::vector<std::string_view> units{
        "m",         "m/s", "s",   "1/s",          "Hz",     "degrees", "degrees/s",
        "radians/s", "kg",  "N s", "canvas units", "pixels", "units/s"};
    return units;
}

// Built on the first call, so static initializers in other files can use it whatever order they
// run in.
Registry& Registry::global() {
    static Registry registry;
    return registry;
}

// The reference stays good for as long as the registry does, as by_type_ owns the ClassInfo and no
// function here removes one.
const ClassInfo& class_of(std::type_index type) {
    if (const ClassInfo* info = Registry::global().find(type)) return *info;
    throw std::logic_error("component class " + Registry::demangle(type.name()) +
                           " is not registered: declare it with MG_COMPONENT");
}

// Only queues the declaration. Nothing is run or checked until a lookup or run_pending asks for
// it.
void Registry::defer(std::type_index type, void (*declare)()) {
    pending_.emplace_back(type, declare);
}

void Registry::resolve_pending() {
    // A declaration may resolve the rest on its own (through its base), so pop before running.
    while (!pending_.empty()) {
        // Copied out before the erase, which destroys the entry. As it is gone before declare()
        // runs, a declaration that throws is not tried again.
        auto [type, declare] = pending_.front();
        pending_.erase(pending_.begin());
        // Uses find_registered because find would start resolve_pending again. The test skips a
        // type that was registered in the meantime.
        if (!find_registered(type)) declare();
    }
}

// Runs one type's declaration ahead of its turn, and does nothing if none is queued. With Derived
// and then Base waiting, Derived's declaration can get Base registered first this way.
void Registry::run_pending(std::type_index type) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->first != type) continue;
        void (*declare)() = it->second;
        pending_.erase(it);
        if (!find_registered(type)) declare();
        // Has to leave the loop: the erase invalidated `it`, and declare() may have changed the
        // queue further.
        return;
    }
}

// Looks only at what is already registered, which makes it usable while declarations are running.
const ClassInfo* Registry::find_registered(std::type_index type) const {
    auto it = by_type_.find(type);
    return it == by_type_.end() ? nullptr : it->second.get();
}

// Not const, as a lookup may run queued declarations, and one of those can throw if its name is
// taken.
const ClassInfo* Registry::find(std::type_index type) {
    resolve_pending();
    return find_registered(type);
}

const ClassInfo* Registry::find(std::string_view name) {
    resolve_pending();
    auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> Registry::all() {
    // Without this, classes still waiting in the queue would be absent from the list.
    resolve_pending();
    std::vector<const ClassInfo*> out;
    for (const auto& [name, info] : by_name_) out.push_back(info);
    return out;
}

const ClassInfo& Registry::insert(std::unique_ptr<ClassInfo> info) {
    // Tested before either map changes, so a refused class leaves no trace. refuse always throws,
    // so the code below runs only with a free name.
    if (auto it = by_name_.find(info->name()); it != by_name_.end())
        refuse(demangle(info->type().name()), info->name(),
               info->name() + " of " + demangle(it->second->type().name()));
    const ClassInfo* raw = info.get();
    by_name_.emplace(info->name(), raw);
    // by_type_ takes ownership while by_name_ just points at the same object; hence the raw
    // pointer and the name entry come before the move.
    by_type_.emplace(info->type(), std::move(info));
    return *raw;
}

void Registry::refuse(const std::string& cpp_type, const std::string& wanted,
                      const std::string& held) {
    throw std::logic_error("component class " + cpp_type + " cannot be registered as " + wanted +
                           ": the name is taken by " + held);
}

std::string Registry::demangle(const char* name) {
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    // On failure the mangled name is used as it is. The text is copied because the buffer comes
    // from malloc and is released next; free accepts null.
    std::string result = status == 0 && out ? out : name;
    std::free(out);
    return result;
}

namespace {

// Writes `out` only on success. Numbers must use up the whole text: "12abc" stops at 'a' and is
// refused, as are "", " 5" and "+5", which from_chars does not take.
bool parse_one(ArgKind kind, const std::string& text, Arg& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    switch (kind) {
        case ArgKind::Bool:
            // Exact, case-sensitive matches: "True" or "yes" is refused.
            if (text == "true" || text == "1") {
                out = true;
                return true;
            }
            if (text == "false" || text == "0") {
                out = false;
                return true;
            }
            return false;
        case ArgKind::Int: {
            int v = 0;
            auto r = std::from_chars(b, e, v);
            // Numbers beyond the range of int are caught here as well, since from_chars reports
            // them in r.ec.
            if (r.ec != std::errc() || r.ptr != e) return false;
            out = v;
            return true;
        }
        case ArgKind::Float: {
            float v = 0;
            auto r = std::from_chars(b, e, v);
            // from_chars reads "inf" and "nan", which no operation is written to take.
            if (r.ec != std::errc() || r.ptr != e || !std::isfinite(v)) return false;
            out = v;
            return true;
        }
        case ArgKind::String:
            out = text;
            return true;
    }
    return false;
}

const char* arg_kind_name(ArgKind k) {
    switch (k) {
        case ArgKind::Bool:
            return "boolean";
        case ArgKind::Int:
            return "integer";
        case ArgKind::Float:
            return "number";
        case ArgKind::String:
            return "text";
    }
    return "?";
}

}  // namespace

// On failure `error` holds the reason and `out` may hold the arguments before the bad one, so use
// `out` only after true. `error` is left untouched on success.
bool parse_args(const OperationInfo& op, std::span<const std::string> texts, std::vector<Arg>& out,
                std::string& error) {
    out.clear();
    if (texts.size() != op.params.size()) {
        error = op.name + " takes " + std::to_string(op.params.size()) + " argument(s), got " +
                std::to_string(texts.size());
        return false;
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        Arg a;
        if (!parse_one(op.params[i], texts[i], a)) {
            // Arguments are counted from 1 in the message: a bad second text "x" for an integer
            // gives "argument 2: 'x' is not a valid integer" after the operation's name.
            error = op.name + " argument " + std::to_string(i + 1) + ": '" + texts[i] +
                    "' is not a valid " + arg_kind_name(op.params[i]);
            return false;
        }
        out.push_back(std::move(a));
    }
    return true;
}

}  // namespace eng
