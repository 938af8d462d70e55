#include "engine/scene/field_codec.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/scene/field_json.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"

namespace eng {

using nlohmann::json;

namespace {

bool is_number_array(const json& v, size_t min_size, size_t max_size) {
    if (!v.is_array() || v.size() < min_size || v.size() > max_size) return false;
    for (const auto& e : v)
        if (!fits_float(e)) return false;
    return true;
}

std::string check_element(const FieldInfo& f, const json& v, std::vector<int64_t>& ids,
                          const Resources* resources) {
    switch (f.kind) {
        case FieldKind::Bool:
            return v.is_boolean() ? "" : "expected true or false";
        case FieldKind::Int: {
            if (!v.is_number_integer()) return "expected an integer";
            if (v.is_number_unsigned()
                    ? v.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())
                    : (v.get<int64_t>() < std::numeric_limits<int>::min() ||
                       v.get<int64_t>() > std::numeric_limits<int>::max()))
                return "integer out of 32-bit range";
            return "";
        }
        case FieldKind::Float:
            if (!v.is_number()) return "expected a number";
            return fits_float(v) ? "" : "expected a finite number";
        case FieldKind::String:
            return v.is_string() ? "" : "expected a string";
        case FieldKind::Vec3:
            return is_number_array(v, 3, 3) ? "" : "expected [x, y, z]";
        case FieldKind::Quat:
            return is_number_array(v, 3, 4) ? ""
                                            : "expected Euler angles [x, y, z] or [x, y, z, w]";
        case FieldKind::Color:
            return is_number_array(v, 3, 4) ? "" : "expected [r, g, b] or [r, g, b, a]";
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            if (v.is_null()) return "";
            if (!v.is_object() || !v.contains("object") || !v["object"].is_number_integer())
                return "expected null or {\"object\": id}";
            ids.push_back(v["object"].get<int64_t>());
            return "";
        case FieldKind::Resource:
            if (!v.is_string()) return "expected a resource name";
            if (resources && !v.get<std::string>().empty() &&
                !resources->exists(v.get<std::string>()))
                return "no resource named '" + v.get<std::string>() + "'";
            return "";
    }
    return "unknown field kind";
}

Vec3 to_vec3(const json& v) {
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

void read_element(const FieldInfo& f, void* p, const json& v,
                  const std::function<Object*(int64_t)>& by_id) {
    switch (f.kind) {
        case FieldKind::Bool:
            *static_cast<bool*>(p) = v.get<bool>();
            break;
        case FieldKind::Int:
            *static_cast<int*>(p) = v.get<int>();
            break;
        case FieldKind::Float:
            *static_cast<float*>(p) = v.get<float>();
            break;
        case FieldKind::String:
            *static_cast<std::string*>(p) = v.get<std::string>();
            break;
        case FieldKind::Vec3:
            *static_cast<Vec3*>(p) = to_vec3(v);
            break;
        case FieldKind::Quat:
            *static_cast<Quat*>(p) = v.size() == 3 ? Quat::from_euler(to_vec3(v))
                                                   : Quat{v[0].get<float>(), v[1].get<float>(),
                                                          v[2].get<float>(), v[3].get<float>()}
                                                         .normalized();
            break;
        case FieldKind::Color:
            *static_cast<Color*>(p) = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                                       v.size() == 4 ? v[3].get<float>() : 1.0f};
            break;
        case FieldKind::ObjectRef: {
            auto* h = static_cast<Handle<Object>*>(p);
            *h = v.is_null() ? Handle<Object>() : Handle<Object>(by_id(v["object"].get<int64_t>()));
            break;
        }
        case FieldKind::ComponentRef: {
            auto* h = static_cast<HandleBase*>(p);
            *h = HandleBase{};
            if (v.is_null()) break;
            Object* o = by_id(v["object"].get<int64_t>());
            const ClassInfo* cls = Registry::global().find(f.ref_type);
            if (Component* c = o && cls ? o->get_component(*cls) : nullptr)
                *h = HandleBase{c->world_id(), c->slot(), c->generation()};
            break;
        }
        case FieldKind::Resource:
            static_cast<ResourceRef*>(p)->name = v.get<std::string>();
            break;
    }
}

json write_element(const FieldInfo& f, void* p,
                   const std::function<int64_t(const Object*)>& id_of) {
    auto ref = [&](Object* o) -> json {
        int64_t id = o ? id_of(o) : -1;
        return id < 0 ? json(nullptr) : json{{"object", id}};
    };
    switch (f.kind) {
        case FieldKind::Bool:
            return *static_cast<bool*>(p);
        case FieldKind::Int:
            return *static_cast<int*>(p);
        case FieldKind::Float:
            return *static_cast<float*>(p);
        case FieldKind::String:
            return *static_cast<std::string*>(p);
        case FieldKind::Vec3: {
            Vec3 v = *static_cast<Vec3*>(p);
            return json::array({v.x, v.y, v.z});
        }
        case FieldKind::Quat: {
            Quat q = *static_cast<Quat*>(p);
            return json::array({q.x, q.y, q.z, q.w});
        }
        case FieldKind::Color: {
            Color c = *static_cast<Color*>(p);
            return json::array({c.r, c.g, c.b, c.a});
        }
        case FieldKind::ObjectRef:
            return ref(static_cast<Handle<Object>*>(p)->get());
        case FieldKind::ComponentRef: {
            auto* c = static_cast<Component*>(static_cast<HandleBase*>(p)->resolve());
            return ref(c ? &c->object() : nullptr);
        }
        case FieldKind::Resource:
            return static_cast<ResourceRef*>(p)->name;
    }
    return nullptr;
}

void copy_element(const FieldInfo& f, void* from, void* to,
                  const std::function<Entity*(Entity*)>& remap) {
    switch (f.kind) {
        case FieldKind::Bool:
            *static_cast<bool*>(to) = *static_cast<bool*>(from);
            break;
        case FieldKind::Int:
            *static_cast<int*>(to) = *static_cast<int*>(from);
            break;
        case FieldKind::Float:
            *static_cast<float*>(to) = *static_cast<float*>(from);
            break;
        case FieldKind::String:
            *static_cast<std::string*>(to) = *static_cast<std::string*>(from);
            break;
        case FieldKind::Vec3:
            *static_cast<Vec3*>(to) = *static_cast<Vec3*>(from);
            break;
        case FieldKind::Quat:
            *static_cast<Quat*>(to) = *static_cast<Quat*>(from);
            break;
        case FieldKind::Color:
            *static_cast<Color*>(to) = *static_cast<Color*>(from);
            break;
        case FieldKind::Resource:
            *static_cast<ResourceRef*>(to) = *static_cast<ResourceRef*>(from);
            break;
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            Entity* target = remap(static_cast<HandleBase*>(from)->resolve());
            *static_cast<HandleBase*>(to) =
                target ? HandleBase{target->world_id(), target->slot(), target->generation()}
                       : HandleBase{};
            break;
        }
    }
}

