/*
 * Compiles the surface shader once for each combination of feature bits asked for and keeps the
 * programs in a table indexed by those bits. A combination that fails is marked, so that get()
 * does not compile it again on every call, and the program with all features stands in for it.
 * init() checks beforehand that this fallback builds.
 */
#include "engine/render/gl/gl_surface_programs.h"

#include "engine/render/gl/gl_shaders.h"

namespace eng {

bool GlSurfacePrograms::init(std::string& error) {
    if (!build(kAll, error)) return false;
    // Only the check was wanted: the program is dropped, and as no failure was marked, get()
    // builds it again if it is needed.
    variants_[kAll].reset();
    return true;
}

bool GlSurfacePrograms::build(unsigned features, std::string& error) {
    std::string fragment = shaders::kSurfaceFragment;
    std::string vertex = shaders::kSurfaceVertex;
    static constexpr std::pair<unsigned, const char*> kDefines[] = {{kLit, "LIT"},
                                                                    {kTextured, "TEXTURED"},
                                                                    {kWorldUv, "WORLD_UV"},
                                                                    {kSpecular, "SPECULAR"},
                                                                    {kShadow, "SHADOW"}};
    // Both stages see the same features: the vertex stage lights matte surfaces and works out
    // the shadow map's coordinates.
    for (const auto& [bit, name] : kDefines)
        if (features & bit) {
            fragment = shaders::with_define(fragment.c_str(), name);
            vertex = shaders::with_define(vertex.c_str(), name);
        }
    auto v = std::make_unique<Variant>();
    if (!v->program.build("surface shader", vertex.c_str(), fragment.c_str(), error)) {
        failed_[features] = true;
        return false;
    }
    GlProgram& p = v->program;
    // Locations belong to one linked program, so each variant looks up its own, once.
    v->model = p.uniform("u_model");
    v->view_projection = p.uniform("u_view_projection");
    v->light_view_projection = p.uniform("u_light_view_projection");
    v->eye = p.uniform("u_eye");
    v->light_direction = p.uniform("u_light_direction");
    v->light_color = p.uniform("u_light_color");
    v->ambient = p.uniform("u_ambient");
    v->fog = p.uniform("u_fog");
    v->texture = p.uniform("u_texture");
    v->shadow_map = p.uniform("u_shadow_map");
    v->color = p.uniform("u_color");
    v->specular = p.uniform("u_specular");
    v->world_uv = p.uniform("u_world_uv");
    v->shadow_strength = p.uniform("u_shadow_strength");
    v->two_sided = p.uniform("u_two_sided");
    variants_[features] = std::move(v);
    return true;
}

GlSurfacePrograms::Variant* GlSurfacePrograms::get(unsigned features) {
    // Drops bits outside kAll before they are used as an index.
    features &= kAll;
    std::string error;
    if (!variants_[features] && !failed_[features]) build(features, error);
    if (variants_[features]) return variants_[features].get();
    if (!variants_[kAll] && !failed_[kAll]) build(kAll, error);
    // Null when the full program failed too, so callers must check. The fallback is not stored
    // under the narrower combination, so built() counts it once.
    return variants_[kAll].get();
}

int GlSurfacePrograms::built() const {
    int n = 0;
    for (const auto& v : variants_) n += v ? 1 : 0;
    return n;
}

}  // namespace eng
