#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

// View > Grid Size...: the grid's spacing in picture pixels, typed into txtGridSize. OK
// takes a whole number from Snapping::SmallestGrid to Snapping::LargestGrid and hands it
// on; anything else is refused with a message, the dialog stays open and the grid keeps
// its size. Shown through the platform layer, so tests answer it.
class GridSizeDialog : public QDialog
{
public:
    // chosen: the size OK took.
    GridSizeDialog(QWidget *parent, int size, std::function<void(int)> chosen);

    // The message a refused size gets.
    static QString refusal();

    QLineEdit *txtGridSize = nullptr;
    QPushButton *cmdGridOK = nullptr;
    QPushButton *cmdGridCancel = nullptr;

private:
    void confirm();

    std::function<void(int)> chosen;
};
