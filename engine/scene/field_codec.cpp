/*
 * Moves designer-set field values between component memory and scene-file JSON, copies them
 * between components and prints them as text. Each element type has a Codec specialization, whose
 * static functions make_codec gathers into one ElementCodec table. The public functions find the
 * field's address, go through the elements if it is a list, and call the table the FieldInfo
 * points at. check_field_value has to pass before read_field, because the read functions index and
 * convert the JSON without testing its shape. References are weak handles in memory and object ids
 * in JSON, translated by functions the caller passes in.
 */
#include "engine/scene/field_codec.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/scene/field_json.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"

namespace eng {

using nlohmann::json;

using ObjectById = std::function<Object*(int64_t)>;
using IdOf = std::function<int64_t(const Object*)>;
using Remap = std::function<Entity*(Entity*)>;

// One element type's half of the scene file: the shape check, then read, write, copy and the
// script's print. A codec for each element type below; add_field picks one per field.
struct ElementCodec {
    // Returns an empty string for an acceptable value, else the complaint. Only reference codecs
    // append to `ids`, and only the resource codec looks at `resources`, which may be null.
    std::string (*check)(const json& v, std::vector<int64_t>& ids, const Resources* resources);
    // `p` is the address of one element, never of a whole list; the void pointers here must point
    // at the codec's own element type, as nothing checks it.
    void (*read)(const FieldInfo& f, void* p, const json& v, const ObjectById& by_id);
    json (*write)(void* p, const IdOf& id_of);
    void (*copy)(void* from, void* to, const Remap& remap);
    std::string (*format)(void* p);
};

namespace {

// Both size limits are inclusive. fits_float refuses non-numbers too, so [1, 2, "3"] fails here
// and the readers can index and convert freely.
bool is_number_array(const json& v, size_t min_size, size_t max_size) {
    if (!v.is_array() || v.size() < min_size || v.size() > max_size) return false;
    for (const auto& e : v)
        if (!fits_float(e)) return false;
    return true;
}

// Needs an array that is_number_array has already accepted with at least three elements.
Vec3 to_vec3(const json& v) {
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

std::string format_floats(std::initializer_list<float> values) {
    std::string out = "(";
    for (float v : values) {
        // The opening bracket makes the size 1, so a larger size means a number is already there
        // and a separator is due: (1, 2).
        if (out.size() > 1) out += ", ";
        out += format_float(v);
    }
    return out + ")";
}

// What every element type shares: read as JSON gives it, written as it is, copied by value.
template <class E>
struct PlainCodec {
    // A codec with its own read, write or copy hides the one here by name; nothing is virtual.
    // Bodies of template members are instantiated only when used, so a type such as Vec3 needs no
    // JSON conversion of its own.
    static void read(const FieldInfo&, void* p, const json& v, const ObjectById&) {
        *static_cast<E*>(p) = v.get<E>();
    }
    static json write(void* p, const IdOf&) { return *static_cast<E*>(p); }
    static void copy(void* from, void* to, const Remap&) {
        *static_cast<E*>(to) = *static_cast<E*>(from);
    }
};

// Left undefined, so that asking for a codec of an unsupported element type fails to compile.
template <class E>
struct Codec;

template <>
struct Codec<bool> : PlainCodec<bool> {
    static std::string check(const json& v, std::vector<int64_t>&, const Resources*) {
        return v.is_boolean() ? "" : "expected true or false";
    }
    static std::string format(void* p) { return *static_cast<bool*>(p) ? "true" : "false"; }
};

template <>
struct Codec<int> : PlainCodec<int> {
    static std::string check(const json& v, std::vector<int64_t>&, const Resources*) {
        // True for signed and unsigned JSON integers alike; 3.0 is a floating-point number to the
        // parser and is refused.
        if (!v.is_number_integer()) return "expected an integer";
        // Compared in the signedness it is stored with: 18446744073709551615 read as int64_t would
        // turn into -1 and pass the range test.
        if (v.is_number_unsigned() ? v.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())
                                   : (v.get<int64_t>() < std::numeric_limits<int>::min() ||
                                      v.get<int64_t>() > std::numeric_limits<int>::max()))
            return "integer out of 32-bit range";
        return "";
    }
    static std::string format(void* p) { return std::to_string(*static_cast<int*>(p)); }
};

template <>
struct Codec<float> : PlainCodec<float> {
    static std::string check(const json& v, std::vector<int64_t>&, const Resources*) {
        if (!v.is_number()) return "expected a number";
        // Two messages, since 1e39 is a number and "expected a number" would mislead.
        return fits_float(v) ? "" : "expected a finite number";
    }
    static std::string format(void* p) { return format_float(*static_cast<float*>(p)); }
};

template <>
struct Codec<std::string> : PlainCodec<std::string> {
    static std::string check(const json& v, std::vector<int64_t>&, const Resources*) {
        return v.is_string() ? "" : "expected a string";
    }
    static std::string format(void* p) { return *static_cast<std::string*>(p); }
};

template <>
struct Codec<Vec3> : PlainCodec<Vec3> {
    static std::string check(const json& v, std::vector<int64_t>&, const Resources*) {
        return is_number_array(v, 3, 3) ? "" : "expected [x, y, z]";
    }
    static void read(const FieldInfo&, void* p, const json& v, const ObjectById&) {
        *static_cast<Vec3*>(p) = to_vec3(v);
    }
    // Always three plain numbers, the same shape that check demands, so a written vector can be
    // read again.
    static json write(void* p, const IdOf&) {
        Vec3 v = *static_cast<Vec3*>(p);
        return json::array({v.x, v.y, v.z});
    }
    static std::string format(void* p) {
        Vec3 v = *static_cast<Vec3*>(p);
        return format_floats({v.x, v.y, v.z});
    }
};

template <>
struct Codec<Quat> : PlainCodec<Quat> {
    static std::string check(const json& v, std::vector<int64_t>&, const Resources*) {
        return is_number_array(v, 3, 4) ? "" : "expected Euler angles [x, y, z] or [x, y, z, w]";
    }
    // The length picks the meaning: three numbers are Euler angles, four are quaternion
    // components. The latter are normalized, so hand-edited or rounded numbers still give a unit
    // rotation.
    static void read(const FieldInfo&, void* p, const json& v, const ObjectById&) {
        *static_cast<Quat*>(p) = v.size() == 3 ? Quat::from_euler(to_vec3(v))
                                               : Quat{v[0].get<float>(), v[1].get<float>(),
                                                      v[2].get<float>(), v[3].get<float>()}
                                                     .normalized();
    }
    // Writes the four-number form even if the file gave Euler angles, which avoids a conversion to
    // angles and back on each save.
    static json write(void* p, const IdOf&) {
        Quat q = *static_cast<Quat*>(p);
        return json::array({q.x, q.y, q.z, q.w});
    }
    // Prints three Euler angles, unlike write, so the text has a different form from the saved
    // value.
    static std::string format(void* p) {
        Vec3 e = static_cast<Quat*>(p)->to_euler();
        return format_floats({e.x, e.y, e.z});
    }
};

template <>
struct Codec<Color> : PlainCodec<Color> {
    static std::string check(const json& v, std::vector<int64_t>&, const Resources*) {
        return is_number_array(v, 3, 4) ? "" : "expected [r, g, b] or [r, g, b, a]";
    }
    // A missing alpha means opaque: [1, 0, 0] is stored as (1, 0, 0, 1), and write then saves all
    // four numbers.
    static void read(const FieldInfo&, void* p, const json& v, const ObjectById&) {
        *static_cast<Color*>(p) = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                                   v.size() == 4 ? v[3].get<float>() : 1.0f};
    }
    static json write(void* p, const IdOf&) {
        Color c = *static_cast<Color*>(p);
        return json::array({c.r, c.g, c.b, c.a});
    }
    static std::string format(void* p) {
        Color c = *static_cast<Color*>(p);
        return format_floats({c.r, c.g, c.b, c.a});
    }
};

template <>
struct Codec<ResourceRef> : PlainCodec<ResourceRef> {
    static std::string check(const json& v, std::vector<int64_t>&, const Resources* resources) {
        if (!v.is_string()) return "expected a resource name";
        // An empty name means no resource and is accepted without a lookup. With null `resources`
        // the existence test is skipped and any string passes.
        if (resources && !v.get<std::string>().empty() && !resources->exists(v.get<std::string>()))
            return "no resource named '" + v.get<std::string>() + "'";
        return "";
    }
    static void read(const FieldInfo&, void* p, const json& v, const ObjectById&) {
        static_cast<ResourceRef*>(p)->name = v.get<std::string>();
    }
    static json write(void* p, const IdOf&) { return static_cast<ResourceRef*>(p)->name; }
    static std::string format(void* p) { return static_cast<ResourceRef*>(p)->name; }
};

// Object and component references: an object id in the file, a weak handle in the component.
struct ReferenceCodec {
    static std::string check(const json& v, std::vector<int64_t>& ids, const Resources*) {
        if (v.is_null()) return "";
        // The order matters: indexing a const JSON object by a key it lacks is undefined
        // behaviour, so contains() has to come before v["object"].
        if (!v.is_object() || !v.contains("object") || !v["object"].is_number_integer())
            return "expected null or {\"object\": id}";
        // The id is only collected here, not looked up. Whether such an object exists is for the
        // caller to decide from `ids`.
        ids.push_back(v["object"].get<int64_t>());
        return "";
    }
    // Null is written both for an empty or dead reference and for an object to which id_of gives a
    // negative id.
    static json write_object(const Object* o, const IdOf& id_of) {
        int64_t id = o ? id_of(o) : -1;
        return id < 0 ? json(nullptr) : json{{"object", id}};
    }
    // Outside the copied tree `remap` gives its argument back, so such references are kept.
    static void copy(void* from, void* to, const Remap& remap) {
        // An empty or dead handle resolves to nullptr, and `remap` is called with that too, so it
        // must accept null. The new handle is rebuilt from the returned entity's own slot and
        // generation; a null result clears the destination.
        Entity* target = remap(static_cast<HandleBase*>(from)->resolve());
        *static_cast<HandleBase*>(to) =
            target ? HandleBase{target->world_id(), target->slot(), target->generation()}
                   : HandleBase{};
    }
};

template <>
struct Codec<Handle<Object>> : ReferenceCodec {
    // An id for which by_id returns nullptr leaves an empty handle, as the Handle constructor
    // copies nothing from null.
    static void read(const FieldInfo&, void* p, const json& v, const ObjectById& by_id) {
        auto* h = static_cast<Handle<Object>*>(p);
        *h = v.is_null() ? Handle<Object>() : Handle<Object>(by_id(v["object"].get<int64_t>()));
    }
    static json write(void* p, const IdOf& id_of) {
        return write_object(static_cast<Handle<Object>*>(p)->get(), id_of);
    }
    static std::string format(void* p) {
        Object* o = static_cast<Handle<Object>*>(p)->get();
        return o ? o->name() : "null";
    }
};

// Serves references to every component class with one codec, so the handle is untyped and the
// wanted class comes from the field's ref_type.
template <>
struct Codec<detail::ComponentRefElement> : ReferenceCodec {
    // The downcast is unchecked: the handle must refer to a component. read stores nothing else,
    // and copy keeps to it as long as `remap` turns components into components.
    static Component* target(void* p) {
        return static_cast<Component*>(static_cast<HandleBase*>(p)->resolve());
    }
    // Clears the handle first, so each way out that finds no component leaves an empty reference
    // rather than the old one.
    static void read(const FieldInfo& f, void* p, const json& v, const ObjectById& by_id) {
        auto* h = static_cast<HandleBase*>(p);
        *h = HandleBase{};
        if (v.is_null()) return;
        Object* o = by_id(v["object"].get<int64_t>());
        const ClassInfo* cls = Registry::global().find(f.ref_type);
        // The file names only the object, so the component is searched for on it: the first living
        // one whose class is ref_type or derives from it. The components must therefore exist
        // before references are read.
        if (Component* c = o && cls ? o->get_component(*cls) : nullptr)
            *h = HandleBase{c->world_id(), c->slot(), c->generation()};
    }
    // Saves the id of the object that owns the component; read finds the component again from the
    // field's class.
    static json write(void* p, const IdOf& id_of) {
        Component* c = target(p);
        return write_object(c ? &c->object() : nullptr, id_of);
    }
    static std::string format(void* p) {
        Component* c = target(p);
        return c ? c->object().name() : "null";
    }
};

template <class E>
const ElementCodec* make_codec() {
    // One table per element type, built on first use and kept for the rest of the program, so its
    // address can be held on to. The initializers must stay in the order of ElementCodec's
    // members.
    static const ElementCodec codec{&Codec<E>::check, &Codec<E>::read, &Codec<E>::write,
                                    &Codec<E>::copy, &Codec<E>::format};
    return &codec;
}

}  // namespace

