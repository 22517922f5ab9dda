#pragma once

#include "mapdecoder/jpegerror.h"
#include "quiz/runtimeerror.h"

// The map decoder's error as the runtime error the error box shows, of the class the original
// library raised for a picture it could not decode.
inline RuntimeError jpegRuntimeError(const JpegError &error)
{
    return RuntimeError("EJPEG", error.message());
}
