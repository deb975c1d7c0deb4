#pragma once

#include <QSpinBox>

// The analyser's device number, 1 to 65535. Takes any run of typed digits and signs;
// when the focus leaves, a number outside the range is brought to the nearer bound
// and a text that is not a whole number becomes 1.
class DeviceNumberEdit : public QSpinBox
{
    Q_OBJECT

public:
    explicit DeviceNumberEdit(QWidget *parent = nullptr);

    // The number the text stands for now, brought into the range; 1 when the text is
    // not a whole number. Read this when a command runs: the text may not have been
    // corrected yet.
    int deviceNumber() const;

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    int valueFromText(const QString &text) const override;

private:
    int interpret(const QString &text) const;
};
