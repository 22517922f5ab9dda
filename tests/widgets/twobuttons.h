#pragma once

#include <QPushButton>
#include <QWidget>

#include <memory>

// A small active window with two buttons, the second ("hint") focused, as the hint button is
// when its dialog or an error box opens.
struct TwoButtons
{
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QPushButton *first = new QPushButton("first", window.get());
    QPushButton *hint = new QPushButton("hint", window.get());

    TwoButtons()
    {
        window->resize(300, 200);
        hint->move(0, 50);
        window->show();
    }
};
