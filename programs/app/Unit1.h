#pragma once

#include "design/layoutscale.h"
#include "quiz/quizstate.h"

#include <QWidget>

#include <chrono>
#include <optional>

class AnchorLayout;
class BitBtn;
class ImageControl;
class JpegPicture;
class Label;
class ScrollBox;
class StringGrid;

// The main window. Its constructor makes the controls, in the order below, each from its row of
// the window's design (design/windowdesign.h), which gives its place, font, texts, anchors and
// tab position; then it binds every handler to its event by member pointer, so that a handler
// renamed or missing fails the build. The quiz data lives in QuizState, filled at the first
// activation. A run makes one, Form1 (app/startup.cpp).
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    // How long a window on show waits for its activation before it decodes the map all the
    // same; none: only the activation lets it decode.
    using DecodingWait = std::optional<std::chrono::milliseconds>;
    // The activation comes some 15 ms after the first paint on X11, with or without a window
    // manager.
    static constexpr std::chrono::milliseconds decodingWaitsForActivation{1000};

    explicit TForm1(const JpegPicture &map, DecodingWait decodingWait = decodingWaitsForActivation,
                    QWidget *parent = nullptr);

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
    template <typename T>
    T *create(const char *name);
    void createControls(const JpegPicture &map);
    ScrollBox *createMapView(const JpegPicture &map);
    QWidget *control(const char *name) const;
    void anchorControls();
    void arrangeFocus();
    void bindHandlers();
    void bindClick(BitBtn *button, void (TForm1::*handler)(QObject *));
    void setWindowColour(const QColor &colour);
    void fitFrame();

    const ScreenLayout m_onScreen;
    const DecodingWait m_decodingWait;
    ::QuizState QuizState;
    AnchorLayout *m_anchors = nullptr;
    QSize m_outerSize;
    bool m_frameFitted = false;
    int m_activationCount = 0;
};
