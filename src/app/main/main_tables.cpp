// TForm1: the choice of the report or tables beside the output path, kept in the settings file.
#include "app/main/main.h"

#include "app/settings/ProfileFile.h"
#include "app/widgets/DesignPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <algorithm>

namespace vembra::app {

namespace {

const char* const kTables = "Tables";
const char* const kFormat = "Format";
const char* const kScaleValues = "ScaleValues";
const char* const kCompensate = "Compensate";

QCheckBox* checkBox(const QString& text, const QString& accessibleName, const char* name)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(accessibleName);
    return box;
}

} // namespace

void TForm1::placeTableChoice()
{
    // Under the output path, at the panel's designed coordinates: the format, then the values.
    auto* formatLabel = new QLabel(QStringLiteral("For&mat"));
    formatLabel->setObjectName(QStringLiteral("formatLabel"));
    tableFormat = new QComboBox;
    tableFormat->setObjectName(QStringLiteral("tableFormat"));
    tableFormat->addItem(QStringLiteral("Report"), int(TableFormat::Report));
    tableFormat->addItem(QStringLiteral("CSV"), int(TableFormat::Csv));
    tableFormat->addItem(QStringLiteral("TSV"), int(TableFormat::Tsv));
    tableFormat->setAccessibleName(QStringLiteral("Format"));
    formatLabel->setBuddy(tableFormat);
    scaleValues = checkBox(QStringLiteral("Scale &values"), QStringLiteral("Scale values"), "scaleValues");
    compensate = checkBox(QStringLiteral("Com&pensate"), QStringLiteral("Compensate"), "compensate");
    Panel6->place(formatLabel, QRect(7, 57, 50, 17));
    Panel6->place(tableFormat, QRect(60, 53, 90, 24));
    Panel6->place(scaleValues, QRect(7, 81, 115, 19));
    Panel6->place(compensate, QRect(130, 81, 115, 19));
    connectTableChoice();
}

void TForm1::connectTableChoice()
{
    // The check boxes say how tables are written: the report has no use for them. Compensated
    // values are scale values, so the two boxes never show a choice that is not written.
    const auto fitChecks = [this] {
        const bool table = tableOptions().format != TableFormat::Report;
        scaleValues->setEnabled(table);
        compensate->setEnabled(table);
    };
    connect(tableFormat, &QComboBox::currentIndexChanged, this, fitChecks);
    connect(compensate, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            scaleValues->setChecked(true);
    });
    connect(scaleValues, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            compensate->setChecked(false);
    });
    fitChecks();
}

TableOptions TForm1::tableOptions() const
{
    TableOptions options;
    options.format = static_cast<TableFormat>(tableFormat->currentData().toInt());
    options.scaleValues = scaleValues->isChecked();
    options.compensate = compensate->isChecked();
    return options;
}

void TForm1::readTableChoice(const ProfileFile& ini)
{
    // A settings file of an earlier version has no such section: the report, as it always
    // was; so is a format the list does not hold (names matched without regard to case).
    const ProfileSection tables = ini.readSection(kTables);
    const std::string* format = tables.find(kFormat);
    const int shown =
        format == nullptr ? -1 : tableFormat->findText(QString::fromLatin1(format->c_str()), Qt::MatchFixedString);
    tableFormat->setCurrentIndex(std::max(shown, 0));
    scaleValues->setChecked(tables.readBool(kScaleValues, false));
    compensate->setChecked(tables.readBool(kCompensate, false));
}

void TForm1::writeTableChoice(ProfileFile& ini) const
{
    ini.writeString(kTables, kFormat, tableFormat->currentText().toStdString());
    ini.writeString(kTables, kScaleValues, scaleValues->isChecked() ? "1" : "0");
    ini.writeString(kTables, kCompensate, compensate->isChecked() ? "1" : "0");
}

} // namespace vembra::app