std::string format_element(const FieldInfo& f, void* p) {
    switch (f.kind) {
        case FieldKind::Bool:
            return *static_cast<bool*>(p) ? "true" : "false";
        case FieldKind::Int:
            return std::to_string(*static_cast<int*>(p));
        case FieldKind::Float:
            return format_float(*static_cast<float*>(p));
        case FieldKind::String:
            return *static_cast<std::string*>(p);
        case FieldKind::Vec3: {
            Vec3 v = *static_cast<Vec3*>(p);
            return "(" + format_float(v.x) + ", " + format_float(v.y) + ", " + format_float(v.z) +
                   ")";
        }
        case FieldKind::Quat: {
            Vec3 e = static_cast<Quat*>(p)->to_euler();
            return "(" + format_float(e.x) + ", " + format_float(e.y) + ", " + format_float(e.z) +
                   ")";
        }
        case FieldKind::Color: {
            Color c = *static_cast<Color*>(p);
            return "(" + format_float(c.r) + ", " + format_float(c.g) + ", " + format_float(c.b) +
                   ", " + format_float(c.a) + ")";
        }
        case FieldKind::ObjectRef: {
            Object* o = static_cast<Handle<Object>*>(p)->get();
            return o ? o->name() : "null";
        }
        case FieldKind::ComponentRef: {
            auto* c = static_cast<Component*>(static_cast<HandleBase*>(p)->resolve());
            return c ? c->object().name() : "null";
        }
        case FieldKind::Resource:
            return static_cast<ResourceRef*>(p)->name;
    }
    return "";
}

}  // namespace

