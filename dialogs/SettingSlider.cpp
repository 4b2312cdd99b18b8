/*
 * Maps a number setting onto a QSlider, which knows whole positions only. A value is converted to
 * the view's unit and multiplied by the steps per unit to get its position, and valueAt goes the
 * other way. When the slider moves, the label is rewritten first and then the new value is
 * emitted.
 */
#include "dialogs/SettingSlider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QSlider>
#include <QtMath>

namespace {

// What the value counts, after it: the value names of the hack's usage.
QString unitSign(const Setting &setting)
{
    const QLatin1String valueName(setting.valueName);
    if (valueName == QLatin1String("FACTOR"))
        return QStringLiteral("\u00d7");
    if (valueName == QLatin1String("DEGREES"))
        return QStringLiteral("\u00b0");
    return QString();
}

} // namespace

// The setting is kept by reference, so it must outlive the widget, and it must have a view for the
// dialog.
SettingSlider::SettingSlider(const Setting &setting, double initial, QWidget *pParent)
    : QWidget(pParent)
    , m_setting(setting)
    , m_view(*setting.view(Setting::Host::Dialog))
    , m_pSlider(new QSlider(Qt::Horizontal, this))
    , m_pValue(new QLabel(this))
{
    m_pSlider->setObjectName(QLatin1String(setting.name));
    m_pSlider->setRange(qRound(m_view.low * steps()), qRound(m_view.high * steps()));
    // Needs the range first: with QSlider's default maximum of 99, a position of 125 would be cut
    // to 99. Nothing is connected yet, so the initial value is not announced.
    m_pSlider->setValue(position(initial));
    // A range of 5 positions gives 5 / 10 = 0, which is raised to 1.
    m_pSlider->setPageStep(qMax(1, (m_pSlider->maximum() - m_pSlider->minimum()) / 10));

    // As wide as the widest value, so that the slider keeps its length.
    const QFontMetrics metrics = m_pValue->fontMetrics();
    int widest = 0;
    for (int end : {m_pSlider->minimum(), m_pSlider->maximum()})
        widest = qMax(widest, metrics.horizontalAdvance(textOf(valueAt(end))));
    m_pValue->setMinimumWidth(widest);
    m_pValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    showValue();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pSlider, 1);
    layout->addWidget(m_pValue);

    connect(m_pSlider, &QSlider::valueChanged, this, [this] {
        showValue();
        emit valueChanged(value());
    });
}

double SettingSlider::value() const
{
    return valueAt(m_pSlider->value());
}

QSlider *SettingSlider::slider() const
{
    return m_pSlider;
}

QString SettingSlider::valueText() const
{
    return m_pValue->text();
}

int SettingSlider::valueWidth() const
{
    return m_pValue->minimumWidth();
}

void SettingSlider::setValueWidth(int iWidth)
{
    m_pValue->setMinimumWidth(iWidth);
}

// A whole number moves in ones, a real one in hundredths.
double SettingSlider::steps() const
{
    return m_setting.type == Setting::Type::Real ? 100 : 1;
}

int SettingSlider::position(double value) const
{
    // Rounded, not cut off: 0.29 * 100 comes out just under 29 in binary and would land on 28.
    return qRound(Setting::inUnit(value, m_view.unit) * steps());
}

double SettingSlider::valueAt(int position) const
{
    // steps() returns a double, so 125 / 100 gives 1.25 rather than 1.
    return Setting::fromUnit(position / steps(), m_view.unit);
}

QString SettingSlider::textOf(double value) const
{
    const int decimals = m_setting.type == Setting::Type::Real ? 2 : 0;
    return QLocale().toString(value, 'f', decimals) + unitSign(m_setting);
}

void SettingSlider::showValue()
{
    m_pValue->setText(textOf(value()));
}
