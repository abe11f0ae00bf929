/*
 * Looks up a code in the catalogue named by kind and copies the found row into that kind's record
 * member. SearchListing first tries the typed code as it stands. Only when that fails and
 * SearchMode is set does it list the catalogue in a frmCodeSearch window and look up the picked
 * code. fill handles the exam kinds through one template that reads the catalogue's code and name
 * columns and the ten rates. On success the caller's code becomes the code as stored in the row
 * found.
 */
#include "platform/clsCodeSearch.h"

#include "data/AppError.h"
#include "data/Connection.h"
#include "data/Globals.h"
#include "platform/frmCodeSearch.h"

#include <QPointer>

// Letters A to J select a rate by their offset from 'A', so "C" gives RateC; any other text,
// lowercase included, gives a default Money.
data::Money clsRateRecord::Rate(const QString& letter) const
{
    const data::Money rates[] = {RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, RateJ};
    if (letter.size() != 1 || letter[0] < QLatin1Char('A') || letter[0] > QLatin1Char('J'))
        return {};
    return rates[letter[0].unicode() - 'A'];
}

void clsCodeSearch::Initialize_Classes()
{
    DoctorRecord = {};
    AudioExamRecord = {};
    CTExamRecord = {};
    DosageRecord = {};
    HSExamRecord = {};
    LABExamRecord = {};
    NuclearExamRecord = {};
    OtherRevenueRecord = {};
    PTExamRecord = {};
    RTSExamRecord = {};
    UltraSoundRecord = {};
    XRayExamRecord = {};
    m_classesInitialised = true;
}

namespace {

void rates(clsRateRecord& r, const Recordset& rs)
{
    data::Money* fields[] = {&r.RateA, &r.RateB, &r.RateC, &r.RateD, &r.RateE, &r.RateF, &r.RateG, &r.RateH, &r.RateI, &r.RateJ};
    // Field i reads the column "Rate" plus the letter i places after 'A', so the fields line up
    // with columns RateA through RateJ.
    for (int i = 0; i < 10; ++i)
        *fields[i] = rs.money(0, QStringLiteral("Rate") + QChar('A' + i));
}

// The record of an exam kind: its code, its description and its rates.
template <class R>
void exam(R& record, QString R::*description, const Recordset& rs, const CodeSearchCatalogue& cat)
{
    record.ResultCode = rs.text(0, cat.codeColumn);
    record.*description = rs.text(0, cat.nameColumn);
    rates(record, rs);
}

} // namespace

// Reads only row 0 of rs; a kind not in the switch leaves every record as it is.
void clsCodeSearch::fill(int kind, const Recordset& rs)
{
    const CodeSearchCatalogue& cat = *CatalogueOf(kind);
    switch (kind) {
    // Doctors and dosages read columns of their own rather than the catalogue's code and name
    // columns.
    case csDoctor:
        DoctorRecord.ResultCode = rs.text(0, QStringLiteral("DoctorID"));
        DoctorRecord.LastName = rs.text(0, QStringLiteral("LastName"));
        DoctorRecord.FirstName = rs.text(0, QStringLiteral("FirstName"));
        DoctorRecord.MiddleName = rs.text(0, QStringLiteral("MiddleName"));
        break;
    case csDosage:
        DosageRecord.ResultCode = rs.text(0, QStringLiteral("DosageID"));
        DosageRecord.Dosage = rs.text(0, QStringLiteral("Dosage"));
        DosageRecord.Frequency = rs.number(0, QStringLiteral("Frequency"));
        break;
    case csAudioExam: exam(AudioExamRecord, &clsAudioExamRecord::AudioExam, rs, cat); break;
    case csCTExam: exam(CTExamRecord, &clsCTExamRecord::ctExam, rs, cat); break;
    case csHSExam: exam(HSExamRecord, &clsHSExamRecord::hsExam, rs, cat); break;
    case csLabExam:
        exam(LABExamRecord, &clsLabExamRecord::LabExam, rs, cat);
        LABExamRecord.LabSectionID = rs.text(0, QStringLiteral("LabSectionID"));
        break;
    case csNuclearExam: exam(NuclearExamRecord, &clsNuclearExamRecord::nuclearExam, rs, cat); break;
    case csOtherRevenue:
        exam(OtherRevenueRecord, &clsOtherRevenueRecord::OtherRevenue, rs, cat);
        OtherRevenueRecord.OtherSectionID = rs.text(0, QStringLiteral("OtherSectionID"));
        break;
    case csPTExam: exam(PTExamRecord, &clsPTExamRecord::PTExam, rs, cat); break;
    case csRTSExam: exam(RTSExamRecord, &clsRTSExamRecord::RtsExam, rs, cat); break;
    case csUltraSound: exam(UltraSoundRecord, &clsUltraSoundRecord::UltraExam, rs, cat); break;
    case csXRayExam: exam(XRayExamRecord, &clsXRayExamRecord::XrayExam, rs, cat); break;
    default: break;
    }
}

bool clsCodeSearch::SearchListing(QString& code, int kind)
{
    const CodeSearchCatalogue* cat = CatalogueOf(kind);
    if (!cat)
        return false;
    ::Connection& c = CurrentConnection();
    const QString typed = code.trimmed();
    // The section narrows only catalogues marked bySection; the others get an empty section.
    const QString section = cat->bySection ? OtherSectionID.trimmed() : QString();
    if (!typed.isEmpty()) {
        const Recordset rs = CatalogueRecord(c, *cat, typed, section);
        if (!rs.isEmpty()) {
            fill(kind, rs);
            code = rs.text(0, cat->codeColumn);
            return true;
        }
    }
    // Outside search mode a failed lookup ends here without a window.
    if (!SearchMode)
        return false;
    // A department without a catalogue of this kind (a stock department's other
    // revenue) has nothing to pick from: no window.
    std::vector<CodeSearchRow> rows = CatalogueRows(c, *cat, section);
    if (rows.empty())
        return false;

    std::vector<SearchListForm::Row> listed;
    for (CodeSearchRow& r : rows) {
        // The name, plus the extra column when the catalogue has one, so the columns match the
        // headers built below.
        QStringList columns{r.name};
        if (!cat->extraColumn.isEmpty())
            columns << r.extra;
        // Names are left empty, so the form matches on the name column.
        listed.push_back({r.code, columns, QString()});
    }
    QStringList headers{QStringLiteral("Code"), kind == csDoctor ? QStringLiteral("Name") : QStringLiteral("Description")};
    if (!cat->extraHeader.isEmpty())
        headers << cat->extraHeader;

    const QString picked = [&] {
        auto window = Forms::open<frmCodeSearch>([&](frmCodeSearch& w) {
            w.setUp(QStringLiteral("Search %1").arg(cat->title), headers, std::move(listed), typed, cat->title.toLower());
        });
        window->Show(true);
        return window ? window->chosenCode() : QString();
    }();
    if (picked.isEmpty())
        return false;
    // The picked code is read again from the database to fill the record.
    const Recordset rs = CatalogueRecord(c, *cat, picked, section);
    if (rs.isEmpty())
        return false;
    fill(kind, rs);
    code = rs.text(0, cat->codeColumn);
    return true;
}

// Throws AppError rather than returning a reference when G.CodeSearch is not set.
clsCodeSearch& CodeSearchComponent()
{
    if (!G.CodeSearch)
        throw AppError(QStringLiteral("The code search component is not available."));
    return *G.CodeSearch;
}
