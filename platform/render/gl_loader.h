// The OpenGL functions the renderer uses, loaded through SDL_GL_GetProcAddress
// (the same names exist in OpenGL 3.3 core and OpenGL ES 3.0). Private to
// platform/render: only the GL backend's .cpp files include it.
#pragma once

#include <GL/glcorearb.h>

// X(name without the gl prefix, upper-case name of its pointer type)
#define GAME_GL_FUNCTIONS(X)                                                     \
    X(GetString, GETSTRING) X(GetIntegerv, GETINTEGERV) X(GetError, GETERROR)    \
    X(Viewport, VIEWPORT) X(ClearColor, CLEARCOLOR) X(Clear, CLEAR)              \
    X(Enable, ENABLE) X(Disable, DISABLE)                                        \
    X(DepthFunc, DEPTHFUNC) X(DepthMask, DEPTHMASK) X(CullFace, CULLFACE)        \
    X(FrontFace, FRONTFACE) X(BlendFunc, BLENDFUNC) X(ColorMask, COLORMASK)      \
    X(PolygonOffset, POLYGONOFFSET) X(PixelStorei, PIXELSTOREI)                  \
    X(ReadPixels, READPIXELS) X(ReadBuffer, READBUFFER) X(DrawBuffers, DRAWBUFFERS) \
    X(CreateShader, CREATESHADER) X(ShaderSource, SHADERSOURCE)                  \
    X(CompileShader, COMPILESHADER) X(GetShaderiv, GETSHADERIV)                  \
    X(GetShaderInfoLog, GETSHADERINFOLOG) X(DeleteShader, DELETESHADER)          \
    X(CreateProgram, CREATEPROGRAM) X(AttachShader, ATTACHSHADER)                \
    X(LinkProgram, LINKPROGRAM) X(GetProgramiv, GETPROGRAMIV)                    \
    X(GetProgramInfoLog, GETPROGRAMINFOLOG) X(DeleteProgram, DELETEPROGRAM)      \
    X(UseProgram, USEPROGRAM) X(GetUniformLocation, GETUNIFORMLOCATION)          \
    X(Uniform1i, UNIFORM1I) X(Uniform1f, UNIFORM1F) X(Uniform2f, UNIFORM2F)      \
    X(Uniform3f, UNIFORM3F) X(Uniform4f, UNIFORM4F)                              \
    X(UniformMatrix3fv, UNIFORMMATRIX3FV) X(UniformMatrix4fv, UNIFORMMATRIX4FV)  \
    X(GenVertexArrays, GENVERTEXARRAYS) X(BindVertexArray, BINDVERTEXARRAY)      \
    X(DeleteVertexArrays, DELETEVERTEXARRAYS) X(GenBuffers, GENBUFFERS)          \
    X(BindBuffer, BINDBUFFER) X(BufferData, BUFFERDATA) X(BufferSubData, BUFFERSUBDATA) \
    X(DeleteBuffers, DELETEBUFFERS) X(VertexAttribPointer, VERTEXATTRIBPOINTER)  \
    X(EnableVertexAttribArray, ENABLEVERTEXATTRIBARRAY)                          \
    X(DrawElements, DRAWELEMENTS) X(DrawArrays, DRAWARRAYS)                      \
    X(GenTextures, GENTEXTURES) X(BindTexture, BINDTEXTURE) X(TexImage2D, TEXIMAGE2D) \
    X(TexParameteri, TEXPARAMETERI) X(GenerateMipmap, GENERATEMIPMAP)            \
    X(DeleteTextures, DELETETEXTURES) X(ActiveTexture, ACTIVETEXTURE)            \
    X(GenFramebuffers, GENFRAMEBUFFERS) X(BindFramebuffer, BINDFRAMEBUFFER)      \
    X(FramebufferTexture2D, FRAMEBUFFERTEXTURE2D)                                \
    X(FramebufferRenderbuffer, FRAMEBUFFERRENDERBUFFER)                          \
    X(CheckFramebufferStatus, CHECKFRAMEBUFFERSTATUS)                            \
    X(DeleteFramebuffers, DELETEFRAMEBUFFERS) X(GenRenderbuffers, GENRENDERBUFFERS) \
    X(BindRenderbuffer, BINDRENDERBUFFER) X(RenderbufferStorage, RENDERBUFFERSTORAGE) \
    X(RenderbufferStorageMultisample, RENDERBUFFERSTORAGEMULTISAMPLE)           \
    X(DeleteRenderbuffers, DELETERENDERBUFFERS) X(BlitFramebuffer, BLITFRAMEBUFFER) \
    X(FenceSync, FENCESYNC) X(ClientWaitSync, CLIENTWAITSYNC) X(DeleteSync, DELETESYNC)

namespace engine::gl {

// Turns one list of names into the shared GL function pointers of engine::gl, so that
// declarations, definitions and loading cannot drift apart. The entry X(Clear, CLEAR) becomes an
// extern PFNGLCLEARPROC named Clear here, a null definition in gl_loader.cpp and a lookup of
// "glClear" in Load. The pointers start out null, so Load must have succeeded with a GL context
// current before the backend calls through them. A further function needs just a new entry in the
// list.
#define GAME_GL_DECLARE(name, type) extern PFNGL##type##PROC name;
// The list takes a macro as its argument and applies it to each entry. An entry spells its name
// twice because the preprocessor cannot change case: GetString has to be paired with GETSTRING to
// form PFNGLGETSTRINGPROC. The extern matters, since without it each .cpp file including this
// header would define its own copy and the link would fail. The helper macro is undefined
// afterwards, while GAME_GL_FUNCTIONS stays defined because gl_loader.cpp expands it again.
GAME_GL_FUNCTIONS(GAME_GL_DECLARE)
#undef GAME_GL_DECLARE

// Loads every function for the current context; false (naming the first
// missing one in `missing`) if any is absent.
bool Load(const char** missing);

}  // namespace engine::gl