bool fits_float(const json& v) {
    // The type test comes first because get<double>() throws on a non-number. NaN fails the
    // comparison and so is refused along with infinity.
    return v.is_number() && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
}

// An enum field's range is every value it names; a number field's, what its class allows.
std::string check_range(const FieldInfo& f, const json& v) {
    // A missing minimum means no range at all; with one set, the maximum is read unconditionally,
    // so both must be set together. Vectors, strings and references are not JSON numbers and pass.
    if (!f.min || !v.is_number()) return "";
    const double x = v.get<double>();
    if (x >= *f.min && x <= *f.max) return "";
    // With limits 0 and 10 and unit "m", 12.5 gives "out of range: 12.5 is not within 0 to 10, in
    // m".
    return "out of range: " + format_float(float(x)) + " is not within " +
           format_float(float(*f.min)) + " to " + format_float(float(*f.max)) +
           (f.unit.empty() ? "" : ", in " + f.unit);
}

std::string check_checked_element(const FieldInfo& f, const json& v, std::vector<int64_t>& ids,
                                  const Resources* resources) {
    // Shape before range, so a value of the wrong type is reported as such.
    std::string e = f.codec->check(v, ids, resources);
    return e.empty() ? check_range(f, v) : e;
}

std::string check_field_value(const FieldInfo& f, const json& value, std::vector<int64_t>& ids,
                              const Resources* resources) {
    if (!f.is_list) return check_checked_element(f, value, ids, resources);
    if (!value.is_array()) return "expected a list";
    // Stops at the first bad element and names it counting from 0, as in "element 2: expected a
    // number". Ids gathered from earlier elements stay in `ids`.
    for (size_t i = 0; i < value.size(); ++i) {
        std::string e = check_checked_element(f, value[i], ids, resources);
        if (!e.empty()) return "element " + std::to_string(i) + ": " + e;
    }
    return "";
}

