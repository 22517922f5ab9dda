#pragma once

#include "quiz/quizstate.h"

#include <QWidget>

class AnchorLayout;
class BitBtn;
class ImageControl;
class JpegPicture;
class Label;
class ScreenLayout;
class ScrollBox;
class StringGrid;

// The main window. It builds its fifteen controls in their fixed places and binds the six quiz
// handlers; the quiz data lives in QuizState, filled at the first activation.
class TForm1 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm1(const JpegPicture &map, QWidget *parent = nullptr);
    ~TForm1() override;

    ScrollBox *ScrollBox1 = nullptr;
    ImageControl *Image1 = nullptr;
    Label *Label1 = nullptr;
    StringGrid *StringGrid1 = nullptr;
    Label *Label2 = nullptr;
    BitBtn *BitBtn2 = nullptr;
    BitBtn *BitBtn3 = nullptr;
    Label *Label3 = nullptr;
    Label *Label4 = nullptr;
    Label *Label5 = nullptr;
    Label *Label6 = nullptr;
    Label *Label7 = nullptr;
    Label *Label8 = nullptr;
    BitBtn *BitBtn1 = nullptr;
    BitBtn *BitBtn4 = nullptr;

    void FormActivate(QObject *Sender);
    void StringGrid1KeyPress(QObject *Sender, char &Key);
    void BitBtn4Click(QObject *Sender);
    void BitBtn2Click(QObject *Sender);
    void BitBtn3Click(QObject *Sender);
    void BitBtn1Click(QObject *Sender);

    const ::QuizState &quizState() const { return QuizState; }
    int activationCount() const { return m_activationCount; }

    // Shows the window centred on its screen and makes it the active window; without a window
    // manager nothing activates a window by itself.
    void showCentred();

protected:
    bool event(QEvent *event) override;

private:
    void createControls(const JpegPicture &map, const ScreenLayout &onScreen);
    void createMapView(const JpegPicture &map, const ScreenLayout &onScreen);
    void createLabels(const ScreenLayout &onScreen);
    void createRowAndButtons(const ScreenLayout &onScreen);
    void anchorControls();
    void arrangeFocus();
    void bindHandlers();
    void describeForScreenReaders();
    void setWindowColour(const QColor &colour);
    void fitFrame();

    ::QuizState QuizState;
    AnchorLayout *m_anchors = nullptr;
    QSize m_outerSize;
    bool m_frameFitted = false;
    int m_activationCount = 0;
};

extern TForm1 *Form1;
