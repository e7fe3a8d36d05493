#pragma once

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

namespace render {

// A linked OpenGL shader program of one vertex and one fragment shader, deleted with the object.
// Needs a current context; throws std::runtime_error with the driver's log when a shader does not
// compile or the program does not link.
class GlProgram {
  public:
    GlProgram(const char* vertexSource, const char* fragmentSource);
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    void Use() const { glUseProgram(program_); }
    // -1 for a uniform the program does not use.
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    GLint Attribute(const char* name) const { return glGetAttribLocation(program_, name); }

  private:
    GLuint program_ = 0;
};

}  // namespace render
