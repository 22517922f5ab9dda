#pragma once

#include "editor/editormap.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <thread>

class EditorWindow;
class ReaderApplication;

// The editor's map and its point list, decoded on a thread of their own from construction on.
// Decoding the map is the longest part of the editor's start; built before the application
// object, it is done while Qt connects to the window system and the editor's translations are
// read, where it used to follow them.
class EditorMapLoading
{
public:
    EditorMapLoading();
    ~EditorMapLoading();

    EditorMapLoading(const EditorMapLoading &) = delete;
    EditorMapLoading &operator=(const EditorMapLoading &) = delete;

    // Waits for the decoding to end.
    void wait();
    // The map, once decoded. Should it fail, it is read again on the calling thread, so that the
    // reason comes in the language of the translations installed by then.
    std::optional<EditorMap> take(QString *error);

private:
    std::optional<EditorMap> m_map;
    std::thread m_loading;
};

// The editor's start and run on the command line ARGUMENTS (the program's name first): the
// window on the quiz it names, or the class set written to a PDF. SHOWN is called once the window
// is shown.
int runEditor(ReaderApplication &app, EditorMapLoading &map, const QStringList &arguments,
              const std::function<void(EditorWindow &)> &shown = {});
