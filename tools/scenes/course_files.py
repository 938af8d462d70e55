"""The 50 courses as the editor made them (tools/courses/made/course_NN.json, one file per
course, listed in tools/courses/courses.json), grafted into the course scene below the course
enabler. Each object gets the id of its new place (scenelib's rule) and every reference inside
the course follows it, so an edit to one course changes only that course's lines."""
import copy
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
COURSES_DIR = os.path.normpath(os.path.join(HERE, "..", "courses"))
PROPS = ("tag", "layer", "active", "position", "rotation", "scale")


def course_list():
    with open(os.path.join(COURSES_DIR, "courses.json"), encoding="utf-8") as f:
        return json.load(f)["courses"]


def _copy_tree(parent, data, ids):
    props = {k: data[k] for k in PROPS if k in data}
    o = parent.child(data["name"], **props)
    for k, v in data.items():
        if k not in PROPS and k not in ("id", "name", "components", "children"):
            o.data[k] = v
    ids[data["id"]] = o.id
    o.components = copy.deepcopy(data.get("components", []))
    for child in data.get("children", []):
        _copy_tree(o, child, ids)
    return o


def _relink(value, ids, where):
    if isinstance(value, dict):
        if set(value) == {"object"} and isinstance(value["object"], int):
            if value["object"] not in ids:
                raise ValueError("%s: a reference to object %d outside the course" % (where, value["object"]))
            value["object"] = ids[value["object"]]
            return
        for v in value.values():
            _relink(v, ids, where)
    elif isinstance(value, list):
        for v in value:
            _relink(v, ids, where)


def _all(o):
    yield o
    for c in o.children:
        yield from _all(c)


def graft(parent, course):
    """Adds the made course below `parent`, inactive and moved so that its way is centred on the
    origin (the scenery rings the origin). Returns the course's root."""
    path = os.path.join(COURSES_DIR, course["made"])
    with open(path, encoding="utf-8") as f:
        objects = json.load(f)["objects"]
    made = [o for o in objects if o["name"] == course["root"]]
    if len(made) != 1 or len(objects) != 1:
        raise ValueError("%s: holds %d objects, wanted the one course root %r" % (path, len(objects), course["root"]))
    data = dict(made[0])
    cx, cz = course["centre"]
    data["position"] = [round(-cx, 4), 0, round(-cz, 4)]
    data["active"] = False
    ids = {}
    root = _copy_tree(parent, data, ids)
    for o in _all(root):
        for comp in o.components:
            _relink(comp.get("fields", {}), ids, path)
    return root
