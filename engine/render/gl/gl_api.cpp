/*
 * Defines the GL function pointers as null and fills them by name through the caller's loader,
 * gathering every missing name into one error so that a single failed start reports them all.
 */
#include "engine/render/gl/gl_api.h"

namespace gl {

#define MG_GL_DEFINE(type, name) type name = nullptr;
MG_GL_FUNCTIONS(MG_GL_DEFINE)
#undef MG_GL_DEFINE

namespace {
bool g_loaded = false;
}

bool load(ProcLoader loader, std::string& error) {
    error.clear();
#define MG_GL_LOAD(type, name)                         \
    name = reinterpret_cast<type>(loader("gl" #name)); \
    if (!name) error += (error.empty() ? "missing GL functions: gl" : ", gl") + std::string(#name);
    MG_GL_FUNCTIONS(MG_GL_LOAD)
#undef MG_GL_LOAD
    g_loaded = error.empty();
    return g_loaded;
}

bool loaded() {
    return g_loaded;
}

}  // namespace gl
