/*
 * Carries the edits of a scene into the text of its file, so that the parts nobody touched keep
 * their bytes. It takes three texts: the file's own, the scene as written out after loading, and
 * the scene as written out now. SpanReader records where each value of the file lies, and Patcher
 * walks that tree beside the two parsed scenes, copying what is equal and writing anew what
 * differs. When the file cannot be read this way, or the result does not parse, the edited text is
 * returned as it is.
 */
#include "engine/editor/stable_scene_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>
#include <vector>

namespace eng {

namespace {

using json = nlohmann::json;

// A value of the original text with where it lies, so untouched parts are copied byte for byte.
struct Node {
    enum class Kind { Scalar, Object, Array } kind = Kind::Scalar;
    size_t begin = 0, end = 0;  // [begin, end) in the text
    struct Member {
        std::string key;
        size_t key_begin = 0;
        // Points into the reader's deque, so a node tree is valid only as long as its SpanReader.
        Node* value = nullptr;
    };
    std::vector<Member> members;
    std::vector<Node*> items;
};

// A small reader that keeps positions; the text was already read once by the scene loader, so
// anything odd here only means the original is not used.
class SpanReader {
public:
    // Keeps a reference, so the text must outlive the reader.
    explicit SpanReader(const std::string& text) : t_(text) {}

    // Stops after the first value and the blanks behind it. Anything further is not an error here;
    // the caller finds it by comparing pos() with the length of the text.
    Node* read_root() {
        Node* n = value(0);
        skip();
        return n && ok_ ? n : nullptr;
    }
    size_t pos() const { return p_; }

private:
    void skip() {
        while (p_ < t_.size() &&
               (t_[p_] == ' ' || t_[p_] == '\n' || t_[p_] == '\r' || t_[p_] == '\t'))
            ++p_;
    }
    bool string_end() {
        // Expects p_ on the opening quote and leaves it just past the closing one. A backslash
        // skips two characters, so the escaped quote in "a\"b" does not end the string.
        ++p_;  // the opening quote
        while (p_ < t_.size() && t_[p_] != '"') p_ += t_[p_] == '\\' ? 2 : 1;
        if (p_ >= t_.size()) return ok_ = false;
        ++p_;
        return true;
    }
    Node* value(int depth) {
        skip();
        // The depth limit bounds the recursion; a deeper text counts as unreadable.
        if (p_ >= t_.size() || depth > 512) {
            ok_ = false;
            return nullptr;
        }
        nodes_.emplace_back();
        // The pointer stays good while the children below add more nodes, since a deque does not
        // move its elements when it grows at the end. A vector would break this.
        Node* n = &nodes_.back();
        n->begin = p_;
        const char c = t_[p_];
        if (c == '{' || c == '[') {
            n->kind = c == '{' ? Node::Kind::Object : Node::Kind::Array;
            const char close = c == '{' ? '}' : ']';
            ++p_;
            skip();
            if (p_ < t_.size() && t_[p_] == close) {
                n->end = ++p_;
                return n;
            }
            while (ok_) {
                skip();
                if (n->kind == Node::Kind::Object) {
                    if (p_ >= t_.size() || t_[p_] != '"') return fail();
                    const size_t k = p_;
                    if (!string_end()) return nullptr;
                    // The key is decoded so that it compares equal to the parsed scenes' keys even
                    // when the file spells it with escapes. The file's spelling is still copied
                    // from the text through key_begin.
                    json key = json::parse(t_.substr(k, p_ - k), nullptr, false);
                    if (!key.is_string()) return fail();
                    skip();
                    if (p_ >= t_.size() || t_[p_] != ':') return fail();
                    ++p_;
                    Node* v = value(depth + 1);
                    if (!v) return nullptr;
                    n->members.push_back({key.get<std::string>(), k, v});
                } else {
                    Node* v = value(depth + 1);
                    if (!v) return nullptr;
                    n->items.push_back(v);
                }
                skip();
                if (p_ < t_.size() && t_[p_] == ',') {
                    ++p_;
                    continue;
                }
                if (p_ < t_.size() && t_[p_] == close) {
                    n->end = ++p_;
                    return n;
                }
                return fail();
            }
            return nullptr;
        }
        if (c == '"') {
            if (!string_end()) return nullptr;
        } else {
            // Numbers, true, false and null run up to the next delimiter without a check of their
            // spelling.
            while (p_ < t_.size() && t_[p_] != ',' && t_[p_] != '}' && t_[p_] != ']' &&
                   t_[p_] != ' ' && t_[p_] != '\n' && t_[p_] != '\r' && t_[p_] != '\t')
                ++p_;
        }
        n->end = p_;
        return n;
    }
    Node* fail() {
        ok_ = false;
        return nullptr;
    }

