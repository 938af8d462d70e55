/*
 * Keeps one list of GL entry points and expands it into extern pointer declarations, so the set
 * the renderer can call is stated in a single place. The order of use is fixed: make a context
 * current, hand load() a function that looks names up, and call through the pointers only after it
 * has returned true. loaded() lets later code, such as a destructor, ask whether that happened.
 * The pointers are shared by the whole program, not held per object. GL_GLES_PROTOTYPES must be 0
 * before the GL header is included, so that the header gives types and constants without declaring
 * the functions.
 */
#pragma once
// The OpenGL ES 3.0 functions the renderer uses, as pointers in namespace gl (gl::Clear for
// glClear), filled by gl::load() from the context's loader (SDL_GL_GetProcAddress). Nothing links
// a GL library directly, so the same code runs on Mesa's llvmpipe, a phone's driver and no GPU.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

#include <string>

// A row pairs the header's pointer type with the function's name less its gl prefix, and X is the
// macro the list is expanded with. A call to gl::Something compiles only if Something has a row
// here. Since load() fails when any listed function is missing, a row also makes that function a
// condition for running at all, so optional extensions don't belong in this list. A row that isn't
// the last must end in a backslash with nothing after it, and a // comment between rows would
// swallow the rest of the list, because lines are joined before comments are removed.
#define MG_GL_FUNCTIONS(X)                                                               \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                             \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                               \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                                   \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                   \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                         \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                                       \
    X(PFNGLBINDSAMPLERPROC, BindSampler)                                                 \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                                 \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                         \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                                     \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                                         \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                   \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                             \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                           \
    X(PFNGLCLEARPROC, Clear)                                                             \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                                   \
    X(PFNGLCLEARDEPTHFPROC, ClearDepthf)                                                 \
    X(PFNGLCOLORMASKPROC, ColorMask)                                                     \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                             \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                             \
    X(PFNGLCREATESHADERPROC, CreateShader)                                               \
    X(PFNGLCULLFACEPROC, CullFace)                                                       \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                             \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                   \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                             \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                                 \
    X(PFNGLDELETESAMPLERSPROC, DeleteSamplers)                                           \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                               \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                           \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                   \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                                     \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                                     \
    X(PFNGLDISABLEPROC, Disable)                                                         \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                                   \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                               \
    X(PFNGLENABLEPROC, Enable)                                                           \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                         \
    X(PFNGLFINISHPROC, Finish)                                                           \
    X(PFNGLFLUSHPROC, Flush)                                                             \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                         \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                               \
    X(PFNGLFRONTFACEPROC, FrontFace)                                                     \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                   \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                                           \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                         \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                                       \
    X(PFNGLGENSAMPLERSPROC, GenSamplers)                                                 \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                                 \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                         \
    X(PFNGLGETERRORPROC, GetError)                                                       \
    X(PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC, GetFramebufferAttachmentParameteriv) \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                                 \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                     \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                               \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                       \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                 \
    X(PFNGLGETSTRINGPROC, GetString)                                                     \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                   \
    X(PFNGLINVALIDATEFRAMEBUFFERPROC, InvalidateFramebuffer)                             \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                 \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                 \
    X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                                             \
    X(PFNGLREADBUFFERPROC, ReadBuffer)                                                   \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                                   \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                                 \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample)           \
    X(PFNGLSAMPLERPARAMETERIPROC, SamplerParameteri)                                     \
    X(PFNGLSCISSORPROC, Scissor)                                                         \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                               \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                   \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                             \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                             \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                                     \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                     \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                                     \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                                     \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                                     \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                       \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                   \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                 \
    X(PFNGLVIEWPORTPROC, Viewport)

namespace gl {

// The row X(PFNGLCLEARPROC, Clear) becomes "extern PFNGLCLEARPROC Clear;", so gl::Clear(mask) is a
// call through a pointer that reads like a plain function call. The header's type carries the
// argument types and the platform's calling convention, so the compiler checks a call as it would
// a normal prototype. extern makes this a declaration only: each pointer needs exactly one
// definition in some source file. Without the word, each source file that includes this header
// would define the pointers itself and the link would fail on duplicates.
#define MG_GL_DECLARE(type, name) extern type name;
// This has to stay inside namespace gl, since names as short as Clear, Enable, Finish or Flush
// could clash with others at global scope. The line needs no semicolon, as the one in
// MG_GL_DECLARE ends each declaration. That helper macro is undefined straight afterwards so that
// it doesn't leak into the files that include this header, while MG_GL_FUNCTIONS stays defined and
// can be expanded again with a different X. A row added to the list then reaches each such
// expansion without a second edit, which keeps them in step.
MG_GL_FUNCTIONS(MG_GL_DECLARE)
#undef MG_GL_DECLARE

using ProcLoader = void* (*)(const char* name);

// Fills every pointer above from `loader` while a context is current. Returns false, with the
// missing functions listed in `error`, when the context lacks any of them.
bool load(ProcLoader loader, std::string& error);
// True once load() succeeded.
bool loaded();

}  // namespace gl
