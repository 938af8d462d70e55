"""Writes scene and template files in the engine's format ("minigolf-scene" version 1).

An object's id comes from its place in the file: a hash of its path from the top of the file,
each step a name and how many earlier siblings share that name (see object_key). Adding or
removing an object changes the ids of that object and of its later same-named siblings only, so
an edit to one course changes only that course's lines. The engine's scene writer gives objects
made at run time ids by the same rule. Fields are written as given; the engine fills in
registered defaults.
"""
import json
import re


ID_MASK = (1 << 64) - 1


def object_key(parent_key, name, nth):
    """The path step of the `nth` (from 0) object called `name` under the object with `parent_key`
    (None at the top of the file): "Track Enabler#0/Course_7#0/Floor#3"."""
    step = "%s#%d" % (name, nth)
    return step if parent_key is None else parent_key + "/" + step


def object_id(key):
    """64-bit FNV-1a of the key's UTF-8 bytes, halved to fit a signed 64-bit integer (the engine
    keeps negative ids for "no object")."""
    h = 0xCBF29CE484222325
    for b in key.encode("utf-8"):
        h = ((h ^ b) * 0x100000001B3) & ID_MASK
    return h >> 1


class Obj:
    def __init__(self, scene, key, name, **props):
        self.scene = scene
        self.key = key
        self.id = object_id(key)
        self.data = {"id": self.id, "name": name}
        for prop in ("tag", "layer", "active", "position", "rotation", "scale"):
            if props.get(prop) is not None:
                value = props[prop]
                self.data[prop] = list(value) if isinstance(value, tuple) else value
        self.children = []
        self.components = []
        self._name_counts = {}  # name -> children so far with that name

    def add(self, type_name, enabled=True, **fields):
        comp = {"type": type_name}
        if not enabled:
            comp["enabled"] = False
        if fields:
            comp["fields"] = {k: _plain(v) for k, v in fields.items()}
        self.components.append(comp)
        return self

    def child(self, name, **props):
        o = self.scene._new(self.key, self._name_counts, name, **props)
        self.children.append(o)
        return o

    def ref(self):
        """A reference to this object (or to its component of the field's type)."""
        return {"object": self.id}

    def to_json(self):
        d = dict(self.data)
        if self.components:
            d["components"] = self.components
        if self.children:
            d["children"] = [c.to_json() for c in self.children]
        return d


def _plain(value):
    if isinstance(value, Obj):
        return value.ref()
    if isinstance(value, tuple):
        return list(value)
    if isinstance(value, list):
        return [_plain(v) for v in value]
    return value


class Scene:
    def __init__(self):
        self.roots = []
        self._root_counts = {}  # name -> top-level objects so far with that name
        self._keys = {}  # id -> key, to catch two paths that hash alike

    def _new(self, parent_key, counts, name, **props):
        nth = counts.get(name, 0)
        counts[name] = nth + 1
        o = Obj(self, object_key(parent_key, name, nth), name, **props)
        other = self._keys.setdefault(o.id, o.key)
        if other != o.key:
            raise ValueError("object ids collide: %r and %r both hash to %d" % (other, o.key, o.id))
        return o

    def obj(self, name, **props):
        o = self._new(None, self._root_counts, name, **props)
        self.roots.append(o)
        return o

    def to_json(self):
        return {"format": "minigolf-scene", "version": 1, "objects": [r.to_json() for r in self.roots]}

    def write(self, path):
        text = json.dumps(self.to_json(), indent=1, sort_keys=False)
        # Short lists of plain values (vectors, colours, names) on one line keep the file readable.
        text = re.sub(r"\[\s*([^\[\]{}]*?)\s*\]", lambda m: "[" + re.sub(r"\s*\n\s*", " ", m.group(1)) + "]", text)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text + "\n")