void read_field(const FieldInfo& f, Component& c, const json& value,
                const std::function<Object*(int64_t)>& by_id) {
    void* p = f.address(c);
    if (!f.is_list) return f.codec->read(f, p, value, by_id);
    // The list takes the JSON array's length before any element is addressed, so old elements do
    // not linger and [] empties it.
    f.list->resize(p, value.size());
    for (size_t i = 0; i < value.size(); ++i)
        f.codec->read(f, f.list->element(p, i), value[i], by_id);
}

FieldValues pack_field_values(const json& fields) {
    // Written where it can grow, then copied at its size: kept until the build, it has no room
    // to spare, and one allocation beats the growth steps and a shrink.
    thread_local std::vector<std::uint8_t> scratch;
    // Clearing keeps the capacity, so later calls on the same thread seldom allocate while
    // packing.
    scratch.clear();
    json::to_msgpack(fields, scratch);
    return FieldValues{{scratch.begin(), scratch.end()}};
}

json unpack_field_values(const FieldValues& values) {
    // Throws nlohmann's parse error if the bytes are not valid MessagePack.
    return json::from_msgpack(values.msgpack);
}

json write_field(const FieldInfo& f, Component& c,
                 const std::function<int64_t(const Object*)>& id_of) {
    void* p = f.address(c);
    if (!f.is_list) return f.codec->write(p, id_of);
    // Made an array explicitly: a default json is null, and an empty list would then be saved as
    // null, which check_field_value refuses.
    json out = json::array();
    for (size_t i = 0, n = f.list->size(p); i < n; ++i)
        out.push_back(f.codec->write(f.list->element(p, i), id_of));
    return out;
}

