#pragma once

#include "design/layoutscale.h"
#include "quiz/quizstate.h"

#include <QWidget>

class AnchorLayout;
class BitBtn;
class ImageControl;
class JpegPicture;
class Label;
class ScrollBox;
class StringGrid;

// The main window. Each control is made, in the order below, from its row of the window's
// design (design/windowdesign.h), which also gives its anchors, tab position, screen-reader
// texts, tooltip and the event that runs its handler; the handler of a click is found by its
// name, the control's name followed by "Click". The quiz data lives in QuizState, filled at the
// first activation.
class TForm1 : public QWidget
{
    Q_OBJECT

    // Declared before the controls, which are made from them.
    const ScreenLayout m_onScreen;
    const JpegPicture *m_map;

public:
    explicit TForm1(const JpegPicture &map, QWidget *parent = nullptr);
    ~TForm1() override;

    ScrollBox *ScrollBox1 = createMapView();
    ImageControl *Image1 = mapImage();
    Label *Label1 = create<Label>("Label1");
    StringGrid *StringGrid1 = create<StringGrid>("StringGrid1");
    Label *Label2 = create<Label>("Label2");
    BitBtn *BitBtn2 = create<BitBtn>("BitBtn2");
    BitBtn *BitBtn3 = create<BitBtn>("BitBtn3");
    Label *Label3 = create<Label>("Label3");
    Label *Label4 = create<Label>("Label4");
    Label *Label5 = create<Label>("Label5");
    Label *Label6 = create<Label>("Label6");
    Label *Label7 = create<Label>("Label7");
    Label *Label8 = create<Label>("Label8");
    BitBtn *BitBtn1 = create<BitBtn>("BitBtn1");
    BitBtn *BitBtn4 = create<BitBtn>("BitBtn4");

    void FormActivate(QObject *Sender);
    void StringGrid1KeyPress(QObject *Sender, char &Key);
    Q_INVOKABLE void BitBtn4Click(QObject *Sender);
    Q_INVOKABLE void BitBtn2Click(QObject *Sender);
    Q_INVOKABLE void BitBtn3Click(QObject *Sender);
    Q_INVOKABLE void BitBtn1Click(QObject *Sender);

    const ::QuizState &quizState() const { return QuizState; }
    int activationCount() const { return m_activationCount; }

    // Shows the window centred on its screen and makes it the active window; without a window
    // manager nothing activates a window by itself.
    void showCentred();

protected:
    bool event(QEvent *event) override;

private:
    template <typename T>
    T *create(const char *name);
    ScrollBox *createMapView();
    ImageControl *mapImage();
    QWidget *control(const char *name) const;
    void anchorControls();
    void arrangeFocus();
    void bindHandlers();
    void setWindowColour(const QColor &colour);
    void fitFrame();

    ::QuizState QuizState;
    AnchorLayout *m_anchors = nullptr;
    QSize m_outerSize;
    bool m_frameFitted = false;
    int m_activationCount = 0;
};

extern TForm1 *Form1;
