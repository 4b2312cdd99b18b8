#pragma once

#include "core/Setting.h"

#include <QWidget>

class QLabel;
class QSlider;

// A number setting as the settings dialog offers it: a slider over the
// dialog's range of it (in hundredths for a real number) and, beside it, the
// value it stands at.
class SettingSlider : public QWidget
{
    Q_OBJECT

public:
    SettingSlider(const Setting &setting, double initial, QWidget *pParent);

    double value() const;
    QSlider *slider() const;
    // The value as it is shown beside the slider, such as "1.00×" or "0°".
    QString valueText() const;
    // The width of the widest value; sliders one above the other line up
    // when their values take the same width.
    int valueWidth() const;
    void setValueWidth(int iWidth);

signals:
    void valueChanged(double value);

private:
    double steps() const;
    int position(double value) const;
    double valueAt(int position) const;
    QString textOf(double value) const;
    void showValue();

    const Setting &m_setting;
    const Setting::View &m_view;
    QSlider *m_pSlider;
    QLabel *m_pValue;
};
