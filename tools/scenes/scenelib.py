"""Writes scene and template files in the engine's format ("minigolf-scene" version 1).

Objects get stable ids in creation order, so regenerating a scene gives the same file and
diffs stay readable. Fields are written as given; the engine fills in registered defaults.
"""
import json
import re


class Obj:
    def __init__(self, scene, oid, name, **props):
        self.scene = scene
        self.id = oid
        self.data = {"id": oid, "name": name}
        for key in ("tag", "layer", "active", "position", "rotation", "scale"):
            if props.get(key) is not None:
                value = props[key]
                self.data[key] = list(value) if isinstance(value, tuple) else value
        self.children = []
        self.components = []

    def add(self, type_name, enabled=True, **fields):
        comp = {"type": type_name}
        if not enabled:
            comp["enabled"] = False
        if fields:
            comp["fields"] = {k: _plain(v) for k, v in fields.items()}
        self.components.append(comp)
        return self

    def child(self, name, **props):
        o = self.scene._new(name, **props)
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
        self._next_id = 1

    def _new(self, name, **props):
        o = Obj(self, self._next_id, name, **props)
        self._next_id += 1
        return o

    def obj(self, name, **props):
        o = self._new(name, **props)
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
