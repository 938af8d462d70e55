#include "engine/scene/registry.h"

#include <cxxabi.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace eng {

const char* field_kind_name(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool: return "bool";
        case FieldKind::Int: return "int";
        case FieldKind::Float: return "float";
        case FieldKind::String: return "string";
        case FieldKind::Vec3: return "vector";
        case FieldKind::Quat: return "rotation";
        case FieldKind::Color: return "colour";
        case FieldKind::ObjectRef: return "object reference";
        case FieldKind::ComponentRef: return "component reference";
        case FieldKind::Resource: return "resource";
    }
    return "?";
}

const FieldInfo* ClassInfo::find_field(std::string_view name) const {
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const OperationInfo* ClassInfo::find_operation(std::string_view name) const {
    // Searched from the back so a class's own operation hides an inherited one of that name.
    for (auto it = operations_.rbegin(); it != operations_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

bool ClassInfo::is_a(std::string_view name) const {
    for (const ClassInfo* c = this; c; c = c->base_)
        if (c->name_ == name) return true;
    return false;
}

bool ClassInfo::is_a(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base_)
        if (c == &other) return true;
    return false;
}

Registry& Registry::global() {
    static Registry registry;
    return registry;
}

const ClassInfo* Registry::find(std::type_index type) const {
    auto it = by_type_.find(type);
    return it == by_type_.end() ? nullptr : it->second.get();
}

const ClassInfo* Registry::find(std::string_view name) const {
    auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> Registry::all() const {
    std::vector<const ClassInfo*> out;
    for (const auto& [name, info] : by_name_) out.push_back(info);
    return out;
}

const ClassInfo& Registry::insert(std::unique_ptr<ClassInfo> info) {
    const ClassInfo* raw = info.get();
    by_name_.emplace(info->name(), raw);
    by_type_.emplace(info->type(), std::move(info));
    return *raw;
}

std::string Registry::demangle(const char* name) {
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && out ? out : name;
    std::free(out);
    return result;
}

namespace {

bool parse_one(ArgKind kind, const std::string& text, Arg& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    switch (kind) {
        case ArgKind::Bool:
            if (text == "true" || text == "1") { out = true; return true; }
            if (text == "false" || text == "0") { out = false; return true; }
            return false;
        case ArgKind::Int: {
            int v = 0;
            auto r = std::from_chars(b, e, v);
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
        case ArgKind::String: out = text; return true;
    }
    return false;
}

const char* arg_kind_name(ArgKind k) {
    switch (k) {
        case ArgKind::Bool: return "boolean";
        case ArgKind::Int: return "integer";
        case ArgKind::Float: return "number";
        case ArgKind::String: return "text";
    }
    return "?";
}

}  // namespace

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
            error = op.name + " argument " + std::to_string(i + 1) + ": '" + texts[i] + "' is not a valid " +
                    arg_kind_name(op.params[i]);
            return false;
        }
        out.push_back(std::move(a));
    }
    return true;
}

}  // namespace eng