    const std::string& t_;
    size_t p_ = 0;
    bool ok_ = true;
    std::deque<Node> nodes_;

public:
    // Kept alive with the reader.
    const std::deque<Node>& nodes() const { return nodes_; }
};

// Where the scene generators put an object's keys; keys of other objects keep the writer's order.
int key_rank(const std::string& key) {
    // A key's rank is its index here, such as 3 for "id" and 15 for "children"; a key not listed
    // gets -1.
    static const char* const order[] = {
        "format", "version", "objects",  "id",       "type",  "name",       "tag",    "layer",
        "active", "enabled", "position", "rotation", "scale", "components", "fields", "children"};
    for (size_t i = 0; i < std::size(order); ++i)
        if (key == order[i]) return int(i);
    return -1;
}
bool ranked_object(const json& o) {
    return o.contains("id") || o.contains("type") || o.contains("format");
}

class Patcher {
public:
    // The text and the reader that owns `root` must both outlive the patcher, which copies
    // neither.
    Patcher(const std::string& text, Node* root) : t_(text), root_(root) {
        unit_ = "  ";
        if (root->kind == Node::Kind::Object && !root->members.empty()) {
            // The blanks between the last newline and the first key of the root are one level of
            // indent. A file that starts with a brace, a newline and four spaces gives four; a
            // root on a single line keeps the default of two.
            std::string lead = slice(root->begin + 1, root->members[0].key_begin);
            size_t nl = lead.rfind('\n');
            if (nl != std::string::npos) unit_ = lead.substr(nl + 1);
        }
        inline_lists_ = true;
        find_list_style(*root);
    }

    std::string run(const json& loaded, const json& edited) {
        // The text around the root is copied too, which keeps a final newline.
        return slice(0, root_->begin) + emit(*root_, &loaded, edited, "") +
               slice(root_->end, t_.size());
    }

private:
    std::string slice(size_t a, size_t b) const { return t_.substr(a, b - a); }
    static bool plain_list(const json& v) {
        return std::none_of(v.begin(), v.end(),
                            [](const json& e) { return e.is_object() || e.is_array(); });
    }
    // The file's own way with short lists: the first list of plain values decides.
    bool find_list_style(const Node& n) {
        // Searches depth first and stops at the first list that qualifies, telling the callers
        // above through the result. With no such list, short lists stay on one line.
        if (n.kind == Node::Kind::Array && !n.items.empty() &&
            std::all_of(n.items.begin(), n.items.end(),
                        [](const Node* i) { return i->kind == Node::Kind::Scalar; })) {
            inline_lists_ = slice(n.begin, n.end).find('\n') == std::string::npos;
            return true;
        }
        for (const auto& m : n.members)
            if (find_list_style(*m.value)) return true;
        for (const Node* i : n.items)
            if (find_list_style(*i)) return true;
        return false;
    }
    // The indent of the line `at` is on.
    std::string indent_at(size_t at) const {
        // Gives the leading blanks of the whole line, even when `at` is not the first thing on it:
        // for a second key on a line indented by four spaces, the result is four spaces.
        size_t nl = t_.rfind('\n', at == 0 ? 0 : at - 1);
        size_t start = nl == std::string::npos ? 0 : nl + 1;
        size_t end = start;
        while (end < at && (t_[end] == ' ' || t_[end] == '\t')) ++end;
        return slice(start, end);
    }

    static std::vector<std::string> ordered_keys(const json& o) {
        std::vector<std::string> keys;
        for (auto it = o.begin(); it != o.end(); ++it) keys.push_back(it.key());
        if (ranked_object(o))
            std::stable_sort(keys.begin(), keys.end(),
                             [](const std::string& a, const std::string& b) {
                                 // nlohmann::json iterates the keys in sorted order. Unlisted keys
                                 // all count as 1000, which puts them behind the listed ones, and
                                 // the stable sort leaves them sorted among themselves.
                                 int ra = key_rank(a), rb = key_rank(b);
                                 return (ra < 0 ? 1000 : ra) < (rb < 0 ? 1000 : rb);
                             });
        return keys;
    }

