#pragma once

class QDialog;
class QWidget;

// Runs dialog application modal and returns its result; the window that was active before is
// then made active and raised again, so that its focused control gets the focus back. The
// dialog's loop ends with its answer, not with its hiding: it may be taken off the screen and
// shown again while it runs.
int runModal(QDialog &dialog);

// Whether `dialog` is running in runModal, so that hiding it ends nothing.
bool runsInRunModal(const QWidget *dialog);
