#pragma once

class QWidget;

// Qt 6.4 tells a screen reader of a control that appears only that it is now "showing"; the
// reader keeps the "visible" state it read the first time it looked, so a control it first met
// hidden (Check before the first Task) would stay invisible to it, and its flat review would
// never offer it. Each control placed directly on `window` that appears is therefore handed to
// readers as a new object, which they read afresh. Call once the window's controls exist.
void introduceControlsAsTheyAppear(QWidget *window);