bool fits_float(const json& v) {
    return v.is_number() && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
}

// An enum field's range is every value it names; a number field's, what its class allows.
std::string check_range(const FieldInfo& f, const json& v) {
    if (!f.min || !v.is_number()) return "";
    const double x = v.get<double>();
    if (x >= *f.min && x <= *f.max) return "";
    return "out of range: " + format_float(float(x)) + " is not within " +
           format_float(float(*f.min)) + " to " + format_float(float(*f.max));
}

std::string check_checked_element(const FieldInfo& f, const json& v, std::vector<int64_t>& ids,
                                  const Resources* resources) {
    std::string e = check_element(f, v, ids, resources);
    return e.empty() ? check_range(f, v) : e;
}

std::string check_field_value(const FieldInfo& f, const json& value, std::vector<int64_t>& ids,
                              const Resources* resources) {
    if (!f.is_list) return check_checked_element(f, value, ids, resources);
    if (!value.is_array()) return "expected a list";
    for (size_t i = 0; i < value.size(); ++i) {
        std::string e = check_checked_element(f, value[i], ids, resources);
        if (!e.empty()) return "element " + std::to_string(i) + ": " + e;
    }
    return "";
}

void read_field(const FieldInfo& f, Component& c, const json& value,
                const std::function<Object*(int64_t)>& by_id) {
    void* p = f.address(c);
    if (!f.is_list) return read_element(f, p, value, by_id);
    f.list->resize(p, value.size());
    for (size_t i = 0; i < value.size(); ++i)
        read_element(f, f.list->element(p, i), value[i], by_id);
}

FieldValues pack_field_values(const json& fields) {
    // Written where it can grow, then copied at its size: kept until the build, it has no room
    // to spare, and one allocation beats the growth steps and a shrink.
    thread_local std::vector<std::uint8_t> scratch;
    scratch.clear();
    json::to_msgpack(fields, scratch);
    return FieldValues{{scratch.begin(), scratch.end()}};
}

json unpack_field_values(const FieldValues& values) {
    return json::from_msgpack(values.msgpack);
}

json write_field(const FieldInfo& f, Component& c,
                 const std::function<int64_t(const Object*)>& id_of) {
    void* p = f.address(c);
    if (!f.is_list) return write_element(f, p, id_of);
    json out = json::array();
    for (size_t i = 0, n = f.list->size(p); i < n; ++i)
        out.push_back(write_element(f, f.list->element(p, i), id_of));
    return out;
}

void copy_field(const FieldInfo& f, Component& from, Component& to,
                const std::function<Entity*(Entity*)>& remap) {
    void* src = f.address(from);
    void* dst = f.address(to);
    if (!f.is_list) return copy_element(f, src, dst, remap);
    size_t n = f.list->size(src);
    f.list->resize(dst, n);
    for (size_t i = 0; i < n; ++i)
        copy_element(f, f.list->element(src, i), f.list->element(dst, i), remap);
}

std::string format_float(float value) {
    if (value == 0.0f) return "0";  // no "-0"
    // Plain decimal always: the widest float (3.4e38) or the smallest (1.4e-45) spelled out
    // with its shortest round-trip digits fits in 128 characters.
    char buf[128];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

std::string format_field(const FieldInfo& f, Component& c) {
    void* p = f.address(c);
    if (!f.is_list) return format_element(f, p);
    std::string out = "[";
    for (size_t i = 0, n = f.list->size(p); i < n; ++i) {
        if (i) out += ", ";
        out += format_element(f, f.list->element(p, i));
    }
    return out + "]";
}

}  // namespace eng
