#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <optional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The rules of the Preferences dialog's indentation box, kept apart from the window.
namespace MapOptions {

inline constexpr int MaxIndentation = 254; // millimetres
inline constexpr double TwipsPerMillimetre = 56.7;
inline constexpr double WrapAtWindow = 0; // right margin: lines wrap at the pane's edge
inline constexpr double NoWrapMargin = 100000; // right margin: lines do not wrap

// The text as a 16-bit integer, rounded to nearest with ties to even ("2.5" gives 2,
// "007" gives 7); nullopt for text that is no number or lies outside 16 bits.
std::optional<qint16> toInteger16(const QString &text);
// The inch read-out of a number of millimetres: × 0.04, cut after the first decimal,
// a whole inch value without decimals (13 gives "0.5", 1 gives "0.0", 25 gives "1").
QString inchReadOut(int millimetres);

} // namespace MapOptions

// The controls of the Preferences dialog, each carrying its name as objectName, built in
// their initial state: "0" in the box, "Wrap to Widow" selected.
struct MapOptionsUi
{
    QLabel *Label1 = nullptr;
    QLineEdit *txtIndentValue = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *lblInchIndValue = nullptr;
    QLabel *Label2 = nullptr;
    QFrame *Line1 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QRadioButton *optWrapToWin = nullptr;
    QRadioButton *optNoWordWrap = nullptr;
    QFrame *Line2 = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdClose = nullptr;

    void setupUi(QDialog *dialog);
};

// Preferences: the indentation (millimetres, with an inch read-out) and the wrapping of
// the main window's document pane. It stays open beside its owner without blocking it;
// cmdOK applies the settings to the pane, cmdClose unloads the dialog, so every opening
// starts from the initial values.
class frmMapOptions : public QDialog
{
    // The meta-object names the class: the dialog is found by its type.
    Q_OBJECT

public:
    // Shows the dialog for the owner's document pane, centred on the screen and kept
    // above the owner. While it is open, the same dialog is brought to the front.
    static frmMapOptions *LoadMapOptions(QWidget *owner, QPlainTextEdit *pane);
    // The open dialog, or nullptr.
    static frmMapOptions *openInstance();

    // What cmdOK last gave the pane, in twips (0 and 0 until then).
    double appliedIndentTwips() const { return indentTwips; }
    double appliedRightMarginTwips() const { return rightMarginTwips; }

    MapOptionsUi ui;

protected:
    bool event(QEvent *event) override;

private:
    frmMapOptions(QWidget *owner, QPlainTextEdit *pane);

    void indentValueChanged();
    void applySettings();

    QPointer<QWidget> Owner;
    QPointer<QPlainTextEdit> pane;
    double indentTwips = 0;
    double rightMarginTwips = MapOptions::WrapAtWindow;
};
