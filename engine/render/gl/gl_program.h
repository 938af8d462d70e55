#pragma once
#include <string>
#include <unordered_map>

#include "engine/render/gl/gl_api.h"

namespace eng {

// A linked vertex + fragment program ("#version 300 es" sources) with uniform locations cached
// by name. Attribute locations are fixed by layout qualifiers in the sources.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with `error` holding the compiler's or linker's words, prefixed by `label`.
    bool build(const std::string& label, const char* vertex_source, const char* fragment_source,
               std::string& error);
    void use() const { gl::UseProgram(id_); }
    GLint uniform(const char* name);
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace eng
