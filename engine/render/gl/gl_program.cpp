/*
 * Compiles and links a vertex and fragment shader pair and caches uniform locations by name.
 * build() either leaves a linked program in id_ or returns false with id_ at zero after a failed
 * link and the GL log in the error.
 */
#include "engine/render/gl/gl_program.h"

#include <vector>

namespace eng {

namespace {

// The info log of a shader or program, read with the matching pair of GL calls.
template <class GetIv, class GetLog>
std::string info_log(GLuint id, GetIv get_iv, GetLog get_log) {
    GLint len = 0;
    get_iv(id, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed char, so an empty log still reads as a terminated string.
    std::vector<char> text(len > 1 ? len : 1);
    get_log(id, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum kind, const char* source, std::string& log) {
    GLuint s = gl::CreateShader(kind);
    gl::ShaderSource(s, 1, &source, nullptr);
    gl::CompileShader(s);
    GLint ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        log = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
              info_log(s, gl::GetShaderiv, gl::GetShaderInfoLog);
        gl::DeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlProgram::~GlProgram() {
    if (id_ && gl::loaded()) gl::DeleteProgram(id_);
}

bool GlProgram::build(const std::string& label, const char* vs, const char* fs,
                      std::string& error) {
    std::string log;
    GLuint v = compile(GL_VERTEX_SHADER, vs, log);
    // Skipped when the vertex shader failed, so the log keeps that first message.
    GLuint f = v ? compile(GL_FRAGMENT_SHADER, fs, log) : 0;
    if (!v || !f) {
        if (v) gl::DeleteShader(v);
        error = label + ": " + log;
        return false;
    }
    id_ = gl::CreateProgram();
    gl::AttachShader(id_, v);
    gl::AttachShader(id_, f);
    gl::LinkProgram(id_);
    // Attached shaders are only marked for deletion here; GL frees them along with the program.
    gl::DeleteShader(v);
    gl::DeleteShader(f);
    GLint ok = 0;
    gl::GetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = label + ": link: " + info_log(id_, gl::GetProgramiv, gl::GetProgramInfoLog);
        gl::DeleteProgram(id_);
        id_ = 0;
        return false;
    }
    return true;
}

GLint GlProgram::uniform(const char* name) {
    if (auto it = uniforms_.find(name); it != uniforms_.end()) return it->second;
    // An unknown name gives -1, which is cached too; GL silently ignores uniform writes to -1.
    GLint loc = gl::GetUniformLocation(id_, name);
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace eng
