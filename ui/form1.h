// Form1: the program's only window. It builds its controls from the layout tables, wires their
// events to the handlers below and keeps the two window-level variables. A handler does the
// window's own work (which type is chosen, whether the box is the active control, the notices,
// the writes) around one call into the conversion core.
//
// Every control carries its control name as object name, so tests and benchmarks reach it with
// findChild: "Combo1", "Text1" .. "Text4", "Option1" .. "Option11", "Label1" .. "Label21",
// "Label8(0)" .. "Label8(3)", "Image1", "Line1" .. "Line23", "Line19(0)", "Line19(1)". The radio
// buttons lie in "OptionGroup", a widget that covers the window and gathers them for a screen
// reader (see accessibility.h); the other controls are the window's own children.
#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

#include "fendu/boxes.h"
#include "fendu/catalogue.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QTranslator;

namespace fendu::ui {
struct ControlRow;
class ResultAnnouncer;
}  // namespace fendu::ui

// Where the window's two notices ("超出使用范围！", "请选择热电偶类型！") go. show() must not
// return before the user has dismissed the notice; the window goes on with its handler afterwards.
class Notices {
public:
    virtual ~Notices() = default;
    virtual void show(const QString& message) = 0;
};

// The real notice: a modal message box owned by the window, without icon, titled "提示", showing
// the message and one OK button. When it closes, the focus goes back to the control of the window
// that had it.
class MessageBoxNotices final : public Notices {
public:
    explicit MessageBoxNotices(QWidget* owner);
    void show(const QString& message) override;

private:
    QWidget* m_owner;
};

class Form1 : public QWidget {
    Q_OBJECT

public:
    // With no notices given the window shows real message boxes. Otherwise every notice goes to
    // `notices`, which must outlive the window. The constructor runs the load handler: the type
    // list is filled, the type K data block is on view, Pt100 is selected, and Combo1 will hold
    // the focus once the window is shown.
    explicit Form1(Notices* notices = nullptr, QWidget* parent = nullptr);
    ~Form1() override;

    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // The window-level variables: the whole-degree temperature last read from Text1, and the
    // general text of the last result shown.
    double currentValue() const { return m_currentValue; }
    const QString& resultText() const { return m_resultText; }

private slots:
    // Handlers, named after their control and event.
    void onCombo1Activated();
    void onText1Changed();
    void onText2Changed();
    void onText3Changed();
    void onText4Changed();
    void onOptionClicked(int id);
    void onLabel19Clicked();

private:
    void buildControls();
    void buildLines();
    QWidget* buildOptionGroup();
    void buildControl(const fendu::ui::ControlRow& row, QWidget* option_group);
    void findControls();
    void nameForScreenReaders();
    void buildAnnouncer();
    void setTabOrders();
    void connectHandlers();
    void formLoad();

    std::optional<fendu::TcType> chosenTcType() const;
    std::optional<fendu::RtdType> chosenRtdType() const;
    bool isActiveControl(const QWidget* control) const;
    bool isForEntry(const fendu::BoxUpdate& update, const QLineEdit* entry) const;
    void carryOut(const fendu::BoxUpdate& update, QLineEdit* entry, QLineEdit* partner);
    void outOfRangeNotice(QLineEdit* box);
    void chooseTypeNotice();
    void showTcTypeLabels(fendu::TcType type);

    std::unique_ptr<Notices> m_ownNotices;
    Notices* m_notices;
    std::unique_ptr<QTranslator> m_qtChinese;  // Qt's own texts in Chinese; null if not installed
    fendu::ui::ResultAnnouncer* m_announcer = nullptr;  // results said to a screen reader

    double m_currentValue = 0.0;
    QString m_resultText;

    QComboBox* m_combo1 = nullptr;
    QLineEdit* m_text1 = nullptr;
    QLineEdit* m_text2 = nullptr;
    QLineEdit* m_text3 = nullptr;
    QLineEdit* m_text4 = nullptr;
    QButtonGroup* m_options = nullptr;  // Option1 .. Option11, each with its RtdType as id
    QLabel* m_label4 = nullptr;
    QLabel* m_label5 = nullptr;
    QLabel* m_label6 = nullptr;
    QLabel* m_label7 = nullptr;
    QLabel* m_label18 = nullptr;
    std::array<QLabel*, 4> m_label8{};  // Label8(0) .. Label8(3)
};