    // Writes a value that has no usable counterpart in the file. `indent` is that of the line the
    // value starts on; it is applied to the closing bracket and, one unit deeper, to the lines
    // inside, but not to the first line, which the caller has already begun.
    std::string fresh(const json& v, const std::string& indent) const {
        if (v.is_object()) {
            if (v.empty()) return "{}";
            std::string out = "{";
            const std::string inner = indent + unit_;
            bool first = true;
            for (const std::string& k : ordered_keys(v)) {
                out += first ? "\n" : ",\n";
                first = false;
                out += inner + json(k).dump() + ": " + fresh(v[k], inner);
            }
            return out + "\n" + indent + "}";
        }
        if (v.is_array()) {
            if (v.empty()) return "[]";
            std::string out = "[";
            if (inline_lists_ && plain_list(v)) {
                for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + number_text(v[i]);
                return out + "]";
            }
            const std::string inner = indent + unit_;
            for (size_t i = 0; i < v.size(); ++i)
                out += std::string(i ? ",\n" : "\n") + inner + fresh(v[i], inner);
            return out + "\n" + indent + "]";
        }
        return number_text(v);
    }

    // Floats as the designer would write them: the shortest text that reads back as the same
    // float ("1.1", not the 1.100000023841858 the float is as a double). Fields are floats, so
    // the file reads back to the same scene.
    static std::string number_text(const json& v) {
        if (!v.is_number_float()) return v.dump();
        const double d = v.get<double>();
        const float f = float(d);
        // A double that is no exact float, such as 0.1, keeps its full text, since shortening it
        // as a float would change its value.
        if (!std::isfinite(d) || double(f) != d) return v.dump();
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, f);
        std::string text(buf, r.ptr);
        // to_chars writes 3.0 as "3", which would read back as an integer, so ".0" is added. A
        // text with an exponent is already read as a float.
        if (text.find_first_of(".e") == std::string::npos) text += ".0";
        return text;
    }

    std::optional<json> id_of(const Node& n) const {
        if (n.kind != Node::Kind::Object) return std::nullopt;
        for (const auto& m : n.members)
            if (m.key == "id") {
                json id = json::parse(slice(m.value->begin, m.value->end), nullptr, false);
                if (!id.is_discarded()) return id;
            }
        return std::nullopt;
    }

    std::string emit(const Node& o, const json* was, const json& now, const std::string& indent) {
        // The step that preserves the file: an equal value returns its original bytes, with
        // everything below it. A null `was` means the loaded scene had no such value, so nothing
        // can be taken as unchanged.
        if (was && *was == now) return slice(o.begin, o.end);
        if (o.kind == Node::Kind::Object && now.is_object() && !o.members.empty())
            return emit_object(o, was && was->is_object() ? was : nullptr, now);
        if (o.kind == Node::Kind::Array && now.is_array() && !o.items.empty())
            return emit_array(o, was && was->is_array() ? was : nullptr, now);
        // Reached for scalars, for a value whose kind changed, and for an object or list that was
        // empty in the file and so has no layout to imitate.
        return fresh(now, indent);
    }

    std::string emit_object(const Node& o, const json* was, const json& now) {
        // The layout is borrowed from the file: `lead` stands before the first member, `sep`
        // between two members and `tail` before the closing brace. With two members on lines of
        // their own, `lead` is a newline and indent, `sep` the same after a comma, and `tail` the
        // last newline with the brace's indent.
        const std::string lead = slice(o.begin + 1, o.members[0].key_begin);
        const std::string tail = slice(o.members.back().value->end, o.end - 1);
        // A lone member shows no separator, so one is made from a comma and `lead`, or a comma and
        // a space when the object is on one line.
        const std::string sep = o.members.size() > 1
                                    ? slice(o.members[0].value->end, o.members[1].key_begin)
                                    : "," + (lead.find('\n') != std::string::npos ? lead : " ");
        const std::string inner = indent_at(o.members[0].key_begin);
        struct Entry {
            int rank;
            std::string text;
        };
        std::vector<Entry> entries;
        for (const auto& m : o.members) {
            const bool in_was = was && was->contains(m.key);
            if (!now.contains(m.key)) {
                // What the writer leaves out but the file spells (a default written out) stays.
                if (!in_was) entries.push_back({key_rank(m.key), slice(m.key_begin, m.value->end)});
                // The loaded scene had this key and the edited one has not, so the edit removed
                // it.
                continue;
            }
            // Members keep the file's order, and the spacing around the colon is copied along with
            // the key.
            entries.push_back(
                {key_rank(m.key),
                 slice(m.key_begin, m.value->begin) +
                     emit(*m.value, in_was ? &(*was)[m.key] : nullptr, now[m.key], inner)});
        }
        const bool ranked = ranked_object(now);
        for (const std::string& k : ordered_keys(now)) {
            if (std::any_of(o.members.begin(), o.members.end(),
                            [&](const Node::Member& m) { return m.key == k; }))
                continue;
            Entry e{key_rank(k), json(k).dump() + ": " + fresh(now[k], inner)};
            auto at = entries.end();
            // A listed key goes before the first entry of a higher rank: with id (3), name (5) and
            // children (15) present, "active" (8) lands before children. Entries of rank -1 are
            // never higher and are passed over. Keys without a rank, and those of unranked
            // objects, go to the end.
            if (ranked && e.rank >= 0)
                at = std::find_if(entries.begin(), entries.end(),
                                  [&](const Entry& x) { return x.rank > e.rank; });
            entries.insert(at, std::move(e));
        }
        // With no entry left, `lead` and `tail` would only leave blank space between the braces.
        if (entries.empty()) return "{}";
        std::string out = "{" + lead;
        for (size_t i = 0; i < entries.size(); ++i) out += (i ? sep : "") + entries[i].text;
        return out + tail + "}";
    }