// One FieldInfo gives the address in both components, which is why they must be of the same class.
void copy_field(const FieldInfo& f, Component& from, Component& to,
                const std::function<Entity*(Entity*)>& remap) {
    void* src = f.address(from);
    void* dst = f.address(to);
    if (!f.is_list) return f.codec->copy(src, dst, remap);
    size_t n = f.list->size(src);
    // The destination list is grown or cut to the source's length first, so each index below n
    // exists on both sides.
    f.list->resize(dst, n);
    for (size_t i = 0; i < n; ++i)
        f.codec->copy(f.list->element(src, i), f.list->element(dst, i), remap);
}

std::string format_float(float value) {
    if (value == 0.0f) return "0";  // no "-0"
    // Plain decimal always: the widest float (3.4e38) or the smallest (1.4e-45) spelled out
    // with its shortest round-trip digits fits in 128 characters.
    char buf[128];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    // to_chars writes no terminating zero, so the end of the text comes from r.ptr.
    return std::string(buf, r.ptr);
}

// List elements are joined inside square brackets, as in "[1, 2]"; an empty list gives "[]".
std::string format_field(const FieldInfo& f, Component& c) {
    void* p = f.address(c);
    if (!f.is_list) return f.codec->format(p);
    std::string out = "[";
    for (size_t i = 0, n = f.list->size(p); i < n; ++i) {
        if (i) out += ", ";
        out += f.codec->format(f.list->element(p, i));
    }
    return out + "]";
}

namespace detail {
// Codec is private to this .cpp, so other files can link only to the instantiations below. A new
// element type needs both a Codec specialization and a line here.
template <class E>
const ElementCodec* element_codec() {
    return make_codec<E>();
}
template const ElementCodec* element_codec<bool>();
template const ElementCodec* element_codec<int>();
template const ElementCodec* element_codec<float>();
template const ElementCodec* element_codec<std::string>();
template const ElementCodec* element_codec<Vec3>();
template const ElementCodec* element_codec<Quat>();
template const ElementCodec* element_codec<Color>();
template const ElementCodec* element_codec<ResourceRef>();
template const ElementCodec* element_codec<Handle<Object>>();
template const ElementCodec* element_codec<ComponentRefElement>();
}  // namespace detail

}  // namespace eng
