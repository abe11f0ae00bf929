#pragma once

#include "data/Globals.h"
#include "tests/support/Seeds.h"
#include "tests/support/TestSupport.h"

/// A department user ("U1") who may work for ear care, EMG, EEG and dental (and once
/// could for the laboratory: that access row's status is 0), with the department master
/// table chosen.
class ResultsTest : public DbTest {
protected:
    static inline const QString kUser = QStringLiteral("U1");

    void SetUp() override
    {
        DbTest::SetUp();
        G.ResultMasterTable = QStringLiteral("Clinical_Area..tbGenericMaster");
        for (const auto& [id, name, status] : {std::tuple{"HC", "EAR CARE", 1}, std::tuple{"MG", "EMG", 1},
                                                std::tuple{"EG", "EEG", 1}, std::tuple{"DT", "DENTAL", 1},
                                                std::tuple{"LB", "LABORATORY", 0}})
            exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericAccess (UserID, RevenueID, RevenueName, RevTransSetting, Status) "
                                "VALUES (?, ?, ?, 'Y', ?)"),
                 {kUser, QString::fromLatin1(id), QString::fromLatin1(name), status});
        exec(QStringLiteral("INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) "
                            "VALUES ('105', 'TAN', 'GRACE', 'UY')"));
        exec(QStringLiteral("INSERT INTO Clinical_Area..tbGenericAudiometrist (AudioMetristID, StaffName) "
                            "VALUES ('A01', 'LORNA P. MACARAEG'), ('A02', 'BENJIE T. SALCEDO')"));
    }

    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }
    QString text(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toString(); }
};
