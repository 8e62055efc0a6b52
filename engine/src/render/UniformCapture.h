#pragma once
// While one is alive on a thread, uniform sets made through any GLProgram are recorded into
// its ProgramUniforms instead of reaching the back-end: a program state's values and
// callbacks become plain values that travel with the queued draw.
#include "eng/Renderer.h"

namespace eng {

class UniformCapture {
public:
    explicit UniformCapture(ProgramUniforms& into);
    ~UniformCapture();
    UniformCapture(const UniformCapture&) = delete;
    UniformCapture& operator=(const UniformCapture&) = delete;

    // The innermost capture of this thread, or null.
    static ProgramUniforms* current();

private:
    ProgramUniforms* previous_;
};

}  // namespace eng
