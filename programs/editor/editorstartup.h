#pragma once

#include "editor/editormap.h"

#include <QStringList>

#include <functional>
#include <future>
#include <optional>
#include <thread>

class EditorWindow;
class ReaderApplication;

// The editor's map: its point list, the picture's size and the picture itself, read and decoded
// on a thread of their own from construction on. Decoding the picture is the longest part of the
// editor's start; built before the application object, it is done while Qt connects to the window
// system and the editor's window is built, where it used to come first. Build it on the thread
// that makes the application object.
class EditorMapLoading
{
public:
    // Reading starts here; the destructor waits for it to end.
    EditorMapLoading();

    // Waits for all of it to end.
    void wait();
    // The map without its picture, as soon as the point list and the picture's size are read.
    std::optional<EditorMap> takeOutline(QString *error);
    // The picture, once decoded.
    std::optional<QImage> takePicture(QString *error);
    // Should either fail, it is read again on the calling thread, so that the reason comes in the
    // language of the translations installed by then.

private:
    std::promise<std::optional<EditorMap>> m_outlineRead;
    std::future<std::optional<EditorMap>> m_outline;
    std::optional<QImage> m_picture;
    std::jthread m_loading;
};

// The editor's start and run on the command line ARGUMENTS (the program's name first): the
// window on the quiz it names, or the class set written to a PDF. SHOWN is called once the window
// is shown.
int runEditor(ReaderApplication &app, EditorMapLoading &map, const QStringList &arguments,
              const std::function<void(EditorWindow &)> &shown = {});
