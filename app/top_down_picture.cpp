#include "app/top_down_picture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/mat4.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sky.h"
#include "engine/render/texture.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "gameplay/end_trigger.h"
#include "gameplay/track_data.h"

namespace {

eng::Object* active_course(eng::World& world) {
    auto* data = world.find_first_component<Track_Data>();
    return data ? &data->object() : nullptr;
}

bool under(const eng::Object& o, const eng::Object& root) {
    return &o == &root || o.transform().is_child_of(root.transform());
}

eng::Object& root_of(eng::Object& o) {
    return o.transform().root()->object();
}

}  // namespace

std::optional<TopDownPicture::Box> TopDownPicture::course_box(eng::World& world) {
    eng::Object* course = active_course(world);
    if (!course) return std::nullopt;
    std::optional<Box> box;
    for (eng::MeshRenderer* r : course->get_components_in_children<eng::MeshRenderer>()) {
        if (!r->enabled()) continue;
        auto* filter = r->object().get_component<eng::MeshFilter>();
        auto mesh = filter ? filter->shared_mesh() : nullptr;
        if (!mesh || mesh->submeshes.empty()) continue;
        grow(box, r->transform(), *mesh);
    }
    return box;
}

void TopDownPicture::grow(std::optional<Box>& box, const eng::Transform& t, const eng::Mesh& mesh) {
    const eng::Mat4 model = eng::Mat4::trs(t.position(), t.rotation(), t.lossy_scale());
    const eng::Vec3 lo = mesh.bounds_min(), hi = mesh.bounds_max();
    for (int corner = 0; corner < 8; ++corner) {
        const eng::Vec3 p = model.transform_point(
            {corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z});
        if (!box) box = Box{p, p};
        box->min = {std::min(box->min.x, p.x), std::min(box->min.y, p.y),
                    std::min(box->min.z, p.z)};
        box->max = {std::max(box->max.x, p.x), std::max(box->max.y, p.y),
                    std::max(box->max.z, p.z)};
    }
}

bool TopDownPicture::stage(eng::World& world, float aspect, const Def& def, std::string& error) {
    eng::Camera* camera = eng::Camera::main(world);
    eng::Object* course = active_course(world);
    if (!camera || !course) {
        error = camera ? "no course is active (no object holds Track_Data)" : "no main camera";
        return false;
    }
    const std::optional<Box> box = course_box(world);
    if (!box) {
        error = "the active course '" + course->name() + "' draws nothing";
        return false;
    }
    eng::Object* ball = world.find_with_tag("ball");

    // Whole trees go when nothing in them is wanted; what else a kept tree holds (the camera
    // rig's interface and sounds) is switched off below, renderer by renderer. Handles, because
    // a hook of a switched-off object may destroy another.
    std::vector<const eng::Object*> kept_roots = {&root_of(*course), &root_of(camera->object())};
    if (ball) kept_roots.push_back(&root_of(*ball));
    for (eng::Light* light : world.find_all_components<eng::Light>())
        kept_roots.push_back(&root_of(light->object()));
    std::vector<eng::Handle<eng::Object>> roots;
    for (eng::Object* o : world.objects())
        if (o && o->active_self() && !o->transform().parent()) roots.push_back(o->handle());
    for (const eng::Handle<eng::Object>& root : roots)
        if (eng::Object* r = root.get();
            r && std::find(kept_roots.begin(), kept_roots.end(), r) == kept_roots.end())
            r->set_active(false);
    auto wanted = [&](const eng::Object& o) { return under(o, *course) || (ball && &o == ball); };
    for (eng::MeshRenderer* r : world.find_all_components<eng::MeshRenderer>())
        if (!wanted(r->object())) r->set_enabled(false);
    for (eng::TrailRenderer* t : world.find_all_components<eng::TrailRenderer>())
        if (!wanted(t->object())) t->set_enabled(false);
    for (eng::Canvas* c : world.find_all_components<eng::Canvas>()) c->set_enabled(false);
    for (eng::Sky* s : world.find_all_components<eng::Sky>()) s->set_enabled(false);

    // Orthographic, so the height only matters to the clip planes and the shadows: the renderer
    // centres the sun's shadow map half its reach in front of the camera, so the camera stands
    // that far above the course (or higher, clear of its tallest piece).
    float reach = 25.0f;
    for (eng::Light* light : world.find_all_components<eng::Light>())
        if (light->enabled()) {
            reach = std::max(light->shadow_distance, 1.0f);
            break;
        }
    const eng::Vec3 size = box->size(), center = box->center();
    const float height = std::max(box->max.y + 1.0f, center.y + reach * 0.5f);
    aspect = aspect > 0 ? aspect : 1.0f;
    // The view is 2 * size high and 2 * size * aspect wide; the margin, a share of the shorter
    // side, is kept on both sides of each axis.
    const float m = std::clamp(def.margin, 0.0f, 0.2f) * 2.0f * std::min(1.0f, aspect);
    const float ortho = std::max(size.z / (2.0f - 2.0f * m), size.x / (2.0f * aspect - 2.0f * m));
    camera->orthographic = true;
    camera->orthographic_size = std::max(ortho, 0.5f);
    camera->min_aspect = 0.0f;
    camera->near_clip_plane = 0.05f;
    camera->far_clip_plane = height - box->min.y + 5.0f;
    camera->transform().set_position({center.x, height, center.z});
    camera->transform().set_euler_angles({90.0f, 0.0f, 0.0f});
    return true;
}

TopDownPicture::Marks TopDownPicture::marks(eng::World& world, int width, int height) {
    Marks m;
    eng::Camera* camera = eng::Camera::main(world);
    if (!camera) return m;
    if (eng::Object* ball = world.find_with_tag("ball"))
        m.tee = camera->world_to_screen_point(ball->transform().position(), float(width),
                                              float(height));
    if (auto* end = world.find_first_component<End_Trigger>())
        m.hole =
            camera->world_to_screen_point(end->transform().position(), float(width), float(height));
    return m;
}

void TopDownPicture::draw_marks(const Marks& marks, eng::Texture& picture) {
    // Radius and thickness grow with the picture so the rings read at any tile size.
    const float radius = std::max(5.0f, float(std::min(picture.width, picture.height)) * 0.025f);
    const float thick = std::max(1.5f, radius * 0.3f);
    auto ring = [&](eng::Vec3 at, uint8_t r, uint8_t g, uint8_t b) {
        const int x0 = int(std::floor(at.x - radius - thick)),
                  x1 = int(std::ceil(at.x + radius + thick));
        const int y0 = int(std::floor(at.y - radius - thick)),
                  y1 = int(std::ceil(at.y + radius + thick));
        for (int y = std::max(0, y0); y <= std::min(picture.height - 1, y1); ++y)
            for (int x = std::max(0, x0); x <= std::min(picture.width - 1, x1); ++x) {
                const float d = std::hypot(float(x) + 0.5f - at.x, float(y) + 0.5f - at.y);
                // A dark outline under the colour keeps the ring apart from turf of any theme.
                const float off = std::fabs(d - radius);
                if (off > thick * 0.5f + 1.0f) continue;
                uint8_t* p = &picture.pixels[(size_t(y) * picture.width + x) * 4];
                const bool edge = off > thick * 0.5f;
                p[0] = edge ? 20 : r;
                p[1] = edge ? 20 : g;
                p[2] = edge ? 20 : b;
                p[3] = 255;
            }
    };
    if (marks.tee) ring(*marks.tee, 255, 255, 255);
    if (marks.hole) ring(*marks.hole, 235, 40, 40);
    ++picture.revision;
}