    std::string emit_array(const Node& o, const json* was, const json& now) {
        const std::string lead = slice(o.begin + 1, o.items[0]->begin);
        const std::string tail = slice(o.items.back()->end, o.end - 1);
        const std::string sep = o.items.size() > 1
                                    ? slice(o.items[0]->end, o.items[1]->begin)
                                    : "," + (lead.find('\n') != std::string::npos ? lead : " ");
        const std::string inner = indent_at(o.items[0]->begin);
        if (now.empty()) return "[]";
        // Objects with ids are matched by id (one removed or added leaves the others' lines);
        // anything else by place.
        std::unordered_map<std::string, size_t> by_id;
        // The dumped id serves as the key, so the number 12 and the string "12" stay apart.
        // emplace keeps the first of several equal ids.
        for (size_t i = 0; i < o.items.size(); ++i)
            if (auto id = id_of(*o.items[i])) by_id.emplace(id->dump(), i);
        std::unordered_map<std::string, const json*> was_by_id;
        if (was)
            for (const json& e : *was)
                if (e.is_object() && e.contains("id")) was_by_id.emplace(e["id"].dump(), &e);
        std::string out = "[" + lead;
        // The result follows the edited list's order and length; the file only supplies the text.
        // If the file has ids 1, 2, 3 and the edited list 1, 3, then 3 is found at index 2 and
        // copied unchanged, and 2 is simply never asked for.
        for (size_t j = 0; j < now.size(); ++j) {
            const json& e = now[j];
            const Node* match = nullptr;
            const json* before = nullptr;
            if (e.is_object() && e.contains("id")) {
                const std::string key = e["id"].dump();
                auto i = by_id.find(key);
                auto w = was_by_id.find(key);
                // Both are needed: the file's node for the text to copy, and the loaded value to
                // tell whether it changed. An id missing from either is written anew.
                if (i != by_id.end() && w != was_by_id.end()) {
                    match = o.items[i->second];
                    before = w->second;
                }
            } else if (j < o.items.size() && was && j < was->size()) {
                // Matching by place means that taking the first value out of 1, 2, 3 compares 1
                // with 2 and then 2 with 3, so both remaining places are rewritten.
                match = o.items[j];
                before = &(*was)[j];
            }
            out += j ? sep : "";
            out += match ? emit(*match, before, e, inner) : fresh(e, inner);
        }
        return out + tail + "]";
    }

    const std::string& t_;
    Node* root_;
    std::string unit_;
    bool inline_lists_ = true;
};

}  // namespace

std::string stable_scene_text(const std::string& original, const std::string& loaded,
                              const std::string& edited) {
    // Nothing changed, so the file comes back byte for byte without being parsed.
    if (loaded == edited) return original;
    json was = json::parse(loaded, nullptr, false);
    json now = json::parse(edited, nullptr, false);
    // Parsing here runs with exceptions off, so a bad text gives a discarded value instead of a
    // throw.
    if (was.is_discarded() || now.is_discarded()) return edited;
    SpanReader reader(original);
    Node* root = reader.read_root();
    // A position short of the end means there is text after the root value, which the node tree
    // does not describe.
    if (!root || reader.pos() != original.size() || root->kind != Node::Kind::Object) return edited;
    std::string text = Patcher(original, root).run(was, now);
    // The patched text is put together from slices, so it is parsed once more before it may
    // replace the writer's own.
    return json::parse(text, nullptr, false).is_discarded() ? edited : text;
}

}  // namespace eng
