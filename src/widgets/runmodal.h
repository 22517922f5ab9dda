#pragma once

class QDialog;

// Runs dialog application modal and returns its result; the window that was active before is
// then made active and raised again, so that its focused control gets the focus back.
int runModal(QDialog &dialog);
