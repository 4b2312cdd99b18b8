// Prints the rows of lumora's About dialog, "label<TAB>text" each, as the
// dialog fills them on this machine: the tests compare them with what the
// machine's registry and processor say.

#include "dialogs/QtDialogAbout.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>

#include <cstdio>

namespace {

QLabel *labelAt(QFormLayout *layout, int row, QFormLayout::ItemRole role)
{
    QLayoutItem *item = layout->itemAt(row, role);
    return item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QtDialogAbout dialog(nullptr);
    auto *layout = qobject_cast<QFormLayout *>(dialog.layout());
    if (!layout)
        return 1;
    for (int row = 0; row < layout->rowCount(); ++row) {
        QLabel *label = labelAt(layout, row, QFormLayout::LabelRole);
        QLabel *field = labelAt(layout, row, QFormLayout::FieldRole);
        if (label && field)
            std::printf("%s\t%s\n", label->text().toUtf8().constData(), field->text().toUtf8().constData());
    }
    return 0;
}
