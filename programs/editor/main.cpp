/*
 * Picks the window system before the application object exists, then hands the application, map
 * and arguments to the editor.
 */
#include "editor/editorstartup.h"

#include "widgets/readerkeys.h"
#include "widgets/windowsystem.h"

int main(int argc, char *argv[])
{
    chooseWindowSystem();
    EditorMapLoading map;
    ReaderApplication app(argc, argv);
    return runEditor(app, map, app.arguments());
}
