#pragma once

#include "mapdecoder/jpegerror.h"
#include "quiz/runtimeerror.h"

// The map decoder's error as the runtime error the error box and the fatal start-up box show,
// of class EJPEG.
inline RuntimeError jpegRuntimeError(const JpegError &error)
{
    return RuntimeError("EJPEG", error.message());
}
